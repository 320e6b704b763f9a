// Cost of the logo video per frame of the game: the window's decoder (decode
// one 720 x 1280 frame, convert it into the streaming texture) and drawing it
// scaled on the software renderer at 540 x 960, and the headless decoder
// (one packet read). The game spends one of these per video frame, 30 a second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "platform/headless/HeadlessVideoDecoder.h"
#include "platform/sdl/SdlTextureStore.h"
#include "platform/sdl/SdlVideoDecoder.h"
#include "platform/sdl/SdlWindow.h"

using namespace engine;

namespace {

const std::string kVideo = std::string(BRX_BUILT_DATA_DIR) + "/Resources/video/zarel.mp4";

// Runs `each(decoder)` per video frame, opening the file again at its end.
template <class Decoder, class Make, class Each>
void PerFrame(benchmark::State& state, Make make, Each each) {
    if (!std::filesystem::exists(kVideo)) {
        state.SkipWithError("the content build makes the logo video");
        return;
    }
    std::unique_ptr<Decoder> decoder;
    VideoInfo info;
    VideoFailure failure;
    for (auto _ : state) {
        if (!decoder) {
            state.PauseTiming();
            decoder = make();
            if (!decoder->Open(kVideo, info, failure)) {
                state.SkipWithError("the video does not open");
                return;
            }
            state.ResumeTiming();
        }
        if (decoder->DecodeNext(failure) != VideoDecoder::Step::Frame) {
            state.PauseTiming();
            decoder.reset();
            state.ResumeTiming();
            continue;
        }
        each(*decoder);
    }
}

void BM_WindowDecodeShowAndDraw(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlWindowOptions options;
    options.software = true;
    auto window = SdlWindow::Open(options);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    auto& store = static_cast<SdlTextureStore&>(window->Renderer().Textures());
    PerFrame<SdlVideoDecoder>(
        state, [&] { return std::make_unique<SdlVideoDecoder>(store); },
        [&](SdlVideoDecoder& decoder) {
            decoder.ShowDecoded();
            DrawList list;
            list.AddQuad({}, QuadCommand::Rect(Affine2{}, 720, 1280, decoder.Output(), Color::White()));
            window->Renderer().Render(list);
        });
}
BENCHMARK(BM_WindowDecodeShowAndDraw)->Unit(benchmark::kMillisecond);

void BM_WindowDecodeAndShow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlWindowOptions options;
    options.software = true;
    auto window = SdlWindow::Open(options);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    auto& store = static_cast<SdlTextureStore&>(window->Renderer().Textures());
    PerFrame<SdlVideoDecoder>(
        state, [&] { return std::make_unique<SdlVideoDecoder>(store); },
        [](SdlVideoDecoder& decoder) { decoder.ShowDecoded(); });
}
BENCHMARK(BM_WindowDecodeAndShow)->Unit(benchmark::kMillisecond);

void BM_HeadlessPacket(benchmark::State& state) {
    PerFrame<HeadlessVideoDecoder>(
        state, [] { return std::make_unique<HeadlessVideoDecoder>(); }, [](HeadlessVideoDecoder&) {});
}
BENCHMARK(BM_HeadlessPacket)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
