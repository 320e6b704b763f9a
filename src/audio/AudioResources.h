#pragma once
// How the audio code asks for a clip by resource name: through the resource
// manager unless a loader is plugged in (tests feed their own clips). Exactly
// one of the two callbacks runs, in a later frame or at once.

#include <cstddef>
#include <functional>
#include <string>

#include "resources/ResObj.h"

namespace brindlex {

class AudioResources {
public:
    using LoadFn = std::function<void(const std::string& name, EndEvent endevent, ErrorEvent errorevent)>;

    static void Load(const std::string& name, EndEvent endevent, ErrorEvent errorevent);
    // A sound effect: the effects played last are kept (EffectClipCache) and
    // handed out again at once. A new resource map or loader forgets them.
    // Music is not kept: it streams and is loaded through Load.
    static void LoadEffect(const std::string& name, EndEvent endevent, ErrorEvent errorevent);
    // Null goes back to the resource manager.
    static void SetLoader(LoadFn loader);

    static std::size_t KeptEffects();
    static void ForgetEffects();
};

}  // namespace brindlex
