/*
 * Opens the SDL window with its renderer and turns SDL events into the engine's input events. Poll
 * empties the SDL queue, offers each event to the optional filter and passes the rest to
 * Translate. Mouse and finger positions are converted to canvas coordinates, and each finger keeps
 * a small slot number from touch to release. Window and app state changes meet in SetPauseReason,
 * which reports only the changes between running and paused.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options) {
    // Touches stay touches and the mouse stays the mouse: no synthetic doubles.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Cannot start the video system: ", SDL_GetError());
        return nullptr;
    }
    // Missing PNG or font support is logged but does not stop the window from opening.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warning("PNG support missing: ", IMG_GetError());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error("Cannot start the font renderer: ", TTF_GetError());

    // From here on an early return runs the destructor, which tests each pointer and undoes
    // SDL_InitSubSystem. The failure above returns before the object exists, so a failed start is
    // not undone.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const int w = options.width > 0 ? options.width : 540;
    const int h = options.height > 0 ? options.height : 960;
    window->mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->mWindow == nullptr) {
        Log::Error("Cannot open the window: ", SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Only the exact value "1" forces software drawing; an unset variable gives null, which is
    // tested before strcmp.
    const char* forced = std::getenv("BRX_SOFTWARE_RENDERER");
    bool software = options.software || (driver && std::strcmp(driver, "offscreen") == 0) ||
                    (forced && std::strcmp(forced, "1") == 0);
    if (!software) {
        window->mSdlRenderer = SDL_CreateRenderer(window->mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // A machine without a usable accelerated renderer is not an error yet: the flag sends it
        // through the software branch below.
        if (window->mSdlRenderer == nullptr) {
            Log::Warning("No accelerated renderer (", SDL_GetError(), "); drawing in software");
            software = true;
        }
    }
    if (software) {
        // Present the software picture straight from the window surface, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window->mSdlRenderer = SDL_CreateRenderer(window->mWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (window->mSdlRenderer == nullptr) {
        Log::Error("Cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    window->mSoftware = software;
    // SDL applies this hint when a texture is created, so it must be set before SdlRenderer can
    // make any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window->mRenderer = std::make_unique<SdlRenderer>(window->mSdlRenderer);
    return window;
}

// Goes from the inside out: textures, then the SDL renderer that owns them, then the window it
// draws to, then the subsystems.
SdlWindow::~SdlWindow() {
    mRenderer.reset();  // its textures belong to the SDL renderer
    if (mSdlRenderer) SDL_DestroyRenderer(mSdlRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Scales window points to output pixels before the viewport maps them. In a 540 x 960 window with
// a 1080 x 1920 output, a click at (100, 200) becomes (200, 400) first. A window side of zero uses
// a ratio of 1 to avoid dividing by zero.
Point2 SdlWindow::WindowToCanvas(float windowX, float windowY) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    SDL_GetRendererOutputSize(mSdlRenderer, &ow, &oh);
    // High-DPI: the renderer may have more pixels than the window has points.
    const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(oh) / wh : 1.0f;
    return CanvasViewport::Fit(ow, oh).WindowToCanvas({windowX * sx, windowY * sy});
}

// Gives a finger the lowest free slot, starting at 1 because the mouse uses 0. With slots 1 and 2
// held, lifting the first finger makes 1 free for the next touch. Without `create`, an unknown
// finger gives -1.
int SdlWindow::TouchSlot(SDL_FingerID finger, bool create) {
    if (const auto it = mTouches.find(finger); it != mTouches.end()) return it->second;
    if (!create) return -1;
    int slot = 1;
    // The map is not searched in slot order, so each step up starts the scan again. If it lists 2
    // before 1, slot 1 is taken, then 2 is taken, and 3 passes a full scan.
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [id, s] : mTouches)
            if (s == slot) { taken = true; ++slot; break; }
    }
    mTouches[finger] = slot;
    return slot;
}

namespace {
// The desktop's play keys; Quit stands for "none of them". The mouse wheel has
// no meaning in the game and is not passed on.
InputKind DesktopKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE: return InputKind::SpaceKey;
    case SDLK_1: return InputKind::Digit1Key;
    case SDLK_2: return InputKind::Digit2Key;
    case SDLK_3: return InputKind::Digit3Key;
    case SDLK_4: return InputKind::Digit4Key;
    case SDLK_F5: return InputKind::ReloadKey;
    default: return InputKind::Quit;
    }
}
}  // namespace

void SdlWindow::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_QUIT:
        out.push_back(InputEvent::Key(InputKind::Quit));
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding a key sends a single press.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            out.push_back(InputEvent::Key(InputKind::BackKey));
        if (e.key.keysym.sym == SDLK_KP_1) out.push_back(InputEvent::Key(InputKind::DebugKey));
        // These keys send only a press; SDL_KEYUP below reports just the back and debug keys.
        if (const InputKind desk = DesktopKey(e.key.keysym.sym); desk != InputKind::Quit)
            out.push_back(InputEvent::Key(desk));
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            out.push_back(InputEvent::Key(InputKind::BackKeyUp));
        if (e.key.keysym.sym == SDLK_KP_1) out.push_back(InputEvent::Key(InputKind::DebugKeyUp));
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: SetPauseReason(kMinimised, true, out); break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so either event clears the reason.
        case SDL_WINDOWEVENT_MAXIMIZED: SetPauseReason(kMinimised, false, out); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPauseReason(kUnfocused, true, out); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPauseReason(kUnfocused, false, out); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPauseReason(kBackground, true, out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPauseReason(kBackground, false, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Mouse events made from touches are skipped, as the finger events already report them;
        // otherwise one tap would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const Point2 p = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(p, 0) : InputEvent::PointerUp(p, 0));
        break;
    }
    case SDL_MOUSEMOTION: {
        // Movement is passed on whether or not a button is held.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back(InputEvent::PointerMove(
            WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window from 0 to 1, so they are multiplied by the
        // output size and need no high-DPI ratio: 0.5 on a 1080 pixel wide output is 540.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(mSdlRenderer, &ow, &oh);
        const Point2 p = CanvasViewport::Fit(ow, oh).WindowToCanvas({e.tfinger.x * ow, e.tfinger.y * oh});
        // Only a touch-down may claim a slot. Movement or release of a finger whose start was not
        // seen gets -1 and is ignored.
        const int slot = TouchSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        if (e.type == SDL_FINGERDOWN) out.push_back(InputEvent::PointerDown(p, slot));
        else if (e.type == SDL_FINGERMOTION) out.push_back(InputEvent::PointerMove(p, slot));
        else {
            out.push_back(InputEvent::PointerUp(p, slot));
            // Frees the slot after the release was reported with it, so the next finger can take
            // it.
            mTouches.erase(e.tfinger.fingerId);
        }
        break;
    }
    default:
        break;
    }
}

// Each reason is one bit, and an event is sent only when the set becomes empty or stops being
// empty. Minimising and then losing focus sends one Pause; restoring leaves the focus bit set and
// sends nothing; regaining focus sends Resume.
void SdlWindow::SetPauseReason(unsigned reason, bool on, std::vector<InputEvent>& out) {
    const bool wasPaused = mPauseReasons != 0;
    mPauseReasons = on ? (mPauseReasons | reason) : (mPauseReasons & ~reason);
    const bool paused = mPauseReasons != 0;
    if (paused != wasPaused) out.push_back(InputEvent::Key(paused ? InputKind::Pause : InputKind::Resume));
}

// Appends to `out` without clearing it. A filter that returns true has consumed the event, which
// then does not reach Translate.
void SdlWindow::Poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!mEventFilter || !mEventFilter(e)) Translate(e, out);
}

}  // namespace engine
