// Achievement stars, their announcement and the Play Games mirror.
#include <string>
#include <vector>

#include "engine/Log.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"

namespace brindlex {
namespace {

// Thresholds and Counter index their arrays without a check, so public methods test the kind here
// before calling them.
bool IsKind(int kind) { return kind >= 0 && kind < GConst::COUNT_ACHIEVEMENT; }

const std::array<int, 3>& Thresholds(EAchievementKind kind) {
    return GConst::COUNT_ACHIEVEMENT_VALUE[static_cast<std::size_t>(kind)];
}

// Returns a reference into the live player record; assigning through it changes the count at once.
double& Counter(EAchievementKind kind) {
    return GData::PlayerData.CountOfAchievements[static_cast<std::size_t>(kind)];
}

}  // namespace

int GFunction::GetAchievementStarValue(EAchievementKind kind) {
    if (!IsKind(static_cast<int>(kind))) return 0;
    const double v = Counter(kind);
    const auto& t = Thresholds(kind);
    // The story has no intermediate stars.
    if (kind == EAchievementKind::Story) return v < t[2] ? 0 : 3;
    // Reaching a threshold is enough to earn its star. If the three were 10, 50 and 100, a count
    // of 9 would give 0 stars, 10 would give 1 and 100 would give 3.
    if (v < t[0]) return 0;
    if (v < t[1]) return 1;
    if (v < t[2]) return 2;
    return 3;
}

void GFunction::GetAchievementToGetNextStarValue(EAchievementKind kind, double& value_now, double& value_next) {
    if (!IsKind(static_cast<int>(kind))) {
        value_now = value_next = 0;
        return;
    }
    const auto& t = Thresholds(kind);
    const int stars = GetAchievementStarValue(kind);
    if (stars == 3) {
        // With all stars earned both outputs are the last threshold, so progress reads as exactly
        // full however high the counter is.
        value_now = value_next = t[2];
        return;
    }
    // The star count doubles as the index of the next threshold: with one star held, t[1] is next.
    // Three stars returned above, so the index stays within 0 to 2.
    value_next = t[static_cast<std::size_t>(stars)];
    value_now = Counter(kind);
}

void GFunction::ChangeCountOfAchievement(EAchievementKind kind, double value) {
    if (!IsKind(static_cast<int>(kind))) {
        engine::Log::Warning("achievement kind out of range: ", static_cast<int>(kind));
        return;
    }
    // Taken before the counter changes, as the comparison below needs the old star count to detect
    // a rise.
    const int before = GetAchievementStarValue(kind);
    // The value -1 means "add one"; other values replace the counter. From 7, passing -1 gives 8
    // and passing 12 gives 12.
    if (value == -1) {
        Counter(kind) += 1;
    } else {
        Counter(kind) = value;
    }
    // An unchanged or lower star count ends here, so the new count is in PlayerData but this call
    // does not save it.
    if (GetAchievementStarValue(kind) <= before) return;

    // Set before the main screen check and the save, so both run with the flag in place.
    GData::PlayerData.IsNewList[static_cast<std::size_t>(kind)] = true;
    if (RulesHost::Screens().IsMainScreenVisible()) RulesHost::Screens().MainScreenCheckAchievementGotNew();
    ShowMsgForGetNewArchievement(kind);
    UnlockAchievement(kind);
    RulesHost::SaveGame().SaveGameData();
}

std::vector<std::string> GFunction::Get_GotAchieveIDList(EAchievementKind kind) {
    std::vector<std::string> ids;
    const int k = static_cast<int>(kind);
    if (!IsKind(k)) return ids;
    const int stars = GetAchievementStarValue(kind);
    const auto& list = GConst::ANDROID_ACHIEVEMENT_IDLIST();
    // A short list from the settings gives no id rather than reading past it.
    const auto add = [&](std::size_t i) {
        if (i < list.size()) ids.push_back(list[i]);
    };
    if (kind == EAchievementKind::Story) {
        if (stars > 0) add(0);
        return ids;
    }
    // Story owns entry 0 and each later kind owns three in a row: kind 1 uses 1 to 3, kind 2 uses
    // 4 to 6, kind 8 uses 22 to 24.
    for (int s = 0; s < stars; ++s) add(static_cast<std::size_t>(3 * k - 2 + s));
    return ids;
}

std::vector<std::string> GFunction::Get_GotAchieveIDList(int idx) {
    if (!IsKind(idx)) return {};
    return Get_GotAchieveIDList(static_cast<EAchievementKind>(idx));
}

void GFunction::UnlockAchievement(EAchievementKind kind) {
    // Ids reached earlier are sent again; the service ignores repeats.
    for (const std::string& id : Get_GotAchieveIDList(kind)) RulesHost::PlayGames().UnlockAchievement(id);
}

void GFunction::CheckAchieveForPhone() {
    for (int k = 0; k < GConst::COUNT_ACHIEVEMENT; ++k) UnlockAchievement(static_cast<EAchievementKind>(k));
}

int GFunction::GetStrIdxOfArchievement(EAchievementKind kind) {
    static constexpr std::array<int, 9> kBaseIds = {20100, 20101, 20104, 20107, 20110, 20113, 20116, 20119, 20122};
    const int k = static_cast<int>(kind);
    if (!IsKind(k)) return 0;
    if (kind == EAchievementKind::Story) return kBaseIds[0];
    const int stars = GetAchievementStarValue(kind);
    const int base = kBaseIds[static_cast<std::size_t>(k)];
    // Zero and one star share the base text, then each star moves one id on: GotMoney gives 20101,
    // 20101, 20102 and 20103 for 0 to 3 stars.
    if (stars <= 1) return base;
    return base + (stars - 1);
}

int GFunction::GetStrIdxOfArchievement(int idx_kind) {
    // An index out of range falls back to the Story text, whereas the enum overload returns 0.
    if (!IsKind(idx_kind)) return GetStrIdxOfArchievement(EAchievementKind::Story);
    return GetStrIdxOfArchievement(static_cast<EAchievementKind>(idx_kind));
}

void GFunction::ShowMsgForGetNewArchievement(EAchievementKind kind) {
    // The text id depends on the current stars, so this has to run after the counter is updated to
    // name the newly earned one.
    const std::string body = FormatText(GetCommStr(30101), {GetCommStr(GetStrIdxOfArchievement(kind))});
    RulesHost::Messages().ShowMsg(GetCommStr(30100), body, EMsgKind::Achievement);
}

}  // namespace brindlex
