#include "app/ScreenHooks.h"

#include "engine/Log.h"

namespace brindlex {

namespace {
engine::FrameTask NoLoader(std::string name) {
    engine::Log::Error("No layout loader; cannot load ", name);
    co_return;
}
}  // namespace

engine::FrameTask ScreenHooks::LoadLayout(std::string name, std::shared_ptr<ResObj> holder) {
    // The loader's own task, not a routine around it: each nesting level costs
    // the screen two frames.
    if (!Loader()) return NoLoader(std::move(name));
    return Loader()(name, std::move(holder));
}

}  // namespace brindlex
