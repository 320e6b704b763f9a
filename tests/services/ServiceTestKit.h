#pragma once
// A world on a fake clock with the UI camera (and so the event system) in
// place, input helpers that go through the real hit test, and a fresh data
// folder per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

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

class DataFolder {
public:
    DataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "services";
        for (auto& ch : name)
            if (ch == '/') ch = '_';
        static int counter = 0;
        mPath = (std::filesystem::temp_directory_path() /
                 ("brx_services_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                    .string();
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

}  // namespace brindlex::test
