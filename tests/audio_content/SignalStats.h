#pragma once
// Level figures of 16-bit sample data, as the content checks need them.
#include <cstdint>
#include <vector>

namespace brindlex::audiocheck {

double RmsDb(const std::vector<int16_t>& samples);  // dB below full scale, -inf for silence
double ClippedFraction(const std::vector<int16_t>& samples);  // share at or near full scale

// For an interleaved loop: the step from the last frame back to the first, and the
// 99.9th percentile of all steps inside the file, per channel (the larger of the channels).
// The same for the second difference (x[n+1] - 2x[n] + x[n-1]) across the loop point,
// which a cut in the middle of a wave shows even where the step itself looks ordinary.
struct SeamStep {
  int wrap = 0;
  int typical = 0;
  int wrapCurve = 0;
  int typicalCurve = 0;
};
SeamStep LoopSeam(const std::vector<int16_t>& samples, int channels);

}  // namespace brindlex::audiocheck
