#pragma once
// Brings up what every run needs before a screen shows: the UI root, the resource
// manager with its loaders (pictures into the renderer's store, sounds, layouts)
// and the sprite lookup through the resource map. Without a layout name it then
// starts the game: the screens, the font swap, the rules' outlets and Main,
// whose start-up chain loads the data. With a layout name it loads the map and
// the four tables itself and shows that layout alone, loaded by name through
// the resource map.

#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/assets/StandardLoaders.h"
#include "app/AppRulesServices.h"
#include "resources/RMSSpriteSource.h"
#include "services/ServiceHub.h"

namespace brindlex {

class ContentBoot {
public:
    ContentBoot() = default;
    ContentBoot(const ContentBoot&) = delete;
    ContentBoot& operator=(const ContentBoot&) = delete;
    // Gives the pictures back to the renderer's store; destroy the world first.
    ~ContentBoot();

    // `decoder` turns package picture bytes into pixels (may be empty).
    void Start(engine::World& world, const std::string& layout, engine::ImageDecoder decoder);

    // The start-up load or the layout failed (the run then quits).
    bool Failed() const { return *mFailed; }

private:
    void StartGame(engine::World& world);

    AppRulesServices mRulesServices;
    std::unique_ptr<ServiceHub> mServices;
    std::shared_ptr<bool> mFailed = std::make_shared<bool>(false);
    std::unique_ptr<RMSSpriteSource> mSprites;
    bool mTexturesRegistered = false;
    bool mUnloadSet = false;
};

}  // namespace brindlex
