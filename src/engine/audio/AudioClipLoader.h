#pragma once
// Registers ".wav" and ".ogg" with a loader registry: files of those kinds
// load as AudioClip assets (damaged ones are refused with a logged reason).

#include "engine/assets/AssetLoaders.h"

namespace engine {

void RegisterAudioClipLoaders(AssetLoaders& loaders);

}  // namespace engine
