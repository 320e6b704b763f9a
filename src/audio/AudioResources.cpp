#include "audio/AudioResources.h"

#include "audio/EffectClipCache.h"
#include "engine/Log.h"
#include "resources/RMS.h"

namespace brindlex {

namespace {
AudioResources::LoadFn& Plugged() {
    static AudioResources::LoadFn loader;
    return loader;
}

struct EffectStore {
    EffectClipCache clips;
    std::uint64_t mapSerial = 0;  // the map the kept clips were found through
};
EffectStore& Store() {
    static EffectStore store;
    return store;
}

// The map clips are found through now; a plugged loader has none.
std::uint64_t CurrentMapSerial() {
    if (Plugged() || !RMS::IsExist()) return 0;
    return RMS::Inst()->MapSerial();
}

// The kept clips, forgotten first when the map changed: a new map may point
// the names at new files.
EffectClipCache& CurrentClips() {
    EffectStore& store = Store();
    const std::uint64_t serial = CurrentMapSerial();
    if (serial != store.mapSerial) {
        store.clips.Clear();
        store.mapSerial = serial;
    }
    return store.clips;
}
}  // namespace

void AudioResources::SetLoader(LoadFn loader) {
    Plugged() = std::move(loader);
    ForgetEffects();
}

void AudioResources::Load(const std::string& name, EndEvent endevent, ErrorEvent errorevent) {
    if (Plugged()) {
        Plugged()(name, std::move(endevent), std::move(errorevent));
        return;
    }
    RMS* rms = RMS::Inst();
    if (!rms) {
        engine::Log::Error("Audio: no resource manager to load ", name);
        if (errorevent) errorevent(1);
        return;
    }
    rms->LoadEx(name, std::move(endevent), std::move(errorevent));
}

void AudioResources::LoadEffect(const std::string& name, EndEvent endevent, ErrorEvent errorevent) {
    if (auto clip = CurrentClips().Find(name)) {
        if (endevent) endevent(clip);
        return;
    }
    Load(
        name,
        [name, end = std::move(endevent)](std::shared_ptr<engine::Asset> asset) {
            // The path was looked up in the map current when the load ended.
            CurrentClips().Keep(name, std::dynamic_pointer_cast<engine::AudioClip>(asset));
            if (end) end(std::move(asset));
        },
        std::move(errorevent));
}

std::size_t AudioResources::KeptEffects() { return CurrentClips().Size(); }

void AudioResources::ForgetEffects() { CurrentClips().Clear(); }

}  // namespace brindlex
