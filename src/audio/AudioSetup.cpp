/*
 * Registers the clip loaders and the layout's music component with the engine, each guarded
 * against a second registration.
 */
#include "audio/AudioSetup.h"

#include "audio/Com_PlayMusic.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLoader.h"

namespace brindlex {

void RegisterAudioLoaders(engine::AssetLoaders& loaders) {
    // One missing extension is enough to register both again.
    if (loaders.Has(".wav") && loaders.Has(".ogg")) return;
    engine::RegisterAudioClipLoaders(loaders);
}

void RegisterAudioComponents() {
    // Unlike the loaders, which are checked per registry, this flag holds for the whole process.
    static bool done = false;
    if (done) return;
    done = true;
    engine::LayoutLoader::RegisterComponent("Com_PlayMusic", [](engine::SceneObject& object,
                                                                engine::LayoutFields& fields) {
        // The id goes in with the component: enabling it plays at once.
        object.AddComponent<Com_PlayMusic>(fields.Integer("mBgmId", 0));
    });
}

}  // namespace brindlex
