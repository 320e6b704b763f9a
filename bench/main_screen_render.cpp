// Cost of one frame of the real main screen layout on the software renderer
// at 540 x 960, with the built pictures: the quiet screen, and a busy one
// (boosts running, the bird flying, floating numbers rising, boss overlays), and
// the quiet one during a background cross-fade (rooms that change the time of day),
// and the quiet one as a tap leaves it: a hand and the keyboard resting turned.
// The figure to keep: at most 2 ms of CPU per frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiContext.h"
#include "platform/sdl/SdlWindow.h"

using namespace engine;

namespace {

const char* const kBusy[] = {
    "Effect_power", "Effect_hurry", "Effect_wealth", "Obj_Bird", "obj_damage", "obj_money", "obj_Heavydamage",
    "Sprite_Mask", "Obj_Boss", "time", "Effect_boss", "Effect_ working",
};

SceneObject* Find(SceneObject& at, const std::string& name) {
    for (const auto& child : at.Children()) {
        if (child->Name() == name) return child.get();
        if (SceneObject* found = Find(*child, name)) return found;
    }
    return nullptr;
}

struct MainScreen {
    MainScreen(bool busy, bool fading, bool turned = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlWindowOptions options;
        options.width = 540;
        options.height = 960;
        options.software = true;
        window = SdlWindow::Open(options);
        if (!window) return;
        const std::string data = BRX_BUILT_DATA_DIR;
        sprites = std::make_unique<FolderSpriteSource>(data + "/Resources", window->Renderer().Textures());
        UiContext::SetRenderer(&window->Renderer());
        UiContext::SetSprites(sprites.get());
        world = std::make_unique<World>(&clock);
        const LayoutResult loaded = LayoutLoader::LoadFile(data + "/Resources/layouts/UI001_Main.json", *world);
        if (!loaded) {
            Log::Error(loaded.error);
            return;
        }
        root = loaded.root;
        if (busy)
            for (const char* name : kBusy)
                if (SceneObject* o = Find(*root, name)) o->SetActive(true);
        if (turned)
            for (const auto& [name, degrees] : {std::pair{"Sprite_PoHand_R", -22.62f}, std::pair{"Sprite_Table", -2.29f}})
                if (SceneObject* o = Find(*root, name)) o->SetLocalEulerAngles({0, 0, degrees});
        if (fading)
            if (SceneObject* o = Find(*root, "Texture_floor_1"))
                if (auto* texture = o->GetComponent<TextureWidget>()) {
                    texture->SetTexture(sprites->Find("BG_152").texture);
                    texture->SetAlpha(0.5f);
                }
        // Let the entrance animations settle and the particles fill up.
        for (int i = 0; i < 90; ++i) Frame();
    }
    ~MainScreen() {
        world.reset();
        UiContext::SetRenderer(nullptr);
        UiContext::SetSprites(nullptr);
    }
    bool Ready() const { return window && root; }

    void Frame() {
        clock.Advance(1.0 / 60.0);
        world->Step();
        list.Clear();
        UiCanvas::Collect(*world, list);
        window->Renderer().Render(list);
    }

    FakeClock clock;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FolderSpriteSource> sprites;
    std::unique_ptr<World> world;
    SceneObject* root = nullptr;
    DrawList list;
};

void Run(benchmark::State& state, bool busy, bool fading, bool turned = false) {
    MainScreen screen(busy, fading, turned);
    if (!screen.Ready()) {
        state.SkipWithError("no offscreen window or no built main screen layout");
        return;
    }
    for (auto _ : state) screen.Frame();
    state.counters["draws"] = static_cast<double>(screen.list.Size());
}

void BM_MainScreenQuiet(benchmark::State& state) { Run(state, false, false); }
BENCHMARK(BM_MainScreenQuiet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MainScreenBusy(benchmark::State& state) { Run(state, true, false); }
BENCHMARK(BM_MainScreenBusy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MainScreenCrossFade(benchmark::State& state) { Run(state, false, true); }
BENCHMARK(BM_MainScreenCrossFade)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MainScreenAfterTap(benchmark::State& state) { Run(state, false, false, true); }
BENCHMARK(BM_MainScreenAfterTap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
