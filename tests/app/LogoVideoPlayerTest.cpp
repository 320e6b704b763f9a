// The video player on frame time, with a scripted decoder and with the
// headless decoder on real files (the built logo video, and broken copies).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/MainLoop.h"
#include "engine/World.h"
#include "engine/video/VideoPlayer.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using engine::VideoDecoder;
using engine::VideoError;
using engine::VideoFailure;
using engine::VideoInfo;

// A decoder that plays `frames` frames at `rate`, failing where told to.
struct Script {
    double rate = 30.0;
    std::int64_t frames = 30;
    // When set, Open fails with exactly this value and no frame is ever asked for.
    std::optional<VideoFailure> openFailure;
    std::int64_t failAtFrame = -1;  // DecodeNext of this frame index reports an error
    // Counts each DecodeNext call, also those that report the end or an error. The counter lives
    // in the test because the factory makes the decoder and hands it over.
    int* decodes = nullptr;
};

Script Plays(double rate, std::int64_t frames, std::optional<VideoFailure> openFailure = std::nullopt,
             std::int64_t failAtFrame = -1) {
    Script script;
    script.rate = rate;
    script.frames = frames;
    script.openFailure = openFailure;
    script.failAtFrame = failAtFrame;
    return script;
}

// Stands in for a real decoder. mNext is both the number of frames delivered and the index of the
// next one, so a script with failAtFrame 5 delivers frames 0 to 4 and then fails.
class ScriptedDecoder final : public VideoDecoder {
public:
    explicit ScriptedDecoder(Script script) : mScript(script) {}
    bool Open(const std::string&, VideoInfo& info, VideoFailure& failure) override {
        if (mScript.openFailure) {
            failure = *mScript.openFailure;
            return false;
        }
        // Passed on unchecked, even with a rate or frame count of 0, so that turning such a video
        // down is left to the player.
        info = {16, 16, mScript.rate, mScript.frames};
        return true;
    }
    Step DecodeNext(VideoFailure& failure) override {
        if (mScript.decodes) ++*mScript.decodes;
        // Checked before the end, and mNext is not moved on, so a repeated call fails again. The
        // default of -1 never matches, as mNext starts at 0.
        if (mNext == mScript.failAtFrame) {
            failure = {VideoError::DecodeFailed, 77};
            return Step::Error;
        }
        if (mNext >= mScript.frames) return Step::End;
        ++mNext;
        return Step::Frame;
    }
    // There is no picture to show; the tests read progress from FramesShown instead.
    bool ShowDecoded() override { return true; }
    engine::TextureHandle Output() const override { return {}; }

private:
    Script mScript;
    std::int64_t mNext = 0;
};

struct Reports {
    int ready = 0, end = 0, error = 0;
    int code = 0, extra = 0;
    // Stays -1 until the end is reported, since 0 could be a real frame number.
    std::int64_t endFrame = -1;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    // The order of these members matters: the world uses the backend's clock and the loop refers
    // to both, so they are built in this order and destroyed in reverse.
    engine::HeadlessBackend backend;  // plugs in the headless decoder
    engine::World world{&backend.GetClock()};
    engine::MainLoop loop{world, backend};
    engine::VideoPlayer* player = nullptr;
    Reports reports;

    void SetUp() override {
        player = world.CreateObject("ZarelLogo")->AddComponent<engine::VideoPlayer>();
        player->SetOnReady([this] { ++reports.ready; });
        player->SetOnEnd([this] {
            ++reports.end;
            // The frame number is taken inside the callback, as the tests go on running frames
            // long after the video is over.
            reports.endFrame = world.Times().frameCount;
        });
        player->SetOnError([this](int code, int extra) {
            ++reports.error;
            reports.code = code;
            reports.extra = extra;
        });
    }
    // The folder is shared by all players, so a test that sets it must not leave it to the next
    // one.
    void TearDown() override { engine::VideoPlayer::SetVideoFolder(""); }

    // Replaces the factory that the backend has plugged in, so it must be called before Load. The
    // script is copied, and each decoder made from it starts again at frame 0; only the decodes
    // counter is shared.
    void UseScript(Script script) {
        engine::VideoDecoders::SetFactory([script] { return std::make_unique<ScriptedDecoder>(script); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
};

TEST_F(VideoPlayerTest, PlaysAtTheVideosOwnRateAndEndsExactlyOnce) {
    UseScript(Plays(30.0, 120));
    player->Load("video/logo.mp4");
    Frames(2);
    ASSERT_EQ(reports.ready, 1);
    player->Play();
    // Counted from Play and not from Load, so the frames spent on preparing do not add to the
    // measured length.
    const std::int64_t started = world.Times().frameCount;
    // 300 game frames are 5 s, a second more than the video lasts, which leaves time for a second
    // end report to show.
    Frames(300);
    EXPECT_EQ(reports.end, 1);
    EXPECT_EQ(reports.error, 0);
    EXPECT_EQ(player->FramesShown(), 120);
    // 120 frames at 30 per second take 4 s: 240 game frames of 1/60 s (one either way for rounding).
    EXPECT_NEAR(static_cast<double>(reports.endFrame - started), 240.0, 1.0);
    EXPECT_EQ(reports.ready, 1);
}

TEST_F(VideoPlayerTest, LoadPreparesAtOnceAndPlayShowsTheFirstFrameInTheSameFrame) {
    int decodes = 0;
    Script script = Plays(30.0, 30);
    script.decodes = &decodes;
    UseScript(script);
    player->Load("v.mp4");
    EXPECT_EQ(reports.ready, 1);
    EXPECT_EQ(decodes, 1);  // the first frame only, never the file
    EXPECT_TRUE(player->IsPrepared());
    player->Play();
    // Playing shows the frame that Load has already decoded, so no game frame passes with nothing
    // to see.
    EXPECT_EQ(player->FramesShown(), 1);
    Frames(1);
    EXPECT_EQ(reports.ready, 1);
}

TEST_F(VideoPlayerTest, HalfwayThroughHalfTheFramesAreShown) {
    UseScript(Plays(25.0, 100));
    player->Load("v.mp4");
    Frames(1);
    player->Play();
    Frames(120);  // 2 s
    // 2 s at 25 per second are 50 frames. The rate differs from the other tests so that a player
    // fixed to 30 would show about 60 and fail.
    EXPECT_NEAR(static_cast<double>(player->FramesShown()), 50.0, 1.0);
    EXPECT_EQ(reports.end, 0);
}

TEST_F(VideoPlayerTest, APausedAppHoldsThePicture) {
    UseScript(Plays(30.0, 60));
    player->Load("v.mp4");
    Frames(1);
    player->Play();
    Frames(30);
    const auto shown = player->FramesShown();
    backend.Queue(engine::InputEvent::Key(engine::InputKind::Pause));
    // 10 s of game frames for a video of 2 s: if paused time counted, the end would be reported
    // here.
    Frames(600);
    EXPECT_EQ(player->FramesShown(), shown);
    EXPECT_EQ(reports.end, 0);
    backend.Queue(engine::InputEvent::Key(engine::InputKind::Resume));
    // About 0.5 s was played before the pause, so the remaining 1.5 s take some 90 game frames and
    // fit into these 120.
    Frames(120);
    EXPECT_EQ(reports.end, 1);
}

TEST_F(VideoPlayerTest, PlayAskedBeforeReadyStartsWhenPrepared) {
    UseScript(Plays(30.0, 3));
    player->Load("v.mp4");
    // No frame runs between Load and Play, so the caller need not wait for the ready report.
    player->Play();
    Frames(30);
    EXPECT_EQ(reports.ready, 1);
    EXPECT_EQ(reports.end, 1);
}

TEST_F(VideoPlayerTest, FailuresReportOnceAndNeverEnd) {
    struct Case {
        const char* name;
        Script script;
        std::string path;
        VideoError code;
        // Only the failure at frame 5 comes after a good first frame; the other cases fail before
        // the player can call itself ready.
        int ready;
    };
    const std::vector<Case> cases = {
        {"open fails", Plays(30.0, 10, VideoFailure{VideoError::Missing, -2}), "v.mp4", VideoError::Missing, 0},
        {"first frame fails", Plays(30.0, 10, std::nullopt, 0), "v.mp4", VideoError::DecodeFailed, 0},
        {"fails mid-way", Plays(30.0, 10, std::nullopt, 5), "v.mp4", VideoError::DecodeFailed, 1},
        {"no frames at all", Plays(30.0, 0), "v.mp4", VideoError::NotAVideo, 0},
        {"no rate", Plays(0.0, 10), "v.mp4", VideoError::NotAVideo, 0},
        {"path leaves the folder", Plays(30.0, 10), "../secret.mp4", VideoError::BadPath, 0},
        {"absolute path", Plays(30.0, 10), "/etc/passwd", VideoError::BadPath, 0},
    };
    // The same player takes all the cases in turn, so this also shows that Load works again after
    // a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports = {};
        UseScript(c.script);
        player->Load(c.path);
        Frames(1);
        // Play after a failed Load must not revive the player or bring a second error, hence the
        // frames that follow.
        player->Play();
        Frames(60);
        EXPECT_EQ(reports.error, 1);
        EXPECT_EQ(reports.code, static_cast<int>(c.code));
        EXPECT_EQ(reports.end, 0);
        EXPECT_EQ(reports.ready, c.ready);
        EXPECT_EQ(player->GetState(), engine::VideoPlayer::State::Failed);
    }
}

TEST_F(VideoPlayerTest, WithoutAPlatformDecoderTheErrorPathIsTaken) {
    // Takes away the decoder that the backend has set up, leaving the player nothing to open the
    // file with.
    engine::VideoDecoders::SetFactory(nullptr);
    player->Load("v.mp4");
    Frames(2);
    EXPECT_EQ(reports.error, 1);
    EXPECT_EQ(reports.code, static_cast<int>(VideoError::NoDecoder));
}

TEST_F(VideoPlayerTest, StopEndsSilently) {
    UseScript(Plays(30.0, 30));
    player->Load("v.mp4");
    Frames(1);
    player->Play();
    Frames(10);
    player->Stop();
    // 2 s more, well past the natural end of this 1 s video, so a player that kept counting in
    // silence would report it here.
    Frames(120);
    EXPECT_EQ(reports.end + reports.error, 0);
    EXPECT_EQ(player->GetState(), engine::VideoPlayer::State::Stopped);
}

TEST_F(VideoPlayerTest, DecodesAFewFramesAtMostPerGameFrame) {
    int decodes = 0;
    Script script = Plays(30.0, 300);
    script.decodes = &decodes;
    UseScript(script);
    // Without this the stall could be cut down to a shorter frame time and the player would never
    // face the full backlog.
    world.SetMaxDeltaTime(0);
    player->Load("v.mp4");
    Frames(1);
    player->Play();
    backend.Fake().Advance(5.0);  // a long stall: 150 frames are due at once
    const int before = decodes;
    Frames(1);
    EXPECT_LE(decodes - before, 4);
    // The lower bound makes sure that the backlog does not bring playback to a halt.
    EXPECT_GE(decodes - before, 1);
}

// --- the headless decoder on real files ---

std::string BuiltVideo() { return std::string(BRX_BUILT_DATA_DIR) + "/Resources/video/zarel.mp4"; }

// Gives an empty string when the file can't be opened, because the iterators are then at the end
// from the start. The tests therefore check the size before they rely on the bytes.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HeadlessVideoFiles : public VideoPlayerTest {
protected:
    // Named after the running test, so that tests do not read each other's files.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                (std::string("brx_video_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string logo;

    void SetUp() override {
        // The base goes first: it makes the player and connects the reports.
        VideoPlayerTest::SetUp();
        std::filesystem::create_directories(dir / "video");
        engine::VideoPlayer::SetVideoFolder(dir.string());
        logo = ReadAll(BuiltVideo());
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // Load opens the file.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // Loads, plays and runs up to 10 s of frames.
    void Play(const std::string& name) {
        player->Load(name);
        Frames(1);
        player->Play();
        // Stops at the first end or error, so a broken file that never reports anything costs 600
        // frames and then fails the checks instead of hanging.
        for (int i = 0; i < 600 && reports.end + reports.error == 0; ++i) loop.RunFrame();
    }
};

TEST_F(HeadlessVideoFiles, TheLogoVideoTakesItsRealTime) {
    ASSERT_GT(logo.size(), 1000u) << "the content build makes " << BuiltVideo();
    Write("video/zarel.mp4", logo);
    player->Load("video/zarel.mp4");
    Frames(1);
    ASSERT_EQ(reports.ready, 1) << reports.code;
    // Size, rate and count come from the file itself here, with no script. 120 frames at 30 per
    // second give the 4 s, or 240 game frames, expected below.
    EXPECT_EQ(player->Info().width, 720);
    EXPECT_EQ(player->Info().height, 1280);
    EXPECT_DOUBLE_EQ(player->Info().frameRate, 30.0);
    EXPECT_EQ(player->Info().frameCount, 120);
    player->Play();
    const std::int64_t started = world.Times().frameCount;
    Frames(300);
    EXPECT_EQ(reports.end, 1);
    EXPECT_EQ(reports.error, 0);
    EXPECT_NEAR(static_cast<double>(reports.endFrame - started), 240.0, 1.0);
}

TEST_F(HeadlessVideoFiles, BrokenFilesTakeTheErrorPath) {
    // The cuts below need a real file: with fewer than 200 bytes, the subtraction for the last
    // case would wrap round and keep the whole content.
    ASSERT_GT(logo.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;  // empty name below: no file at all
        VideoError code;
    };
    // The error depends on how much is left: 32 bytes are too few to be taken for a video, while a
    // tenth of the file is recognised as one that has been cut short.
    const std::vector<Case> cases = {
        {"missing", "", VideoError::Missing},
        {"empty", std::string(), VideoError::NotAVideo},
        {"text", "These are the meeting notes, not a video.\n", VideoError::NotAVideo},
        {"a picture", ReadAll(std::string(BRX_BUILT_DATA_DIR) + "/Resources/ui/arrow_l.png"), VideoError::NotAVideo},
        {"header only", logo.substr(0, 32), VideoError::NotAVideo},
        {"cut at a tenth", logo.substr(0, logo.size() / 10), VideoError::Truncated},
        {"cut in half", logo.substr(0, logo.size() / 2), VideoError::Truncated},
        {"last bytes missing", logo.substr(0, logo.size() - 200), VideoError::Truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports = {};
        const std::string name = std::string("video/") + c.name + ".mp4";
        // The missing and the empty case carry the same bytes, so the name decides whether a file
        // is written at all.
        if (std::string(c.name) != "missing") Write(name, c.bytes);
        Play(name);
        EXPECT_EQ(reports.error, 1);
        EXPECT_EQ(reports.end, 0);
        EXPECT_EQ(reports.code, static_cast<int>(c.code));
    }
}

}  // namespace
