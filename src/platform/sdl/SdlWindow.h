#pragma once
// The game window: a resizable portrait window whose renderer letterboxes the
// canvas, and the translation of SDL events into canvas pointer events and keys.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "platform/sdl/SdlRenderer.h"

namespace engine {

struct SdlWindowOptions {
    std::string title = "Brindlex";
    int width = 540;
    int height = 960;
    // Software rendering is used anyway under the offscreen video driver.
    bool software = false;
};


class SdlWindow {
public:
    // Null (and logged) if SDL or the window cannot start.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& Renderer() { return *mRenderer; }
    SDL_Window* Native() const { return mWindow; }
    SDL_Renderer* NativeRenderer() const { return mSdlRenderer; }
    // Sees every SDL event first; an event it returns true for goes no further
    // (an overlay GUI under the pointer). Null: none.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { mEventFilter = std::move(filter); }
    bool IsSoftware() const { return mSoftware; }

    // Drains SDL's queue into `out` (appending).
    void Poll(std::vector<InputEvent>& out);
    // Handles one SDL event; public so tests can feed synthetic events.
    // The app is paused while any of these holds: minimised, without focus,
    // in the background (phones); one Pause when the first starts, one Resume
    // when the last ends.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    SdlWindow() = default;
    Point2 WindowToCanvas(float windowX, float windowY) const;
    int TouchSlot(SDL_FingerID finger, bool create);
    void SetPauseReason(unsigned reason, bool on, std::vector<InputEvent>& out);

    static constexpr unsigned kMinimised = 1, kUnfocused = 2, kBackground = 4;

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mSdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mRenderer;
    bool mSoftware = false;
    std::map<SDL_FingerID, int> mTouches;
    unsigned mPauseReasons = 0;
    std::function<bool(const SDL_Event&)> mEventFilter;
};

}  // namespace engine
