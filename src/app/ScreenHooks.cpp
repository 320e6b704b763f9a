#include "app/ScreenHooks.h"

#include "engine/Log.h"

namespace brindlex {

engine::FrameTask ScreenHooks::LoadLayout(std::string name, std::shared_ptr<ResObj> holder) {
    if (!Loader()) {
        engine::Log::Error("No layout loader; cannot load ", name);
        co_return;
    }
    co_yield Loader()(name, std::move(holder));
}

}  // namespace brindlex
