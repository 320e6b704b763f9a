/*
 * Reads 16-bit PCM samples out of a WAV file. ParseWav walks the chunks in order, takes the layout
 * from the format chunk, stops at the first data chunk and steps over other kinds. Every failure
 * returns false with a message; ReadWavFile only loads the bytes and passes them on.
 */
#include "WavReader.h"

#include <fstream>
#include <iterator>

namespace brindlex::audiocheck {

namespace {
// Bytes are combined lowest first, whatever the host's order. The caller has to make sure that
// four bytes remain.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}
}  // namespace

bool ParseWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
  // Clears the results of an earlier call, so a reused object carries no old samples.
  out = WavData();
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    // Compared by subtraction so that a huge size cannot overflow a sum; the loop condition keeps
    // body within the file.
    if (size > bytes.size() - body) {
      error = "chunk runs past the end of the file";
      return false;
    }
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16) {
        error = "format chunk too short";
        return false;
      }
      if (U16(bytes, body) != 1) {
        error = "not PCM";
        return false;
      }
      out.channels = U16(bytes, body + 2);
      out.sampleRate = static_cast<int>(U32(bytes, body + 4));
      out.bitsPerSample = U16(bytes, body + 14);
      haveFormat = true;
    } else if (Tag(bytes, at, "data")) {
      // The samples cannot be interpreted before the format is known, so the order of chunks
      // matters.
      if (!haveFormat) {
        error = "data before format";
        return false;
      }
      if (out.bitsPerSample != 16 || out.channels < 1) {
        error = "not 16-bit samples";
        return false;
      }
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] = static_cast<int16_t>(U16(bytes, body + 2 * i));
      }
      return true;
    }
    // A chunk of 5 bytes moves the position by 6.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

bool ReadWavFile(const std::string& path, WavData& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                   std::istreambuf_iterator<char>());
  return ParseWav(bytes, out, error);
}

}  // namespace brindlex::audiocheck
