// Memory pictures, backgrounds and the store-page request that follows a new picture.
#include <string>

#include "engine/Log.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"

namespace brindlex {
namespace {

// Decides which memory picture or background the player has reached and records it in
// GData::PlayerData. CheckToGetCG takes an index from ChooseMemory, marks the picture as held,
// then shows the message, reports the achievement and refreshes the visible screens. SetBGIdx does
// the same kind of job for backgrounds, working from stage ranges until the last one has been
// unlocked. OpenAppStoreURL runs from the message's button and sets the flag that stops the
// question from being asked again.
constexpr int kFirstMemory = 0;   // the opening
constexpr int kLastMemory = 11;   // the ending

// Pictures are tried from the first to the last: the opening, then the
// stages' own pictures, then the ending, so a memory stage reached while the
// ending shows gets its own picture first.
int ChooseMemory() {
    IRulesScreens& screens = RulesHost::Screens();
    if (screens.IsOpeningVisible()) return kFirstMemory;
    const int stage = GData::PlayerData.CurrentStageId;
    // The first and last pictures are left out here because a visible screen decides them, not the
    // stage number.
    for (int i = kFirstMemory + 1; i < kLastMemory; ++i)
        if (stage == GConst::STAGE_GETCG[static_cast<std::size_t>(i)]) return i;
    if (screens.IsEndingVisible()) return kLastMemory;
    return -1;
}

}  // namespace

void GFunction::CheckToGetCG() {
    const int i = ChooseMemory();
    if (i < 0) return;
    TPlayerData& p = GData::PlayerData;
    // A reference into the player data, so setting it below records the picture.
    auto& got = p.GotCGList[static_cast<std::size_t>(i)];
    // A held picture ends the call, so repeated checks on one stage give one message and one
    // achievement change.
    if (got) return;
    got = true;
    ShowMsgForGetNewCG(i);
    ChangeCountOfAchievement(EAchievementKind::Story, -1);
    p.IsNewList[static_cast<std::size_t>(GConst::IDX_ISNEW_CG_1 + i)] = true;
    IRulesScreens& screens = RulesHost::Screens();
    if (screens.IsMainScreenVisible()) screens.MainScreenCheckAchievementGotNew();
    if (screens.IsAlbumVisible()) screens.AlbumSetPageData();
}

void GFunction::ShowMsgForGetNewCG(int idx) {
    // The opening picture is recorded by the caller but gets no message; the ending picture does
    // get one.
    if (idx <= kFirstMemory || idx > kLastMemory) return;
    // The text id follows the picture index: picture 1 reads text 35003 and picture 11 reads
    // 35013.
    RulesHost::Messages().ShowMsg(GetCommStr(35001), GetCommStr(35002 + idx), EMsgKind::Pic);
    if (!GData::PlayerData.IsGoToAppStore) {
        RulesHost::Messages().ShowTwoBtnMsg(GetCommStr(30114), GetCommStr(30115), EMsgKind::None,
                                            [] { OpenAppStoreURL(); }, {});
    }
}

int GFunction::GetNextStageToGetCG() {
    const int s = GData::PlayerData.CurrentStageId;
    // Each range excludes its lower stage and includes its upper one. With neighbouring entries 10
    // and 20, stage 10 still returns 10 and stage 11 returns 20; a stage outside the ranges
    // returns 0.
    for (std::size_t k = 1; k < GConst::STAGE_GETCG.size(); ++k)
        if (GConst::STAGE_GETCG[k - 1] < s && s <= GConst::STAGE_GETCG[k]) return GConst::STAGE_GETCG[k];
    return 0;
}

std::string GFunction::GetNameOfCG() {
    const TPlayerData& p = GData::PlayerData;
    // A name comes back only while the player stands on a picture's stage and does not hold that
    // picture yet.
    for (std::size_t i = 0; i < GConst::STAGE_GETCG.size(); ++i)
        if (!p.GotCGList[i] && GConst::STAGE_GETCG[i] == p.CurrentStageId) return GetNameOfCG(GConst::STAGE_GETCG[i]);
    return "";
}

std::string GFunction::GetNameOfCG(int stageid) { return "Lv" + std::to_string(stageid); }

int GFunction::GetStrIdOfCGTitle(int idx_cg) {
    if (idx_cg < 0 || idx_cg >= GConst::COUNT_MEMORY_CG) {
        engine::Log::Warning("memory picture index out of range: ", idx_cg);
        return 0;
    }
    return GConst::STAGE_GETCG[static_cast<std::size_t>(idx_cg)] + 40000;
}

std::string GFunction::GetNameOfBG(int idx_bg, int idx_time) {
    if (idx_bg < 0 || idx_bg >= static_cast<int>(GConst::STAGEID_CHANGEBG.size())) {
        engine::Log::Warning("background index out of range: ", idx_bg);
        return "";
    }
    // The time index is added to the stage number, not appended: first stage 100 with time 2 gives
    // "BG_102".
    return "BG_" + std::to_string(GConst::STAGEID_CHANGEBG[static_cast<std::size_t>(idx_bg)] + idx_time);
}

std::string GFunction::GetNameOfSmallBG(int idx_bg) { return "FL" + std::to_string(idx_bg); }

bool GFunction::SetBGIdx() {
    TPlayerData& p = GData::PlayerData;
    auto& isNew = p.IsNewList;
    // Once this flag is set, the stage no longer moves the background, so a player's own choice is
    // kept.
    if (isNew[GConst::IDX_ISNEW_BG_STAGE_LAST]) return false;
    const auto& first = GConst::STAGEID_CHANGEBG;
    const int last = static_cast<int>(first.size()) - 1;
    const int stage = p.CurrentStageId;
    for (int j = 0; j <= last; ++j) {
        const bool inRange = j == last ? stage >= first[static_cast<std::size_t>(last)]
                                       : first[static_cast<std::size_t>(j)] <= stage &&
                                             stage < first[static_cast<std::size_t>(j + 1)];
        if (!inRange) continue;
        // True is returned only when the background really changes.
        if (p.CurrentBGIdx == j) return false;
        p.CurrentBGIdx = j;
        isNew[static_cast<std::size_t>(GConst::IDX_ISNEW_BG_STAGE_FIRST + j)] = true;
        if (j == last && !isNew[GConst::IDX_ISNEW_BG_STAGE_LAST]) {
            // The last background unlocks them all; from now on the player chooses.
            for (int k = GConst::IDX_ISNEW_BG_STAGE_FIRST; k <= GConst::IDX_ISNEW_BG_STAGE_LAST; ++k)
                isNew[static_cast<std::size_t>(k)] = true;
            ShowMsgForGetNewBG();
        }
        return true;
    }
    return false;
}

bool GFunction::IsShowSelectBG() { return GData::PlayerData.IsNewList[GConst::IDX_ISNEW_BG_STAGE_LAST]; }

void GFunction::ShowMsgForGetNewBG() {
    RulesHost::Messages().ShowMsg(GetCommStr(30102), GetCommStr(30103), EMsgKind::Pic);
}

void GFunction::OpenAppStoreURL() {
    const std::string& url = GConst::URL_ANDROID_BRINDLEX();
    // Without an address both flags stay unset, so the question can come up again.
    if (url.empty()) return;
    RulesHost::UrlOpener().OpenURL(url);
    GData::mIsOpenAppStoreUrl = true;
    GData::PlayerData.IsGoToAppStore = true;
}

}  // namespace brindlex
