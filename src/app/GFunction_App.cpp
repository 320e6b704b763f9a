// The application shell's rules: pause bookkeeping, the back key and quitting.

#include <array>
#include <string>

#include "app/ScreenDirectory.h"
#include "debug/DebugGUI.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "persist/GSaveDataManager.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/UI008_Msg.h"

namespace brindlex {

namespace {
constexpr int kTextQuitTitle = 30120;
constexpr int kTextQuitBody = 30121;

// The back key goes to the first visible screen of this list.
constexpr std::array<const char*, 12> kEscapeOrder = {
    "UI009_Teaching", "UI007_ED",     "UI000_OP",        "UI011_Shop",  "UI002_SkillAndEqip", "UI005_Achievement",
    "UI010_Option",   "UI004_AD",     "UI008_Msg",       "UI006_RankClear", "UI003_Title",     "UI001_Main",
};
// The tutorial overlay takes the key and does nothing with it.
constexpr const char* kSwallowsEscape = "UI009_Teaching";
}  // namespace

void GFunction::CalculateGameTime(bool isPause) {
    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    if (isPause) {
        GData::GameLastPauseTime = now;
        DebugGUI::Inst().Log("true , GameLastPauseTime" + std::to_string(GData::GameLastPauseTime));
        return;
    }
    const float span = now - GData::GameLastPauseTime;
    GData::GameTotalPauseTime += span;
    // Play time is credited once, when the run ends (the save manager adds the
    // run's active time then); adding the whole run so far on every resume
    // would count the same minutes again at each return.
    DebugGUI::Inst().Log("false , GameTotalPauseTime" + std::to_string(GData::GameTotalPauseTime) +
                         ", pause time = " + std::to_string(span));
}

void GFunction::DoEscape() {
    for (const char* screen : kEscapeOrder) {
        if (!ScreenDirectory::ExistAndVisible(screen)) continue;
        if (std::string_view(screen) != kSwallowsEscape) ScreenDirectory::DoEscape(screen);
        return;
    }
    CheckToQuitGame();
}

void GFunction::CheckToQuitGame() {
    UI008_Msg* msg = UI008_Msg::Inst();
    if (!msg) return;
    static const UI008_Msg::MsgBoxEvt quit = [](const std::vector<int>& praAy) { QuitGame(praAy); };
    msg->ShowTwoBtnMsg(GetCommStr(kTextQuitTitle), GetCommStr(kTextQuitBody), EMsgKind::None, quit, nullptr,
                       std::vector<int>{});
}

void GFunction::QuitGame(const std::vector<int>&) {
    // Everything on disk before the process goes: the platform may end it at once.
    if (GSaveDataManager::IsExist()) {
        GSaveDataManager* saves = GSaveDataManager::Inst();
        if (saves->HasLoadedThisRun()) {
            saves->SaveGameData();
            saves->SaveSkillCDData();
        }
        saves->Flush();
    }
    if (engine::World* world = engine::World::Current()) world->RequestQuit();
    engine::Log::Info("Quit asked for");
}

}  // namespace brindlex
