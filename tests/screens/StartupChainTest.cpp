/*
 * Drives the game's start from the Main object through its load steps to the title screen, frame
 * by frame, then through pauses, the app's end and a return from the store. Progress is read from
 * GData, the global state that the chain, the save code and the tests share. The parts around the
 * chain are swapped through Main::StartupHooks, the data path and the screen loader, and each swap
 * comes before StartMain or StartAndLoad because the chain meets them on its way. Saved results
 * are read into a new TPlayerData through SaveGameStore, apart from the live record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameWorld.h"
#include "app/ScreenHooks.h"
#include "app/UI_Logo.h"
#include "engine/video/VideoPlayer.h"
#include "engine/Log.h"
#include "persist/GSaveDataManager.h"
#include "persist/SaveGameStore.h"
#include "rules/GFunction.h"
#include "screens/UI003_Title.h"
#include "screens/UI008_Msg.h"

namespace brindlex {
namespace {

class StartupChain : public test::GameWorld {};

TEST_F(StartupChain, ProgressCountsZeroToFiveInOrderWhileTheScreenStaysAwake) {
    std::vector<int> seen;
    std::vector<bool> sleepAllowed;
    StartMain();
    for (int i = 0; i < 600 && (seen.empty() || seen.back() != 5); ++i) {
        Frame();
        // Only changes are kept, so a step that lasts many frames is listed once, while a step
        // left out or run again breaks the comparison below. Both vectors grow together and share
        // their indexes.
        if (seen.empty() || seen.back() != GData::LoadingProgress) {
            seen.push_back(GData::LoadingProgress);
            sleepAllowed.push_back(device.ScreenSleepAllowed());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The last entry, step 5, is left out because the load is ending there; six entries give
    // checks for steps 0 to 4. Adding to i instead of subtracting from size() keeps an empty
    // vector from wrapping round to a huge count.
    for (std::size_t i = 0; i + 1 < sleepAllowed.size(); ++i) EXPECT_FALSE(sleepAllowed[i]) << "at step " << seen[i];
    RunFrames(3);
    EXPECT_TRUE(device.ScreenSleepAllowed()) << "the system's setting is back after the load";
    EXPECT_TRUE(GData::mIsLoaded);
    EXPECT_TRUE(GSaveDataManager::Inst()->HasLoadedThisRun());
    EXPECT_EQ(GData::PlayerData.SkillList[0].Id != 0, true) << "default skill data set from the table";
    EXPECT_TRUE(UI003_Title::ExistAndVisible());
}

TEST_F(StartupChain, NothingLoadsUntilTheLogoEndsAndASecondEndRunsNothing) {
    std::function<void()> logoEnd;
    // The hook keeps the end callback without calling it, so the test decides when the logo is
    // over.
    Main::StartupHooks().openLogo = [&](std::function<void()> end) { logoEnd = std::move(end); };
    StartMain();
    RunFrames(30);
    ASSERT_TRUE(logoEnd);
    EXPECT_FALSE(UI003_Title::IsExist());
    EXPECT_TRUE(device.ScreenSleepAllowed());
    EXPECT_FALSE(GData::mIsLoaded);
    logoEnd();
    logoEnd();
    ASSERT_TRUE(RunUntil([] { return GData::LoadingProgress == 5; }));
    // A second chain would count up again from a lower step, and these frames give it time to
    // show.
    RunFrames(30);
    EXPECT_EQ(GData::LoadingProgress, 5) << "one chain only";
}

TEST_F(StartupChain, MissingDataStopsWithAWarningAndTheScreenStaysAwake) {
    test::TempDir empty;
    engine::PlatformPaths::SetBuiltInDataPath(empty.Path());
    int reported = 0;
    Main::StartupHooks().dataLoadError = [&] { ++reported; };
    engine::LogCapture log;
    StartMain();
    // The run goes on long after the error so that a repeated report or a late step would be seen.
    RunFrames(120);
    EXPECT_TRUE(log.Contains("Data load error!"));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(GData::LoadingProgress, 0);
    EXPECT_FALSE(device.ScreenSleepAllowed());
}

TEST_F(StartupChain, ABrokenTitleLayoutStillStartsTheGameWithALoggedReason) {
    // The title's layout does not load; every other one does.
    auto rmsLoader = ScreenHooks::Loader();
    // The usual loader is held by value, so the replacement forwards to it and not to itself.
    ScreenHooks::Loader() = [rmsLoader](const std::string& name, std::shared_ptr<ResObj> holder) {
        return name == "UI003_Title" ? rmsLoader("no_such_layout", std::move(holder)) : rmsLoader(name, holder);
    };
    engine::LogCapture log;
    StartAndLoad();
    ASSERT_TRUE(RunUntil([&] { return opening.shows > 0; }, 60));
    EXPECT_TRUE(log.Contains("UI003_Title: layout did not load"));
    EXPECT_EQ(mainScreen.shows, 0) << "a new player goes to the opening";
    ScreenHooks::Loader() = rmsLoader;
}

TEST_F(StartupChain, AMissingLogoVideoStillReachesTheTitle) {
    Main::StartupHooks().openLogo = nullptr;  // the real logo screen
    test::TempDir noVideo;
    UI_Logo::Inst();
    engine::VideoPlayer::SetVideoFolder(noVideo.Path());
    StartAndLoad();
    EXPECT_TRUE(UI003_Title::ExistAndVisible());
    EXPECT_TRUE(RunUntil([] { return !UI_Logo::IsExist(); }, 30)) << "the logo screen closed itself";
    engine::VideoPlayer::SetVideoFolder("");
}

TEST_F(StartupChain, PauseSpansAddUpAndWhatWasPlayedIsOnDiskAtThePause) {
    StartAndLoad();
    GData::PlayerData.Money = 4321;
    const float before = GData::GameTotalPauseTime;
    struct Span {
        double paused;
    } spans[] = {{3.0}, {1.5}};
    float expected = before;
    // Checking after each span tells adding from overwriting: after 3.0 and 1.5 seconds the total
    // must stand 4.5 above its start, not 1.5.
    for (const auto& s : spans) {
        world.SetPaused(true);
        clock.Advance(s.paused);
        world.SetPaused(false);
        expected += static_cast<float>(s.paused);
        // The total is read before the next frame runs, so the resume itself has to bring it up to
        // date.
        EXPECT_NEAR(GData::GameTotalPauseTime, expected, 1e-3);
        Frame();
    }
    // A fresh record read back from the files the pause wrote.
    TPlayerData read;
    SaveGameStore store(read);
    ASSERT_EQ(store.LoadGameData(), ELoadDataPath::Persistent);
    EXPECT_EQ(read.Money, 4321);
}

// A run played in spans, each one played (first) and then spent in the
// background (second); `endPaused` ends the app during the last background
// span. Gives the play time the save written at the end holds beside the
// time actually played.
class PlayTime : public StartupChain {
protected:
    // The clock is moved by hand, so no frames run during a span. The played sum takes the first
    // number of each pair and leaves out the second, and the saved time comes from the file
    // written as the app ends.
    std::pair<float, double> Run(const std::vector<std::pair<double, double>>& spans, bool endPaused) {
        Main* main = StartMain();
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(RunUntil([] { return GData::LoadingProgress == 5; }));
        double played = world.RealNow();  // start-up counts as played
        for (std::size_t i = 0; i < spans.size(); ++i) {
            clock.Advance(spans[i].first);
            played += spans[i].first;
            world.SetPaused(true);
            clock.Advance(spans[i].second);
            // With two spans and endPaused set, the first pause is resumed and the second is not,
            // so the objects below are destroyed while the app is still paused.
            if (!(endPaused && i + 1 == spans.size())) world.SetPaused(false);
        }
        // The app ends: the start object goes first, then the save manager.
        world.Destroy(main->Owner());
        world.Destroy(GSaveDataManager::Inst()->Owner());
        world.Step();
        TPlayerData read;
        SaveGameStore store(read);
        EXPECT_EQ(store.LoadGameData(), ELoadDataPath::Persistent);
        return {read.TotalGameTime, played};
    }
};

TEST_F(PlayTime, TwoPausesCountEachPlayedSpanOnce) {
    // Start-up plus 10 and 20 seconds must be saved. Counting the first span again at the second
    // pause would give 10 too many, and counting the pauses 12 too many.
    const auto [saved, played] = Run({{10.0, 5.0}, {20.0, 7.0}}, false);
    EXPECT_NEAR(saved, played, 0.05);
}

TEST_F(PlayTime, AnAppEndedInTheBackgroundDoesNotCountItsLastPause) {
    // Here no resume follows the last 30 seconds, so the save at the end has to leave them out by
    // itself: start-up plus 10 and 4.
    const auto [saved, played] = Run({{10.0, 5.0}, {4.0, 30.0}}, true);
    EXPECT_NEAR(saved, played, 0.05);
}

TEST_F(StartupChain, ReturningFromTheStorePaysOnceShowsTheThanksAndSaves) {
    StartAndLoad();
    Main* main = Main::mInst();
    ASSERT_NE(main, nullptr);
    const double money = GData::PlayerData.Money;
    // The flag marks a trip to the store; the pause and resume below play the leaving and the
    // coming back.
    GData::mIsOpenAppStoreUrl = true;
    main->OnApplicationPause(true);
    main->OnApplicationPause(false);
    EXPECT_FALSE(GData::mIsOpenAppStoreUrl);
    EXPECT_EQ(GData::PlayerData.Money, money + 1000000.0);
    // The thanks comes first (the coins may earn an achievement message after it).
    const auto thanks = [] {
        int n = 0;
        // Counted by title, since other messages may stand in the same queue; each match adds 1.
        for (const auto& m : UI008_Msg::Inst()->Queue()) n += m.mTitle_Text == GFunction::GetCommStr(30104);
        return n;
    };
    ASSERT_FALSE(UI008_Msg::Inst()->Queue().empty());
    EXPECT_EQ(UI008_Msg::Inst()->Queue().front().mTitle_Text, GFunction::GetCommStr(30104));
    EXPECT_EQ(thanks(), 1);
    EXPECT_NE(UI008_Msg::Inst()->Queue().front().mMsg_Text.find("1000000"), std::string::npos);
    // Flushing first keeps the read below from depending on when the save manager gets round to
    // writing.
    GSaveDataManager::Inst()->Flush();
    TPlayerData read;
    SaveGameStore store(read);
    store.LoadGameData();
    EXPECT_EQ(read.Money, money + 1000000.0) << "saved with the reward";

    // The flag was cleared by the first return, so this pause is an ordinary one.
    main->OnApplicationPause(true);
    main->OnApplicationPause(false);
    EXPECT_EQ(GData::PlayerData.Money, money + 1000000.0) << "a second return pays nothing";
    EXPECT_EQ(thanks(), 1);
}

}  // namespace
}  // namespace brindlex
