#pragma once
// Readers for the engine's own component types in layouts.

#include <map>
#include <string>

#include "engine/ui/LayoutLoader.h"

namespace engine {

std::map<std::string, LayoutComponentFactory> BuiltInLayoutComponents();

}  // namespace engine
