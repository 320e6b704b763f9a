#pragma once
// The game started and loaded in a headless world, with a menu screen opened
// over it, and the saved game read back as a second record.

#include <algorithm>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "audio/SoundBox.h"
#include "persist/GSaveDataManager.h"
#include "persist/SaveGameStore.h"
#include "present/SceneObjectUtil.h"

namespace brindlex::test {

class MenuWorld : public GameWorld {
protected:
    template <class Screen>
    Screen* Open() {
        Screen* screen = Screen::Inst();
        screen->Show(true);
        EXPECT_TRUE(RunUntil([screen] { return screen->IsLoaded() && screen->Visible(); }));
        return screen;
    }
    // The object at a path of names below a screen ("equipment/7/BTN_up").
    static engine::SceneObject* Find(engine::Component* screen, const std::string& path) {
        engine::SceneObject* at = screen->Owner();
        std::size_t start = 0;
        while (at) {
            const std::size_t slash = path.find('/', start);
            at = SceneObjectUtil::FindChildSceneObjectByName(at, path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // What a restart would read from the save file.
    static TPlayerData SavedPlayer() {
        if (GSaveDataManager::IsExist()) GSaveDataManager::Inst()->Flush();
        TPlayerData saved;
        SaveGameStore store(saved);
        store.LoadGameData();
        return saved;
    }
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
    }
    // Sound players started since the last call.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> started;
        for (SoundBox* box : world.FindObjectsOfType<SoundBox>()) {
            // A handle to a finished player is empty, so a new one at the same address counts.
            if (std::any_of(seen.begin(), seen.end(), [box](const auto& h) { return h.Get() == box; })) continue;
            seen.emplace_back(box);
            started.push_back(box->Owner()->Name());
        }
        return started;
    }

private:
    std::vector<engine::Handle<SoundBox>> seen;
};

}  // namespace brindlex::test
