/*
 * Measures loudness, clipping and the smoothness of a loop point in 16-bit samples. LoopSeam
 * compares the jump from the last frame to the first with the steps found inside the data, so the
 * verdict adapts to the material. Empty input gives minus infinity, zero or a zeroed result.
 */
#include "SignalStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brindlex::audiocheck {

double RmsDb(const std::vector<int16_t>& samples) {
  if (samples.empty()) return -std::numeric_limits<double>::infinity();
  double sum = 0.0;
  for (int16_t s : samples) sum += double(s) * double(s);
  const double rms = std::sqrt(sum / samples.size()) / 32768.0;
  // Zero is handled apart because it has no logarithm. A constant 16384 gives 0.5, about -6 dB.
  return rms > 0.0 ? 20.0 * std::log10(rms) : -std::numeric_limits<double>::infinity();
}

double ClippedFraction(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0.0;
  const auto clipped = std::count_if(samples.begin(), samples.end(),
                                     [](int16_t s) { return std::abs(int(s)) >= 32700; });
  return double(clipped) / samples.size();
}

SeamStep LoopSeam(const std::vector<int16_t>& samples, int channels) {
  SeamStep result;
  const size_t frames = channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  if (frames < 2) return result;
  for (int ch = 0; ch < channels; ++ch) {
    auto at = [&](size_t f) { return int(samples[f * static_cast<size_t>(channels) + static_cast<size_t>(ch)]); };
    std::vector<int> steps, curves;
    steps.reserve(frames);
    curves.reserve(frames);
    for (size_t f = 1; f < frames; ++f) steps.push_back(std::abs(at(f) - at(f - 1)));
    for (size_t f = 2; f < frames; ++f) curves.push_back(std::abs(at(f) - 2 * at(f - 1) + at(f - 2)));
    auto percentile = [](std::vector<int>& v) {
      if (v.empty()) return 0;
      // The index is always below the size: 2000 values give 1998, so the topmost value does not
      // set the limit.
      const size_t k = v.size() * 999 / 1000;
      std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
      return v[k];
    };
    result.typical = std::max(result.typical, percentile(steps));
    result.typicalCurve = std::max(result.typicalCurve, percentile(curves));
    const int last = at(frames - 1), beforeLast = at(frames - 2), first = at(0), second = at(1);
    result.wrap = std::max(result.wrap, std::abs(first - last));
    // Two curves span the join, one centred on the last frame and one on the first, and the larger
    // counts.
    result.wrapCurve = std::max({result.wrapCurve, std::abs(first - 2 * last + beforeLast),
                                 std::abs(second - 2 * first + last)});
  }
  return result;
}

}  // namespace brindlex::audiocheck
