#pragma once
// What the screen base needs from systems built on top of it: the layout loader
// (the resource manager), the font swap for the current language and what is
// done when a shown screen closes (pictures nothing shows any more let go).
// They are plugged in at start-up; tests feed their own.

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
    static std::function<void()>& Closed() {
        static std::function<void()> closed;
        return closed;
    }

    // Runs the plugged-in loader; without one the holder stays empty (logged).
    static engine::FrameTask LoadLayout(std::string name, std::shared_ptr<ResObj> holder);
};

}  // namespace brindlex
