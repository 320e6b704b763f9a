/*
 * Registers one shared function for both sound extensions; it copies the source's bytes into a new
 * clip and passes on null when there are none or they are refused.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void RegisterAudioClipLoaders(AssetLoaders& loaders) {
    auto clip = [](const AssetSource& source) -> std::shared_ptr<Asset> {
        const auto* bytes = source.Bytes();
        if (!bytes) return nullptr;
        return AudioClip::FromBytes(source.Name(), *bytes);
    };
    loaders.Register(".wav", clip);
    loaders.Register(".ogg", clip);
}

}  // namespace engine
