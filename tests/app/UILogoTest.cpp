// The logo screen on its real layout and the headless decoder: when playback
// starts, and that start-up goes on exactly once whatever happens to the video.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ScreenHooks.h"
#include "app/UI_Logo.h"
#include "debug/DebugGUI.h"
#include "engine/FileSystem.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "engine/assets/LayoutPrefab.h"
#include "engine/ui/UiRoot.h"
#include "platform/headless/FfmpegLibrary.h"
#include "platform/headless/HeadlessBackend.h"

namespace brindlex {
namespace {

// Reads in binary so that video bytes arrive unchanged. A file that does not open gives an empty
// string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs UI_Logo in a MainLoop on the headless backend, with a data folder and a layout loader of
// its own put in place of the global ones. A test installs a video or leaves it out, opens the
// logo, runs frames and watches endActions, which counts how often start-up was told to go on.
class UILogoTest : public ::testing::Test {
protected:
    // The order matters: world takes its clock from backend, and loop refers to both, so they are
    // built in this order and destroyed in reverse.
    engine::HeadlessBackend backend;
    engine::World world{&backend.GetClock()};
    engine::MainLoop loop{world, backend};
    // Each test runs in its own process, all at once: one folder each.
    std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                                 (std::string("brx_logo_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Read while the fixture is being built, before SetUp redirects the path, so that TearDown can
    // put it back.
    std::string savedDataPath = engine::PlatformPaths::BuiltInDataPath();
    bool layoutExists = true;
    int endActions = 0;

    void SetUp() override {
        engine::UiRoot::Ensure(world);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "Resources" / "video");
        engine::PlatformPaths::SetBuiltInDataPath(data.string());
        // The lambda holds this, so TearDown has to clear the loader before the fixture goes away.
        // layoutExists is read at each load, which lets a test change it after SetUp.
        ScreenHooks::Loader() = [this](const std::string& name, std::shared_ptr<ResObj> holder) {
            return LoadLayout(name, holder, layoutExists);
        };
    }
    void TearDown() override {
        ScreenHooks::Loader() = nullptr;
        engine::PlatformPaths::SetBuiltInDataPath(savedDataPath);
    }

    // Takes its arguments by value because the coroutine goes on after its caller has returned,
    // when references could dangle. The layout arrives one frame late, and a missing one shows as
    // a holder whose loadedObj was not set.
    static engine::FrameTask LoadLayout(std::string name, std::shared_ptr<ResObj> holder, bool exists) {
        co_yield engine::NextFrame{};
        const auto file = std::filesystem::path(BRX_SOURCE_DIR) / "content" / "layouts" / (name + ".json");
        if (exists) holder->loadedObj = std::make_shared<engine::LayoutPrefab>(ReadAll(file), name);
    }

    void InstallVideo(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before the logo opens it.
        std::ofstream(data / "Resources" / "video" / "zarel.mp4", std::ios::binary) << bytes;
    }
    void InstallLogoVideo() {
        const std::string logo = ReadAll(std::string(BRX_BUILT_DATA_DIR) + "/Resources/video/zarel.mp4");
        // Catches a missing build file, which ReadAll returns as an empty string. A failure here
        // leaves this helper only; the calling test runs on.
        ASSERT_GT(logo.size(), 1000u);
        InstallVideo(logo);
    }
    void Open() {
        UI_Logo::Inst()->OpenUI([this] { ++endActions; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
    // Frames until the logo is loaded and its player prepared (at most 60).
    UI_Logo* UntilPrepared() {
        for (int i = 0; i < 60; ++i) {
            // IsExist is asked first because Inst makes the logo when there is none, which would
            // bring back one that has already closed.
            UI_Logo* logo = UI_Logo::IsExist() ? UI_Logo::Inst() : nullptr;
            if (logo && logo->IsZarelVideoReady()) return logo;
            loop.RunFrame();
        }
        return nullptr;
    }
};

TEST_F(UILogoTest, ShownBeforeReadyPlaysWhenTheVideoIsReadyAndHandsOverOnceAtTheEnd) {
    InstallLogoVideo();
    // The layout's entry may announce the screen before its video is even loading.
    UI_Logo* logo = UI_Logo::Inst();
    logo->OnUiReady();
    ASSERT_TRUE(logo->IsUiReady());
    EXPECT_FALSE(logo->IsZarelVideoReady());
    EXPECT_FALSE(logo->HasPlayZarel());
    Open();
    // The same object as before Open, so the early OnUiReady still counts and playback starts
    // without a second one.
    ASSERT_EQ(UntilPrepared(), logo);
    EXPECT_TRUE(logo->HasPlayZarel());
    EXPECT_TRUE(logo->ZarelLogo()->IsPlaying());
    Frames(200);  // 3.3 s of a 4 s video
    EXPECT_EQ(endActions, 0);
    // 260 frames at 60 a second are about 4.3 s, just past the end of the video.
    Frames(60);
    EXPECT_EQ(endActions, 1);
    Frames(2);
    EXPECT_FALSE(UI_Logo::IsExist());
    Frames(300);
    EXPECT_EQ(endActions, 1);
}

TEST_F(UILogoTest, TheFirstPictureShowsInTheFrameTheLayoutArrives) {
    InstallLogoVideo();
    Open();
    UI_Logo* logo = UI_Logo::Inst();
    int frames = 0;
    // Stops in the very frame that reports the layout loaded, so the checks below see that frame
    // and not a later one.
    for (; frames < 60 && !logo->IsLoaded(); ++frames) Frames(1);
    ASSERT_TRUE(logo->IsLoaded());
    EXPECT_TRUE(logo->IsZarelVideoReady());
    ASSERT_TRUE(logo->HasPlayZarel());
    EXPECT_EQ(logo->ZarelLogo()->FramesShown(), 1);
}

TEST_F(UILogoTest, ReadyBeforeShownPlaysOnShow) {
    InstallLogoVideo();
    Open();
    UI_Logo::Inst()->Show(false);  // loads hidden
    UI_Logo* logo = UntilPrepared();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->IsUiReady());
    EXPECT_FALSE(logo->HasPlayZarel());
    EXPECT_FALSE(logo->ZarelLogo()->IsPlaying());
    logo->Show(true);
    // No frame runs between Show and these checks: Show itself has to start playback when the
    // video is already prepared.
    EXPECT_TRUE(logo->HasPlayZarel());
    EXPECT_TRUE(logo->ZarelLogo()->IsPlaying());
}

TEST_F(UILogoTest, ReadyReportedTwiceStartsPlaybackOnce) {
    InstallLogoVideo();
    Open();
    UI_Logo* logo = UntilPrepared();
    ASSERT_NE(logo, nullptr);
    Frames(30);
    const auto shown = logo->ZarelLogo()->FramesShown();
    // Well past the first picture, so that starting over would show as a drop in the count.
    ASSERT_GT(shown, 10);
    logo->OnZarelReady();
    logo->OnUiReady();
    Frames(1);
    EXPECT_GE(logo->ZarelLogo()->FramesShown(), shown);  // not started over
}

TEST_F(UILogoTest, AnyVideoFailureRunsTheEndActionOnceAndClosesTheLogo) {
    // The second value selects what is installed: an empty one leaves the file out, "cut" stands
    // for the first half of the real video, and other text is written as the file itself.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", ""}, {"not a video", "hello"}, {"truncated", "cut"}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // All cases share one fixture, so the counter, the debug text and the video file of the
        // previous round are cleared first.
        endActions = 0;
        DebugGUI::Inst().Clear();
        std::filesystem::remove(data / "Resources" / "video" / "zarel.mp4");
        if (bytes == "cut") {
            const std::string logo = ReadAll(std::string(BRX_BUILT_DATA_DIR) + "/Resources/video/zarel.mp4");
            InstallVideo(logo.substr(0, logo.size() / 2));
        } else if (!bytes.empty()) {
            InstallVideo(bytes);
        }
        Open();
        // 300 frames are 5 s, longer than the whole video, so a second end action would have had
        // time to show.
        Frames(300);
        EXPECT_EQ(endActions, 1);
        EXPECT_FALSE(UI_Logo::IsExist());
        EXPECT_TRUE(DebugGUI::Inst().Contains("video/zarel.mp4 load error!"));
    }
}

TEST_F(UILogoTest, WithoutFfmpegsLibrariesAWholeLogoVideoIsSkippedAsABrokenOneIs) {
    InstallLogoVideo();
    std::vector<std::string> names = engine::FfmpegLibrary::Names();
    if (names.empty()) GTEST_SKIP() << "built without FFmpeg";
    names[0] = "libavutil.so.0-not-installed";
    engine::FfmpegLibrary::SetNamesForTest(names);
    engine::LogCapture log;
    DebugGUI::Inst().Clear();
    Open();
    Frames(300);
    engine::FfmpegLibrary::SetNamesForTest({});
    EXPECT_EQ(endActions, 1);
    EXPECT_FALSE(UI_Logo::IsExist());
    EXPECT_TRUE(DebugGUI::Inst().Contains("video/zarel.mp4 load error!"));
    EXPECT_TRUE(log.Contains("libavutil.so.0-not-installed does not load"));
    // The log holds the error as a number, so the expected text is built from the enum and follows
    // it if its values change.
    EXPECT_TRUE(log.Contains("failed (" + std::to_string(static_cast<int>(engine::VideoError::NoDecoder)) + ", 0)"));
}

TEST_F(UILogoTest, AMissingLayoutStillGoesOn) {
    InstallLogoVideo();
    layoutExists = false;
    Open();
    // Ten frames are far less than the video's 4 s, so the end action can only come from the
    // missing layout.
    Frames(10);
    EXPECT_EQ(endActions, 1);
    EXPECT_FALSE(UI_Logo::IsExist());
}

TEST_F(UILogoTest, ATapOnTheLogoSkipsItOnce) {
    InstallLogoVideo();
    Open();
    ASSERT_NE(UntilPrepared(), nullptr);
    Frames(10);
    backend.Queue(engine::InputEvent::PointerDown({100, -200}));
    Frames(1);
    backend.Queue(engine::InputEvent::PointerUp({100, -200}));
    Frames(1);
    // Only about 12 frames have passed since the video was prepared, so this end action comes from
    // the tap and not from the video's end.
    EXPECT_EQ(endActions, 1);
    Frames(300);  // the video's own end would come now
    EXPECT_EQ(endActions, 1);
    EXPECT_FALSE(UI_Logo::IsExist());
}

}  // namespace
}  // namespace brindlex
