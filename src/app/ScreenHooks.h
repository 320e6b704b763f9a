#pragma once
// What the screen base needs from systems built on top of it: the layout loader
// (the resource manager) and the font swap for the current language. They are
// plugged in at start-up; tests feed their own.

#include <functional>
#include <memory>
#include <string>

#include "engine/FrameTask.h"
#include "engine/SceneObject.h"
#include "resources/ResObj.h"

namespace brindlex {

struct ScreenHooks {
    // A frame task that loads the layout resource `name` into `holder`
    // (left empty on failure).
    using LayoutLoader = std::function<engine::FrameTask(const std::string& name, std::shared_ptr<ResObj> holder)>;
    using FontReplacer = std::function<void(engine::SceneObject* root)>;

    static LayoutLoader& Loader() {
        static LayoutLoader loader;
        return loader;
    }
    static FontReplacer& Fonts() {
        static FontReplacer fonts;
        return fonts;
    }

    // Runs the plugged-in loader; without one the holder stays empty (logged).
    static engine::FrameTask LoadLayout(std::string name, std::shared_ptr<ResObj> holder);
};

}  // namespace brindlex
