#pragma once
// Minimal RIFF/WAVE reader for checking the built effects: PCM only, any chunk order.
#include <cstdint>
#include <string>
#include <vector>

namespace brindlex::audiocheck {

struct WavData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<int16_t> samples;  // interleaved
  double Seconds() const {
    return channels && sampleRate ? double(samples.size()) / channels / sampleRate : 0.0;
  }
};

// False with a reason in `error` for anything that is not a well-formed 16-bit PCM WAV.
bool ParseWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);
bool ReadWavFile(const std::string& path, WavData& out, std::string& error);

}  // namespace brindlex::audiocheck
