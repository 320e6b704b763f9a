#include "audio/AudioResources.h"

#include "engine/Log.h"
#include "resources/RMS.h"

namespace brindlex {

namespace {
AudioResources::LoadFn& Plugged() {
    static AudioResources::LoadFn loader;
    return loader;
}
}  // namespace

void AudioResources::SetLoader(LoadFn loader) { Plugged() = std::move(loader); }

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

}  // namespace brindlex
