/*
 * Carries out cheats on the player data, the main screen, the saved data and the ad hooks, and
 * answers each with a Result. A cheat checks its conditions before it changes anything, then ends
 * in Done or Refused, which also log the message. Those that act through the main screen need it
 * visible; several that write GData directly then tell the screens to refresh. Automatic tapping
 * is split: SetAutoClick stores the interval in DebugGUI, and AutoClickFrame asks there each frame
 * whether a tap is due.
 */
#include "debug/GoldenFinger.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "debug/DebugGUI.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "gameplay/UI001_Main.h"
#include "persist/GSaveDataManager.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"
#include "screens/UI002_SkillAndEqip.h"
#include "services/DeviceId.h"
#include "services/PlayUtil.h"

namespace brindlex {

namespace {
using Result = GoldenFinger::Result;

Result Done(std::string message) {
    // Logged before the return, which moves the text out of message.
    DebugGUI::Inst().Log("[GoldenFinger] " + message);
    return {true, std::move(message)};
}
Result Refused(std::string message) {
    DebugGUI::Inst().Log("[GoldenFinger] " + message);
    return {false, std::move(message)};
}
// Asked afresh by each cheat, as the screen can come and go between calls; callers must test for
// null.
UI001_Main* VisibleMain() { return UI001_Main::ExistAndVisible() ? UI001_Main::Inst() : nullptr; }
const char* kNoMain = "the main screen is not up";
const char* kNoAds = "the ad scheduler is not part of this build";
}  // namespace

// One set of hooks for the whole run, empty at first; whoever fills them writes through this
// reference.
GoldenFinger::AdHooks& GoldenFinger::Ads() {
    static AdHooks hooks;
    return hooks;
}

std::optional<int> GoldenFinger::ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" reads 12 but ends before
    // the end and is refused. A leading space or plus sign and a number too large for int fail
    // too.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> GoldenFinger::ParseDecimal(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", which the finite test turns away; "1e3" is valid
    // and gives 1000.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

Result GoldenFinger::SetStage(int stage) {
    UI001_Main* main = VisibleMain();
    if (!main) return Refused(kNoMain);
    if (stage < 1) return Refused("no stage " + std::to_string(stage));
    main->SetAndGoToStage(stage);
    return Done("stage " + std::to_string(stage));
}

Result GoldenFinger::ClearStage() {
    UI001_Main* main = VisibleMain();
    if (!main) return Refused(kNoMain);
    main->ClearStage();
    return Done("stage cleared");
}

Result GoldenFinger::SetDiamond(int diamond) {
    if (diamond < 0) return Refused("diamonds cannot be negative");
    GData::PlayerData.Diamond = diamond;
    // The new count is stored either way; only a visible page has its label set again.
    if (UI002_SkillAndEqip::ExistAndVisible()) UI002_SkillAndEqip::Inst()->SetPageLabel();
    return Done("diamonds " + std::to_string(diamond));
}

Result GoldenFinger::SetMoney(double money) {
    // A NaN is not below zero, so the sign test alone would let it through to the stored coins.
    if (!std::isfinite(money) || money < 0) return Refused("coins cannot be negative");
    GData::PlayerData.Money = std::ceil(money);
    RulesHost::Screens().MainScreenSetCoin();
    return Done("coins " + GFunction::ShowDoubleInShortString(GData::PlayerData.Money));
}

Result GoldenFinger::ClearSkill() {
    UI001_Main* main = VisibleMain();
    if (!main) return Refused(kNoMain);
    main->ClearSkillsCoolDown();
    return Done("skill cool-downs cleared");
}

Result GoldenFinger::ClearPrefs() {
    engine::PrefStore::Instance().DeleteAll();
    // The preferences are deleted in any case, the game data only when a save manager exists.
    if (GSaveDataManager* saves = GSaveDataManager::Inst()) saves->ClearGameData();
    return Done("preferences and save cleared");
}

Result GoldenFinger::CallAD() {
    if (!Ads().callBird) return Refused(kNoAds);
    Ads().callBird();
    return Done("the bird is due");
}

Result GoldenFinger::SetAutoClick(int timesPerSecond) {
    if (timesPerSecond < 0) return Refused("taps a second cannot be negative");
    // Zero is handled before the division below. For 5 taps a second the interval is 0.2 s, and
    // with the last tap set to 0 AutoClickFrame finds one due once the frame time reaches 0.18.
    if (timesPerSecond == 0) {
        DebugGUI::Inst().SetAutoAttack(0.0f, 0.0f);
        return Done("automatic tapping off");
    }
    if (UI001_Main* main = VisibleMain()) main->ClickScreen(nullptr);
    DebugGUI::Inst().SetAutoAttack(1.0f / static_cast<float>(timesPerSecond), 0.0f);
    return Done("automatic tapping " + std::to_string(timesPerSecond) + " a second");
}

void GoldenFinger::AutoClickFrame(float now) {
    // The tap is counted as made before the screen is looked for, so taps due while it is hidden
    // are dropped, not saved up.
    if (!DebugGUI::Inst().AutoAttackDue(now)) return;
    if (UI001_Main* main = VisibleMain()) main->ClickScreen(nullptr);
}

Result GoldenFinger::SetAchievementValue(int kind, double value) {
    // The range is checked before the cast, as kind may come straight from an input field.
    if (kind < 0 || kind >= TPlayerData::kAchievementCount) return Refused("no achievement kind " + std::to_string(kind));
    if (!std::isfinite(value)) return Refused("not a number");
    GFunction::ChangeCountOfAchievement(static_cast<EAchievementKind>(kind), value);
    return Done("achievement " + std::to_string(kind) + " changed by " + GFunction::ShowDoubleInShortString(value));
}

Result GoldenFinger::ClearAchievements() {
    TPlayerData& p = GData::PlayerData;
    p.CountOfAchievements.fill(0.0);
    // This one count starts from 1, so it must be set after the fill.
    p.CountOfAchievements[static_cast<std::size_t>(EAchievementKind::SumOfSuitLevel)] = 1;
    // IsNewList also holds the memory pictures' flags, so only the first kAchievementCount entries
    // are reset instead of the whole list.
    for (int i = 0; i < TPlayerData::kAchievementCount; ++i) p.IsNewList[static_cast<std::size_t>(i)] = false;
    PlayUtil::ResetAchievements();
    RulesHost::Screens().MainScreenCheckAchievementGotNew();
    return Done("achievements cleared");
}

Result GoldenFinger::DeviceId() {
    const std::string id = DeviceId::Get(engine::PrefStore::Instance());
    // Written to the engine log directly instead of through Done, so the id does not enter the
    // console's own lines.
    engine::Log::Info("deviceUniqueIdentifier : ", id);
    return {true, "deviceUniqueIdentifier : " + id};
}

Result GoldenFinger::ToggleShowAD() {
    // Both hooks are needed, since the new state is the opposite of the one read.
    if (!Ads().isShowAD || !Ads().setShowAD) return Refused(kNoAds);
    const bool show = !Ads().isShowAD();
    Ads().setShowAD(show);
    return Done(show ? "ads shown" : "ads off: offers pay without a video");
}

Result GoldenFinger::SetMemory(int picture, bool got) {
    if (picture < 1 || picture > GConst::COUNT_MEMORY_CG) return Refused("no memory picture " + std::to_string(picture));
    const auto i = static_cast<std::size_t>(picture - 1);
    TPlayerData& p = GData::PlayerData;
    p.GotCGList[i] = got;
    // Picture 3 has index 2, here counted from the first picture's flag. The new mark follows got,
    // so taking a picture out clears its mark as well.
    p.IsNewList[static_cast<std::size_t>(GConst::IDX_ISNEW_CG_1) + i] = got;
    RulesHost::Screens().MainScreenCheckAchievementGotNew();
    if (RulesHost::Screens().IsAlbumVisible()) RulesHost::Screens().AlbumSetPageData();
    return Done("memory picture " + std::to_string(picture) + (got ? " in" : " out"));
}

Result GoldenFinger::SetTutorialsDone(bool done) {
    // No screen is told; code that reads the list finds the new flags the next time it looks.
    GData::PlayerData.IsTeachList.fill(done);
    return Done(done ? "tutorials marked as seen" : "tutorials to be shown again");
}

}  // namespace brindlex
