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

// The map is there to look names up in (a plugged loader needs none).
bool MapReady() { return Plugged() || (RMS::IsExist() && RMS::Inst()->IsMapReady()); }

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
    // A load looks its name up once the map is loaded and may end frames later
    // (a package fetched): kept only if no other map has come since, else the
    // clip of the old map would be handed out under the new one. A load asked
    // for before the first map waits for that map and looks the name up there.
    const std::uint64_t askedUnder = CurrentMapSerial();
    const bool firstMapToCome = askedUnder == 0 && !MapReady();
    Load(
        name,
        [name, askedUnder, firstMapToCome, end = std::move(endevent)](std::shared_ptr<engine::Asset> asset) {
            if (MapReady() && (firstMapToCome || CurrentMapSerial() == askedUnder))
                CurrentClips().Keep(name, std::dynamic_pointer_cast<engine::AudioClip>(asset));
            if (end) end(std::move(asset));
        },
        std::move(errorevent));
}

std::size_t AudioResources::KeptEffects() { return CurrentClips().Size(); }

void AudioResources::ForgetEffects() { CurrentClips().Clear(); }

}  // namespace brindlex
