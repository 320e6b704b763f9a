#include "main/BackendChoice.h"

#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

namespace brindlex {

std::unique_ptr<engine::Backend> MakeBackend(const Options& options) {
    if (!options.headless) engine::Log::Warning("The window backend is not built yet; running headless");
    if (!options.screenshot.empty()) engine::Log::Warning("--screenshot needs the window backend; ignored");
    return std::make_unique<engine::HeadlessBackend>();
}

}  // namespace brindlex
