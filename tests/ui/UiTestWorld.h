#pragma once
// A world on a fake clock with a recording renderer and sprites of known
// sizes, for widget, input and tween tests.

#include <map>
#include <string>

#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiContext.h"

namespace uitest {

// Every sprite named "<w>x<h>" exists with that size; others are missing.
class SizedSprites : public engine::SpriteSource {
public:
    engine::SpriteFrame Find(const std::string& name) override {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(name.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return {};
        engine::SpriteFrame frame;
        frame.texture = {static_cast<std::uint32_t>(1000 + w)};
        frame.size = {w, h};
        return frame;
    }
};

class UiTestWorld {
public:
    UiTestWorld() : world(&clock) {
        engine::UiContext::SetRenderer(&renderer);
        engine::UiContext::SetSprites(&sprites);
    }
    ~UiTestWorld() {
        engine::UiContext::SetRenderer(nullptr);
        engine::UiContext::SetSprites(nullptr);
    }

    // One frame of `seconds` (the first frame of a world has no delta).
    void Step(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        world.Step();
    }
    void Run(double seconds, double step = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds - 1e-9; t += step) Step(step);
    }
    const engine::DrawList& Draw() {
        list.Clear();
        engine::UiCanvas::Collect(world, list);
        list.Sort();
        return list;
    }

    engine::FakeClock clock;
    engine::World world;
    engine::RecordingRenderer renderer;
    SizedSprites sprites;
    engine::DrawList list;
};

}  // namespace uitest
