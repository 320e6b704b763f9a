#pragma once
// The one place that picks the platform backend for the options given.

#include <memory>

#include "engine/Backend.h"
#include "engine/assets/StandardLoaders.h"
#include "main/Options.h"

namespace brindlex {

std::unique_ptr<engine::Backend> MakeBackend(const Options& options);

// Decodes pictures that come inside packages (empty without a window backend).
engine::ImageDecoder PictureDecoder();

// After the run: false when something the options asked for (a screenshot) did not happen.
bool FinishedAsAsked(engine::Backend& backend, const Options& options);

}  // namespace brindlex
