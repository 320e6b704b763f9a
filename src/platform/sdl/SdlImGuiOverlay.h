#pragma once
// Dear ImGui over the window: it takes the mouse and keys it wants (a press
// on its window does not reach the game), and after the game's picture is
// drawn it runs the given immediate-mode drawing and paints it on top.
// Built only with the developer's console switch on.

#include <functional>
#include <memory>

namespace engine {

class SdlWindow;

class SdlImGuiOverlay {
public:
    // `draw` issues the ImGui calls of one frame. Null (logged) when ImGui cannot start.
    static std::unique_ptr<SdlImGuiOverlay> Attach(SdlWindow& window, std::function<void()> draw);
    ~SdlImGuiOverlay();
    SdlImGuiOverlay(const SdlImGuiOverlay&) = delete;
    SdlImGuiOverlay& operator=(const SdlImGuiOverlay&) = delete;

private:
    explicit SdlImGuiOverlay(SdlWindow& window) : mWindow(window) {}
    void NewFrame();
    void DrawAgain();

    SdlWindow& mWindow;
    std::function<void()> mDraw;
    bool mHasFrame = false;
};

}  // namespace engine
