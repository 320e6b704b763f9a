// Sound clips from files and packages: the WAV and Ogg Vorbis header reader
// and the clip built from the bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    std::string problem;
    (void)engine::ProbeAudio(fuzzsupport::Span(data, size), problem);
    (void)engine::AudioClip::FromBytes("fuzz", std::vector<std::uint8_t>(data, data + size));
    return 0;
}
