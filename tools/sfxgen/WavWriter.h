#pragma once
#include <string>

#include "Dsp.h"

namespace sfx {

// 16-bit PCM at kRate. `channels` 2 means `samples` is interleaved left/right.
// Returns false (with a message on stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples, int channels);

}  // namespace sfx
