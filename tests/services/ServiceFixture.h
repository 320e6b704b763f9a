#pragma once
// A fresh data folder, preference store and world per test, with a local hub
// made from settings the test chooses, installed as the current hub.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../persist/TempDir.h"
#include "debug/DebugGUI.h"
#include "engine/Clock.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "services/LocalPlayGames.h"
#include "services/LocalPushMessaging.h"
#include "services/ServiceHub.h"

namespace brindlex::test {

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        prefs.Open(dir.File("prefs.json"));
        DebugGUI::Inst().Clear();
    }
    void TearDown() override {
        ServiceHub::SetCurrent(nullptr);
        hub.reset();
    }

    // Makes the hub from `settings` (and installs it).
    void MakeHub(const ServiceSettings& settings = ServiceSettings{}, Browser::SystemOpener opener = nullptr) {
        ServiceHub::SetCurrent(nullptr);
        hub.reset();
        ServiceHub::Options options;
        options.dataFolder = dir.Path();
        options.prefs = &prefs;
        options.systemOpener = std::move(opener);
        hub = ServiceHub::CreateLocal(settings, std::move(options));
        ServiceHub::SetCurrent(hub.get());
    }

    LocalPlayGames& Games() { return static_cast<LocalPlayGames&>(*hub->playGames); }
    LocalPushMessaging& Push() { return static_cast<LocalPushMessaging&>(*hub->push); }
    Browser& Browse() { return static_cast<Browser&>(*hub->browser); }

    // Frames of `seconds` each through the world, whose ticker moves the hub.
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            world.Step();
        }
    }
    // Long enough for every answer of the default settings.
    void Settle() { Frames(20); }

    bool Logged(const std::string& fragment) const { return DebugGUI::Inst().Contains(fragment); }
    int LoggedCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : DebugGUI::Inst().Lines()) n += l == line ? 1 : 0;
        return n;
    }

    TempDir dir;
    engine::PrefStore prefs;
    engine::FakeClock clock;
    engine::World world{&clock};
    std::unique_ptr<ServiceHub> hub;
    engine::SceneObject* ticker = ServiceHub::AttachTicker(world);
};

}  // namespace brindlex::test
