// The window's video decoder on the built logo video, and the window's pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "SdlTestWindow.h"
#include "platform/sdl/SdlTextureStore.h"
#include "platform/sdl/SdlVideoDecoder.h"

using namespace engine;
using sdltest::Picture;
using sdltest::Pixel;

namespace {

using sdltest::LogoVideo;

class SdlVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenOffscreen();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(std::filesystem::exists(LogoVideo())) << "the content build makes the logo video";
    }
    SdlTextureStore& Store() { return static_cast<SdlTextureStore&>(window->Renderer().Textures()); }
    // Draws the video's texture over the whole canvas `times` frames running (scaled to the window);
    // returns the picture's path.
    std::string Draw(TextureHandle texture, const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            DrawList list;
            list.AddQuad({}, QuadCommand::Rect(Affine2{}, 720, 1280, texture, Color::White()));
            window->Renderer().Render(list);
        }
        const std::string path = sdltest::TempPath(name);
        EXPECT_TRUE(window->Renderer().SaveScreenshot(path));
        return path;
    }
    static int Differences(const Picture& a, const Picture& b) {
        int count = 0;
        for (int y = 0; y < a.Height(); y += 4)
            for (int x = 0; x < a.Width(); x += 4) {
                const Pixel p = a.At(x, y), q = b.At(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++count;
            }
        return count;
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlVideoTest, DecodesEveryFrameOntoItsTextureAndThePictureMoves) {
    SdlVideoDecoder decoder(Store());
    VideoInfo info;
    VideoFailure failure;
    ASSERT_TRUE(decoder.Open(LogoVideo(), info, failure)) << static_cast<int>(failure.code) << " " << failure.extra;
    EXPECT_EQ(info.width, 720);
    EXPECT_EQ(info.height, 1280);
    EXPECT_EQ(info.frameCount, 120);
    ASSERT_TRUE(decoder.Output());
    EXPECT_EQ(Store().Size(decoder.Output()), (TextureSize{720, 1280}));

    int frames = 0;
    std::vector<std::string> pictures;
    for (;;) {
        const auto step = decoder.DecodeNext(failure);
        if (step != VideoDecoder::Step::Frame) {
            EXPECT_EQ(step, VideoDecoder::Step::End);
            break;
        }
        ASSERT_TRUE(decoder.ShowDecoded());
        // Drawn several frames running, so the scaled copy of a steady picture is in use.
        if (frames == 0 || frames == 45 || frames == 110)
            pictures.push_back(Draw(decoder.Output(), "video" + std::to_string(frames) + ".png", 3));
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    ASSERT_EQ(pictures.size(), 3u);
    const Picture first(pictures[0]), middle(pictures[1]), late(pictures[2]);
    // The video is not a still: later frames show on the same texture.
    EXPECT_GT(Differences(first, middle), 200);
    EXPECT_GT(Differences(middle, late), 200);
    // The logo is drawn on its light wall, not left black.
    const Pixel corner = late.At(10, 10);
    EXPECT_GT(corner.r + corner.g + corner.b, 600);
}

TEST_F(SdlVideoTest, ACutFileFailsWhileDecoding) {
    std::ifstream in(LogoVideo(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string cut = sdltest::TempPath("cut.mp4");
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);

    SdlVideoDecoder decoder(Store());
    VideoInfo info;
    VideoFailure failure;
    ASSERT_TRUE(decoder.Open(cut, info, failure));  // the header is whole
    VideoDecoder::Step step = VideoDecoder::Step::Frame;
    int frames = 0;
    while ((step = decoder.DecodeNext(failure)) == VideoDecoder::Step::Frame) ++frames;
    EXPECT_EQ(step, VideoDecoder::Step::Error);
    EXPECT_EQ(failure.code, VideoError::Truncated);
    EXPECT_LT(frames, 120);
}

TEST_F(SdlVideoTest, ReleasingTheDecoderFreesItsTexture) {
    const std::size_t before = Store().Count();
    {
        SdlVideoDecoder decoder(Store());
        VideoInfo info;
        VideoFailure failure;
        ASSERT_TRUE(decoder.Open(LogoVideo(), info, failure));
        EXPECT_EQ(Store().Count(), before + 1);
    }
    EXPECT_EQ(Store().Count(), before);
}

// --- pause ---

SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST_F(SdlVideoTest, TheAppPausesWhileAnyReasonHoldsAndResumesWhenNoneDoes) {
    struct Step {
        SDL_Event event;
        std::vector<InputKind> expected;
    };
    const std::vector<Step> steps = {
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {InputKind::Pause}},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {}},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), {}},  // still without focus
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {InputKind::Resume}},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {AppEvent(SDL_APP_WILLENTERBACKGROUND), {InputKind::Pause}},
        {AppEvent(SDL_APP_DIDENTERFOREGROUND), {InputKind::Resume}},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {InputKind::Pause}},
        {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), {InputKind::Resume}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::vector<InputEvent> out;
        window->Translate(steps[i].event, out);
        std::vector<InputKind> kinds;
        for (const auto& e : out) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, steps[i].expected) << "step " << i;
    }
}

TEST_F(SdlVideoTest, KeysReportTheirRelease) {
    std::vector<InputEvent> out;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        for (SDL_Keycode key : {SDLK_KP_1, SDLK_ESCAPE}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            window->Translate(e, out);
        }
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, InputKind::DebugKey);
    EXPECT_EQ(out[1].kind, InputKind::BackKey);
    EXPECT_EQ(out[2].kind, InputKind::DebugKeyUp);
    EXPECT_EQ(out[3].kind, InputKind::BackKeyUp);
}

}  // namespace
