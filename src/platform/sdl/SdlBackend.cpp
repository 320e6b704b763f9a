/*
 * Drives the game in an SDL window. Create opens the window first, because the renderer, sprite
 * textures and video factory depend on it, and registers them in global hooks that the destructor
 * takes back before the window goes. In a frame, Render fills mList from the world and Present
 * draws that list, so Render must come first.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <vector>

#include "engine/InputQueue.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiContext.h"
#include "engine/video/VideoDecoder.h"
#include "platform/sdl/SdlVideoDecoder.h"
#ifdef BRX_DEBUG_GUI
#include "platform/sdl/SdlImGuiOverlay.h"
#endif

namespace engine {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->mOptions = options;
    backend->mWindow = SdlWindow::Open(options.window);
    if (!backend->mWindow) return nullptr;
    UiContext::SetRenderer(&backend->mWindow->Renderer());
    if (!options.spriteFolder.empty()) {
        backend->mFolderSprites =
            std::make_unique<FolderSpriteSource>(options.spriteFolder, backend->mWindow->Renderer().Textures());
        UiContext::SetSprites(backend->mFolderSprites.get());
    }
    backend->mList.clearColor = Color::FromBytes(0xE9, 0xE4, 0xD8);
    // The factory keeps a bare pointer to the window's texture store, so it must be unregistered
    // before the window is destroyed.
    SdlTextureStore* store = &backend->mWindow->Renderer().Store();
    VideoDecoders::SetFactory([store] { return std::make_unique<SdlVideoDecoder>(*store); });
#ifdef BRX_DEBUG_GUI
    if (options.immediateGui) backend->mOverlay = SdlImGuiOverlay::Attach(*backend->mWindow, options.immediateGui);
#endif
    return backend;
}

SdlBackend::~SdlBackend() {
#ifdef BRX_DEBUG_GUI
    mOverlay.reset();  // its hooks live in the window
#endif
    VideoDecoders::SetFactory(nullptr);  // its decoders draw into this window's textures
    // Widgets must not reach a renderer that is gone.
    if (UiContext::GetRenderer() == &mWindow->Renderer()) UiContext::SetRenderer(nullptr);
    // Cleared only while it is still our own source; one set later through UseSprites stays in
    // place.
    if (mFolderSprites && UiContext::Sprites() == mFolderSprites.get()) UiContext::SetSprites(nullptr);
    mFolderSprites.reset();  // releases its textures before the window goes
}

void SdlBackend::UseSprites(SpriteSource* sprites) { UiContext::SetSprites(sprites); }

Clock& SdlBackend::GetClock() {
    if (mOptions.fixedStep) return mFixedClock;
    return mSystemClock;
}

void SdlBackend::PollInput(InputQueue& queue) {
    std::vector<InputEvent> events;
    mWindow->Poll(events);
    for (const auto& e : events) queue.Push(e);
}

void SdlBackend::Render(World& world) {
    mList.Clear();
    UiCanvas::Collect(world, mList);
}

void SdlBackend::Present() {
    mWindow->Renderer().Render(mList);
    ++mFrames;
    // mFrames was just raised, so the first picture is frame 1, and the default of -1 never
    // matches.
    if (!mOptions.screenshotPath.empty() && mFrames == mOptions.screenshotFrame)
        mScreenshotWritten = mWindow->Renderer().SaveScreenshot(mOptions.screenshotPath);
}

void SdlBackend::WaitForNextFrame() {
    if (mOptions.fixedStep) {
        // Moves time by exactly one step without sleeping, so fixed-step runs do not depend on the
        // machine's speed.
        mFixedClock.Advance(kFrameSeconds);
        return;
    }
    const double now = mSystemClock.RealSeconds();
    if (mNextFrameAt <= 0.0 || now > mNextFrameAt + 0.25) mNextFrameAt = now;  // first frame or a long stall
    // Adds to the last deadline, not to now, so small delays do not pile up: with a deadline of
    // 10.000 and now at 10.005, the next is 10.0167 and the wait about 11.7 ms. SDL_Delay takes
    // whole milliseconds, so it gets 11.
    mNextFrameAt += kFrameSeconds;
    const double wait = mNextFrameAt - now;
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

}  // namespace engine
