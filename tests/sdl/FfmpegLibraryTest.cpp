// FFmpeg's libraries are loaded while a video is open and let go after the
// last one closes; when they cannot be loaded, videos fail as unplayable.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <filesystem>

#include "SdlTestWindow.h"
#include "engine/Log.h"
#include "platform/headless/FfmpegLibrary.h"
#include "platform/headless/HeadlessVideoDecoder.h"
#include "platform/sdl/SdlTextureStore.h"
#include "platform/sdl/SdlVideoDecoder.h"

using namespace engine;

namespace {

using sdltest::LogoVideo;

// Whether the process still maps the library `name` (without loading it).
bool Mapped(const std::string& name) {
    // RTLD_NOLOAD gives a handle only for a library that is already mapped, but that handle counts
    // as one more reference. Without the dlclose the question itself would keep the library in the
    // process, and the checks after the last close would fail.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

class FfmpegLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenOffscreen();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(std::filesystem::exists(LogoVideo())) << "the content build makes the logo video";
        // The counts belong to the whole process, so a decoder left open by an earlier test would
        // spoil each comparison made here.
        ASSERT_EQ(FfmpegLibrary::Users(), 0);
        ASSERT_FALSE(FfmpegLibrary::Loaded());
    }
    // An empty list brings back the usual names. Doing it here covers a test that stops early
    // while false names are set.
    void TearDown() override { FfmpegLibrary::SetNamesForTest({}); }
    // The cast is not checked at run time; it holds because the window from OpenOffscreen is an
    // SdlWindow with its own texture store.
    SdlTextureStore& Store() { return static_cast<SdlTextureStore&>(window->Renderer().Textures()); }
    // Decodes and shows every frame; the count of frames shown.
    static int PlayThrough(VideoDecoder& decoder) {
        VideoFailure failure;
        int frames = 0;
        // The end of the video and an error both stop the loop, so callers tell a full run from a
        // broken one by the count, 120 for the logo video.
        while (decoder.DecodeNext(failure) == VideoDecoder::Step::Frame) {
            if (!decoder.ShowDecoded()) break;
            ++frames;
        }
        return frames;
    }
    // Decoders are locals of the tests and so go before this window, whose texture store they were
    // given.
    std::unique_ptr<SdlWindow> window;
};

TEST_F(FfmpegLibraryTest, AVideoLoadsTheLibrariesWhileOpenAndTheLastCloseUnloadsThem) {
    const std::vector<std::string> names = FfmpegLibrary::Names();
    ASSERT_EQ(names.size(), 4u);
    for (const auto& name : names) EXPECT_FALSE(Mapped(name)) << name << " is linked into the program";
    // Loads is a running total, so the tests compare differences and do not depend on what ran
    // before.
    const int loads = FfmpegLibrary::Loads();
    {
        // The inner block ends the decoder's life, and its destructor is the close whose effect is
        // checked afterwards.
        SdlVideoDecoder decoder(Store());
        EXPECT_FALSE(FfmpegLibrary::Loaded()) << "a decoder not yet opened loads nothing";
        VideoInfo info;
        VideoFailure failure;
        ASSERT_TRUE(decoder.Open(LogoVideo(), info, failure)) << static_cast<int>(failure.code) << " " << failure.extra;
        EXPECT_TRUE(FfmpegLibrary::Loaded());
        // Only more than zero is asked for, since one open video may count as several users.
        EXPECT_GT(FfmpegLibrary::Users(), 0);
        for (const auto& name : names) EXPECT_TRUE(Mapped(name)) << name;
        EXPECT_EQ(PlayThrough(decoder), 120);
    }
    EXPECT_EQ(FfmpegLibrary::Users(), 0);
    EXPECT_FALSE(FfmpegLibrary::Loaded());
    EXPECT_EQ(FfmpegLibrary::Loads(), loads + 1);
    for (const auto& name : names) EXPECT_FALSE(Mapped(name)) << name << " stays mapped after the last close";
}

TEST_F(FfmpegLibraryTest, TwoVideosOpenAtOnceShareOneLoad) {
    const int loads = FfmpegLibrary::Loads();
    auto windowVideo = std::make_unique<SdlVideoDecoder>(Store());
    auto headlessVideo = std::make_unique<HeadlessVideoDecoder>();
    VideoInfo info;
    VideoFailure failure;
    ASSERT_TRUE(windowVideo->Open(LogoVideo(), info, failure));
    // Measured instead of taken as 1; after the first decoder goes, the count has to come back to
    // this same number.
    const int oneUser = FfmpegLibrary::Users();
    ASSERT_TRUE(headlessVideo->Open(LogoVideo(), info, failure));
    EXPECT_GT(FfmpegLibrary::Users(), oneUser);
    EXPECT_EQ(FfmpegLibrary::Loads(), loads + 1);

    // The first one to go leaves the libraries to the other, which plays on.
    windowVideo.reset();
    EXPECT_TRUE(FfmpegLibrary::Loaded());
    EXPECT_EQ(FfmpegLibrary::Users(), oneUser);
    EXPECT_EQ(PlayThrough(*headlessVideo), 120);
    headlessVideo.reset();
    EXPECT_FALSE(FfmpegLibrary::Loaded());

    // A later video loads them afresh.
    SdlVideoDecoder again(Store());
    ASSERT_TRUE(again.Open(LogoVideo(), info, failure));
    // From a start of n, the two overlapping videos made it n + 1 together, and opening after the
    // full release makes it n + 2.
    EXPECT_EQ(FfmpegLibrary::Loads(), loads + 2);
    EXPECT_EQ(PlayThrough(again), 120);
}

TEST_F(FfmpegLibraryTest, MissingLibrariesOrFunctionsFailTheOpenAsNoDecoderLoggedOnce) {
    const std::vector<std::string> usual = FfmpegLibrary::Names();
    struct Case {
        const char* name;
        // Slots index the list from Names(). The first case names a file that cannot be loaded;
        // the second puts the library of slot 0 into slot 2, so loading works but looking up the
        // functions does not.
        int slot;             // which library's name is replaced
        std::string library;  // by this one
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"a missing library", 1, "libavcodec.so.0-not-installed", "libavcodec.so.0-not-installed does not load"},
        {"a library without the functions", 2, usual[0], "functions missing: " + usual[0] + ":av_find_input_format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names = usual;
        names[c.slot] = c.library;
        FfmpegLibrary::SetNamesForTest(names);
        const int loads = FfmpegLibrary::Loads();
        // Made anew for each case, so the single error is counted per case: setting other names
        // allows one new try and one new report.
        LogCapture log;
        for (int attempt = 0; attempt < 3; ++attempt) {
            SdlVideoDecoder windowVideo(Store());
            HeadlessVideoDecoder headlessVideo;
            // The casts give both pointers one type, which the braced list needs.
            for (VideoDecoder* decoder : {static_cast<VideoDecoder*>(&windowVideo), static_cast<VideoDecoder*>(&headlessVideo)}) {
                VideoInfo info;
                VideoFailure failure;
                EXPECT_FALSE(decoder->Open(LogoVideo(), info, failure));
                EXPECT_EQ(failure.code, VideoError::NoDecoder);
                // A decoder whose open failed must still answer a decode call, with an error.
                EXPECT_EQ(decoder->DecodeNext(failure), VideoDecoder::Step::Error);
            }
        }
        // Reported once, not tried again for every video.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Only a load that succeeds is counted, so the total has not moved.
        EXPECT_EQ(FfmpegLibrary::Loads(), loads);
        EXPECT_FALSE(FfmpegLibrary::Loaded());
        EXPECT_EQ(FfmpegLibrary::Users(), 0);
    }
    // Named rightly again, videos play.
    FfmpegLibrary::SetNamesForTest({});
    SdlVideoDecoder decoder(Store());
    VideoInfo info;
    VideoFailure failure;
    ASSERT_TRUE(decoder.Open(LogoVideo(), info, failure));
    EXPECT_EQ(PlayThrough(decoder), 120);
}

}  // namespace
