/*
 * Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples, and writes it
 * in one go. The Put helpers append numbers low byte first, as the format requires.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sfx {

namespace {
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

bool WriteWav(const std::string& path, const Buffer& samples, int channels) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, static_cast<uint32_t>(channels));
  Put32(bytes, kRate);
  Put32(bytes, static_cast<uint32_t>(kRate * channels * 2));
  Put16(bytes, static_cast<uint32_t>(channels * 2));
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (float s : samples) {
    // Clamping keeps loud mixes from wrapping around in 16 bits. 0.5 becomes 16384, and -1 becomes
    // -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes buffered data and can fail too, so its result counts. It runs even after a
  // short write.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) std::fprintf(stderr, "sfxgen: short write to %s\n", path.c_str());
  return ok && closed;
}

}  // namespace sfx
