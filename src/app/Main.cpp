#include "app/Main.h"

#include "ads/GPurchaser.h"
#include "app/CoroutineManager.h"
#include "app/ScreenDirectory.h"
#include "app/UI_Logo.h"
#include "audio/AudioSys.h"
#include "debug/DebugGUITicker.h"
#include "engine/Device.h"
#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "persist/GSaveDataManager.h"
#include "resources/RMS.h"
#include "resources/RMSStartupLoad.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/UI008_Msg.h"
#include "services/EventAnalysis.h"
#include "services/PlayUtil.h"
#include "services/ServiceHub.h"

namespace brindlex {

namespace {
std::int64_t sLoadStartFrame = 0;
double sLoadStartReal = 0.0;
constexpr int kTextStoreRewardTitle = 30104;
constexpr int kTextStoreRewardBody = 30105;
constexpr int kTextCoins = 30007;

std::string DefaultDouble(double value) {
    // Whole amounts print without a fraction, as the reward's 1000000 does.
    if (value == static_cast<double>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
    return std::to_string(value);
}
}  // namespace

Main::Hooks& Main::StartupHooks() {
    static Hooks hooks;
    return hooks;
}

Main* Main::mInst() { return sInst.Get(); }

Main::Main() = default;

float Main::ActiveSeconds() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup()) - GData::GameTotalPauseTime;
}

void Main::Start() {
    sInst = this;
    DebugGUITicker::Inst();  // frame rate, the console key and the console's automatic taps
    InitPlugin();
    LibraryInit();
    // The diamond packs' purchase handler lives for the whole run.
    if (!IAPSys::GPurchaser::mInst() && GetWorld())
        GetWorld()->CreateObject("GPurchaser")->AddComponent<IAPSys::GPurchaser>()->Owner()->SetPersistent(true);
    engine::Handle<Main> self(this);
    auto preStart = [self] {
        if (Main* main = self.Get()) main->PreStart();
    };
    // Nothing else happens until the logo video ends or fails.
    if (StartupHooks().openLogo) StartupHooks().openLogo(std::move(preStart));
    else if (UI_Logo* logo = UI_Logo::Inst()) logo->OpenUI(std::move(preStart));
    else PreStart();
}

void Main::InitPlugin() {
    // The outside services (ads and their seven rewarded-video handlers, push
    // messages, Play Games sign-in) come up here, through the service hub.
    if (StartupHooks().initPlugin) StartupHooks().initPlugin();
    else engine::Log::Info("No outside services to start");
    SubscribeRewardedVideo();
}

void Main::LibraryInit() {
    if (StartupHooks().libraryInit) StartupHooks().libraryInit();
}

void Main::PreStart() {
    // The logo may report its end more than once; the chain runs once.
    if (mPreStarted) return;
    mPreStarted = true;
    GData::LoadingProgress = 0;
    sLoadStartFrame = engine::Time::FrameCount();
    sLoadStartReal = engine::Time::RealtimeSinceStartup();
    ScreenDirectory::Show("UI003_Title", true);
    CoroutineManager::StartCoroutineEx(DoPreStart(), false);
}

void Main::NormalStart() { ScreenDirectory::Show("UI001_Main", true); }

engine::FrameTask Main::DoPreStart() {
    engine::Device::Current().SetScreenSleep(false);
    GData::GameTotalPauseTime = 0;
    GData::GameLastPauseTime = 0;
    if (RMS* rms = RMS::Inst()) co_yield rms->LoadRD();
    CoroutineManager::StartCoroutineEx(DoStart(), false);
}

engine::FrameTask Main::DoStart() {
    if (!GData::mIsLoaded) {
        co_yield DoLoadData();
        if (GData::mIsLoaded) {
            GFunction::SetDefaultSkillData();
            if (GSaveDataManager* saves = GSaveDataManager::Inst()) {
                saves->LoadGameData();
                saves->LoadSkillCDData();
            }
            ++GData::LoadingProgress;
        }
    }
    if (!GData::mIsLoaded) {
        engine::Log::Warning("Data load error!");
        if (StartupHooks().dataLoadError) StartupHooks().dataLoadError();
        co_return;
    }
    engine::Log::Info("Game data loaded ", engine::Time::FrameCount() - sLoadStartFrame, " frames and ",
                      static_cast<int>((engine::Time::RealtimeSinceStartup() - sLoadStartReal) * 1000.0),
                      " ms after the logo");
    const auto& hooks = StartupHooks();
    if (hooks.isSignedIn && hooks.isSignedIn()) GFunction::CheckAchieveForPhone();
    if (hooks.requestRewardedVideo) hooks.requestRewardedVideo();
    else if (Main* main = mInst()) main->RequestRewardedVideo();
    engine::Device::Current().SetScreenSleep(true);
}

engine::FrameTask Main::DoLoadData() {
    // The four tables, one after the other; each finished one counts one step.
    // Handed on as it is: every level of nesting costs the chain two frames.
    return RMSStartupLoad::LoadTables();
}

void Main::Update() {
    engine::World* world = GetWorld();
    if (!world || !world->Input().KeyDown(engine::InputKind::BackKey)) return;
    // A service's own screen (sign-in, a video) takes the key first.
    if (ServiceHub* hub = ServiceHub::Current(); hub && hub->HandleBackKey()) return;
    GFunction::DoEscape();
}

void Main::OnApplicationPause(bool isPause) {
    mInPause = isPause;
    if (AudioSys* audio = AudioSys::Inst()) audio->PauseMusic(isPause);
    GFunction::CalculateGameTime(isPause);
    if (isPause) {
        // A phone may end a paused app without another word: what was played
        // before the pause goes to disk now, and waits until it is there.
        if (GSaveDataManager::IsExist() && GSaveDataManager::Inst()->HasLoadedThisRun()) {
            GSaveDataManager* saves = GSaveDataManager::Inst();
            // The file gets the play time so far; the live record is credited once, at exit.
            const float active = ActiveSeconds();
            GData::PlayerData.TotalGameTime += active;
            saves->SaveGameData();
            GData::PlayerData.TotalGameTime -= active;
            saves->SaveSkillCDData();
            saves->Flush();
        }
        return;
    }
    if (!GData::mIsOpenAppStoreUrl) return;
    GData::mIsOpenAppStoreUrl = false;
    const double reward = GConst::GOLD_REWARD_USERGOTOAPPSTORE;
    if (UI008_Msg* msg = UI008_Msg::Inst()) {
        const std::string body = GFunction::FormatText(GFunction::GetCommStr(kTextStoreRewardBody),
                                                       {GFunction::GetCommStr(kTextCoins), DefaultDouble(reward)});
        msg->ShowMsg(GFunction::GetCommStr(kTextStoreRewardTitle), body, EMsgKind::None);
    }
    GFunction::AddPlayerMoney(reward);
    if (GSaveDataManager* saves = GSaveDataManager::Inst()) saves->SaveGameData();
}

void Main::OnDestroy() {
    // An app ended in the background (a window closed while minimised, a phone
    // ending a paused app): its open pause is pause time too, for the quit
    // report and for the play time the save manager adds at exit. The start
    // object is the first of the scene, so this runs before the save manager's end.
    if (mInPause) {
        mInPause = false;
        GFunction::CalculateGameTime(false);
    }
    // Both report the run's active time.
    EventAnalysis::FirebaseQuitGameEvent();
    PlayUtil::SendQuitGameAnalytics();
    UnsubscribeRewardedVideo();
    if (sInst.Get() == this) sInst = engine::Handle<Main>();
}

}  // namespace brindlex
