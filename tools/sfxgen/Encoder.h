#pragma once
#include <string>
#include <vector>

namespace sfx {

// Runs a program with the given arguments (no shell, so paths are taken literally)
// and waits for it. Returns true when it exited with status 0.
bool RunProgram(const std::vector<std::string>& argv);

// Encodes a WAV file to OGG Vorbis with ffmpeg. `codec` is "libvorbis" or the native
// "vorbis" encoder, which needs the experimental switch.
bool EncodeVorbis(const std::string& ffmpeg, const std::string& codec, const std::string& wav,
                  const std::string& ogg);

}  // namespace sfx
