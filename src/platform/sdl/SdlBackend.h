#pragma once
// The window backend: SDL events in, the scene's widgets drawn on the
// letterboxed canvas, frames paced to 60 Hz. With a fixed step (screenshot
// runs) the world reads a fake clock moved 1/60 s per frame, so a picture
// after N frames always shows the same moment.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/render/DrawList.h"
#include "engine/ui/SpriteSource.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {

struct SdlBackendOptions {
    SdlWindowOptions window;
    std::string spriteFolder;     // indexed for sprites by name (empty: none)
    bool fixedStep = false;
    std::string screenshotPath;   // written after frame `screenshotFrame`
    std::int64_t screenshotFrame = -1;
    // Immediate-mode GUI calls drawn over every frame (builds with the ImGui
    // overlay, BRX_DEBUG_GUI; ignored in others).
    std::function<void()> immediateGui;
};

class SdlImGuiOverlay;

class SdlBackend final : public Backend {
public:
    // Null (logged) when no window can be opened.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options);
    ~SdlBackend() override;

    Clock& GetClock() override;
    void PollInput(InputQueue& queue) override;
    void Render(World& world) override;
    void Present() override;
    void WaitForNextFrame() override;

    SdlRenderer& GetRenderer() { return mWindow->Renderer(); }
    SdlWindow& Window() { return *mWindow; }
    // Replaces the sprite source widgets use (not owned).
    void UseSprites(SpriteSource* sprites);
    std::int64_t FramesPresented() const { return mFrames; }
    bool ScreenshotWritten() const { return mScreenshotWritten; }

private:
    SdlBackend() = default;

    SdlBackendOptions mOptions;
    std::unique_ptr<SdlWindow> mWindow;
#ifdef BRX_DEBUG_GUI
    std::unique_ptr<SdlImGuiOverlay> mOverlay;
#endif
    std::unique_ptr<FolderSpriteSource> mFolderSprites;
    SystemClock mSystemClock;
    FakeClock mFixedClock;
    DrawList mList;
    std::int64_t mFrames = 0;
    bool mScreenshotWritten = false;
    double mNextFrameAt = 0.0;
};

}  // namespace engine
