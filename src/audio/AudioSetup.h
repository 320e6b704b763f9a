#pragma once
// Wiring of the audio code into the engine: ".wav" and ".ogg" files load as
// clips, and layouts may carry the music component "Com_PlayMusic" with its
// field "mBgmId". AudioSys does both itself when it is first created; calling
// them earlier is harmless (both are idempotent).

#include "engine/assets/AssetLoaders.h"

namespace brindlex {

void RegisterAudioLoaders(engine::AssetLoaders& loaders = engine::AssetLoaders::Default());
void RegisterAudioComponents();

}  // namespace brindlex
