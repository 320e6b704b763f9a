#pragma once
// A world on a fake clock with the UI camera (and so the event system) in
// place, input helpers that go through the real hit test, and a fresh data
// folder per test.

#include <gtest/gtest.h>

#include <string>

#include "../persist/TempDir.h"
#include "engine/Clock.h"
#include "engine/InputEvent.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/UiRoot.h"

namespace brindlex::test {

class ServiceWorld {
public:
    ServiceWorld() { engine::UiRoot::Ensure(world); }

    void Step(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        world.Step();
    }
    void Run(double seconds, double step = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds - 1e-9; t += step) Step(step);
    }
    // A press and a release on the point, one frame each.
    void Tap(engine::Point2 p) {
        world.Input().Push(engine::InputEvent::PointerDown(p));
        Step();
        world.Input().Push(engine::InputEvent::PointerUp(p));
        Step();
    }
    void Tap(const engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        const engine::Vec3 p = o->Position();
        Tap(engine::Point2{p.x, p.y});
    }
    void PressBack() {
        world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKey));
        Step();
    }

    engine::FakeClock clock;
    engine::World world{&clock};
};

// A fresh folder per test, removed afterwards.
using DataFolder = TempDir;

}  // namespace brindlex::test
