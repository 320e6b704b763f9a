// Cost of one UI frame on the software renderer at 540 x 960: a screen of
// about 300 widgets (background, panels, buttons, icons, dots) and 20 labels
// in the four scripts, drawn through the same path the window uses.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiContext.h"
#include "platform/sdl/SdlWindow.h"

using namespace engine;

namespace {

// Flat rounded pictures made in memory, so the figure does not depend on the content build.
class MadeSprites : public SpriteSource {
public:
    // Build asks for these pictures by the same strings. A name that was not made here is no
    // error: Find answers it with a default SpriteFrame.
    explicit MadeSprites(TextureStore& store) {
        Make(store, "bg", 720, 1280, 0xE9, 0xE4, 0xD8, false);  // backgrounds are opaque
        Make(store, "panel", 600, 300, 0xFF, 0xF6, 0xE0);
        Make(store, "button", 200, 80, 0x46, 0xB3, 0x7B);
        Make(store, "icon", 64, 64, 0x4A, 0x90, 0xD9);
        Make(store, "dot", 24, 24, 0xF5, 0xC1, 0x42);
    }
    SpriteFrame Find(const std::string& name) override {
        for (const auto& [n, f] : mFrames)
            if (n == name) return f;
        return {};
    }

private:
    void Make(TextureStore& store, const std::string& name, int w, int h, int r, int g, int b, bool rounded = true) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        // The corner radius is a fifth of the shorter side, so the 200 x 80 button gets 16. With
        // rounded false it is 0, dx and dy come out 0 for every pixel, and the whole rectangle
        // counts as inside.
        const int radius = rounded ? std::min(w, h) / 5 : 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // dx and dy tell how far the pixel lies outside the box spanned by the four corner
                // centres. On the button, pixel (0, 40) gives 16 and 0, and 256 <= 256 keeps it;
                // pixel (0, 0) gives 16 and 16, and 512 cuts it away.
                const int dx = std::max({radius - x, x - (w - 1 - radius), 0});
                const int dy = std::max({radius - y, y - (h - 1 - radius), 0});
                const bool inside = dx * dx + dy * dy <= radius * radius;
                // The dark border is three pixels wide and measured from the picture's bounds, not
                // from the curve, so it follows the straight sides. The opaque background gets one
                // too.
                const bool edge = inside && (x < 3 || y < 3 || x >= w - 3 || y >= h - 3);
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<std::uint8_t>(edge ? 0x2B : r);
                p[1] = static_cast<std::uint8_t>(edge ? 0x2A : g);
                p[2] = static_cast<std::uint8_t>(edge ? 0x33 : b);
                p[3] = inside ? 255 : 0;
            }
        SpriteFrame f;
        f.texture = store.Create(w, h, px.data());
        f.size = store.Size(f.texture);
        mFrames.emplace_back(name, f);
    }
    std::vector<std::pair<std::string, SpriteFrame>> mFrames;
};

// The scene and window shared by all benchmarks here. Member order matters: destruction runs
// backwards, so the sprites go before the window whose texture store they were made in, and the
// clock outlives the world that points to it.
struct Screen {
    Screen() {
        // The last argument 0 keeps a driver already chosen in the environment. This must come
        // before Open, or SDL would start its video without it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlWindowOptions options;
        options.width = 540;
        options.height = 960;
        options.software = true;
        window = SdlWindow::Open(options);
        // After a failed open, sprites and world stay null and labels stays empty, so a benchmark
        // has to test window before it touches anything else.
        if (!window) return;
        sprites = std::make_unique<MadeSprites>(window->Renderer().Textures());
        UiContext::SetRenderer(&window->Renderer());
        UiContext::SetSprites(sprites.get());
        world = std::make_unique<World>(&clock);
        Build();
    }
    ~Screen() {
        // The world goes first, while the renderer and sprites set in UiContext still exist. The
        // two context pointers are then cleared before the members they point to are destroyed.
        world.reset();
        UiContext::SetRenderer(nullptr);
        UiContext::SetSprites(nullptr);
    }

    Sprite* Add(SceneObject* parent, const char* sprite, float x, float y, int depth) {
        SceneObject* o = parent->CreateChild(sprite);
        o->SetLocalPosition({x, y, 0});
        auto* s = o->AddComponent<Sprite>();
        s->SetSpriteName(sprite);
        s->SetDepth(depth);
        // Counts sprites only: 1 + 4 + 40 + 200 + 55 = 300. Labels are reported from their own
        // vector.
        ++widgets;
        return s;
    }

    void Build() {
        SceneObject* root = world->CreateObject("UI");
        root->AddComponent<Panel>();
        Add(root, "bg", 0, 0, 0);
        for (int i = 0; i < 4; ++i) Add(root, "panel", 0, 450.0f - i * 300.0f, 1);
        // The remainder picks the column and the quotient the row: button 39 lands in column 0,
        // row 13, at x -240 and y -584. Icons and dots are laid out the same way.
        for (int i = 0; i < 40; ++i) Add(root, "button", -240.0f + (i % 3) * 240.0f, 560.0f - (i / 3) * 88.0f, 2);
        for (int i = 0; i < 200; ++i) Add(root, "icon", -320.0f + (i % 10) * 71.0f, 600.0f - (i / 10) * 62.0f, 3);
        for (int i = 0; i < 55; ++i) Add(root, "dot", -330.0f + (i % 11) * 66.0f, -400.0f - (i / 11) * 40.0f, 4);
        const char* texts[] = {"繁體中文 第 12 關", "简体中文 金币 1,234", "日本語 ボス出現！", "English Stage 12",
                               "[f5c142]x 1,250,000[-] coins"};
        // Runs parallel to texts, so both arrays need the same length and order. The array may
        // share its name with the namespace because lookup before :: ignores variables.
        const char* fonts[] = {fonts::kTraditionalChinese, fonts::kSimplifiedChinese, fonts::kJapanese,
                               fonts::kTraditionalChinese, fonts::kTraditionalChinese};
        for (int i = 0; i < 20; ++i) {
            SceneObject* o = root->CreateChild("Label");
            o->SetLocalPosition({i % 2 ? 170.0f : -170.0f, 600.0f - i * 60.0f, 0});
            auto* l = o->AddComponent<Label>();
            l->SetText(texts[i % 5]);
            l->SetFont(fonts[i % 5]);
            l->SetFontSize(28);
            l->SetColor(Color::Black());
            l->SetDepth(5);
            labels.push_back(l);
        }
    }

    // The world is not stepped, so the figure covers collecting and painting only. The list keeps
    // its commands afterwards, which BM_UiFrame reads for its draws counter.
    void Frame() {
        list.Clear();
        UiCanvas::Collect(*world, list);
        window->Renderer().Render(list);
    }

    FakeClock clock;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<MadeSprites> sprites;
    std::unique_ptr<World> world;
    std::vector<Label*> labels;
    DrawList list;
    int widgets = 0;
};

Screen& TheScreen() {
    // Built on the first call and kept until the program exits, so repeated runs of a benchmark do
    // not pay for the set-up. A failed window is not tried again either.
    static Screen screen;
    return screen;
}

void BM_UiFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    if (!s.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    s.Frame();  // text pictures are made once
    for (auto _ : state) s.Frame();
    state.counters["widgets"] = s.widgets;
    state.counters["labels"] = static_cast<double>(s.labels.size());
    state.counters["draws"] = static_cast<double>(s.list.Size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond);

// The same with one label changing every frame (a running coin counter).
void BM_UiFrameCountingLabel(benchmark::State& state) {
    Screen& s = TheScreen();
    if (!s.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    long long coins = 0;
    for (auto _ : state) {
        // Label 4 is the first one with the coin text (4 % 5 = 4). The sum is raised before it is
        // printed, so the first frame shows 137 and each later frame of the run has a new text.
        s.labels[4]->SetText("[f5c142]x " + std::to_string(coins += 137) + "[-] coins");
        s.Frame();
    }
}
BENCHMARK(BM_UiFrameCountingLabel)->Unit(benchmark::kMillisecond);

// Walking the scene into a draw list, without painting.
void BM_UiCollect(benchmark::State& state) {
    Screen& s = TheScreen();
    if (!s.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state) {
        // Without clearing, the list would grow with each iteration; the cost of clearing is part
        // of the figure.
        s.list.Clear();
        UiCanvas::Collect(*s.world, s.list);
        benchmark::DoNotOptimize(s.list.Size());
    }
}
BENCHMARK(BM_UiCollect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
