/*
 * Hooks Dear ImGui into the window's events and the renderer's overlay step. Attach starts the
 * context and both backends, then registers the callbacks; NewFrame builds and paints the GUI over
 * the game's picture, and DrawAgain repaints that same result. ImGui's context is global, so the
 * destructor has to take the callbacks, backends and context down again.
 */
#include "platform/sdl/SdlImGuiOverlay.h"

#ifdef BRX_DEBUG_GUI

#include <SDL.h>
#include <imgui.h>

#include "backends/imgui_impl_sdl.h"
#include "backends/imgui_impl_sdlrenderer.h"
#include "engine/Log.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {

namespace {
bool IsMouseEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}
bool IsKeyEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }
}  // namespace

std::unique_ptr<SdlImGuiOverlay> SdlImGuiOverlay::Attach(SdlWindow& window, std::function<void()> draw) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window.Native()) || !ImGui_ImplSDLRenderer_Init(window.NativeRenderer())) {
        Log::Error("The debug console cannot start its GUI");
        ImGui::DestroyContext();
        return nullptr;
    }
    std::unique_ptr<SdlImGuiOverlay> overlay(new SdlImGuiOverlay(window));
    overlay->mDraw = std::move(draw);
    SdlImGuiOverlay* self = overlay.get();
    // ImGui gets each event even when the game will not; true holds it back from the game. Finger
    // events count as mouse input.
    window.SetEventFilter([](const SDL_Event& e) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        const ImGuiIO& io = ImGui::GetIO();
        return (io.WantCaptureMouse && IsMouseEvent(e.type)) || (io.WantCaptureKeyboard && IsKeyEvent(e.type));
    });
    window.Renderer().SetOverlay([self] { self->NewFrame(); }, [self] { self->DrawAgain(); });
    return overlay;
}

SdlImGuiOverlay::~SdlImGuiOverlay() {
    // The callbacks go first: the renderer's hold a raw pointer to this object, and the event
    // filter uses the ImGui context destroyed below.
    mWindow.SetEventFilter(nullptr);
    mWindow.Renderer().SetOverlay(nullptr, nullptr);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void SdlImGuiOverlay::NewFrame() {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (mDraw) mDraw();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    mHasFrame = true;
}

void SdlImGuiOverlay::DrawAgain() {
    // The draw data stays valid until the next ImGui::NewFrame, so mDraw need not run twice.
    if (mHasFrame) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine

#endif  // BRX_DEBUG_GUI
