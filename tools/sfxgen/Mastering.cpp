/*
 * Measures and shapes the level of finished buffers in place. The one-shot path removes offset,
 * trims, scales and then fades, in that order, because the trim needs a centred signal and the
 * fade must have the last word on the final sample.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>

namespace sfx {

float PeakOf(const Buffer& buffer) {
  float peak = 0.0f;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

void ScaleToPeak(Buffer& buffer, float peak) {
  const float current = PeakOf(buffer);
  // Silence stays as it is; scaling it would divide by zero.
  if (current <= 0.0f) return;
  const float gain = peak / current;
  for (float& s : buffer) s *= gain;
}

void SoftClip(Buffer& buffer) {
  for (float& s : buffer) {
    const float a = std::fabs(s);
    if (a > 0.5f) {
      const float over = a - 0.5f;
      // The curve leaves 0.5 with slope one, so there is no kink, and flattens towards 1.0: an
      // input of 1.0 becomes about 0.88.
      s = std::copysign(0.5f + 0.5f * std::tanh(over * 2.0f), s);
    }
  }
}

void FinishOneShot(Buffer& buffer, float peak) {
  if (buffer.empty()) return;
  // DC blocker: a tone swept low or an asymmetric burst can leave an offset
  float prevIn = 0.0f, prevOut = 0.0f;
  for (float& s : buffer) {
    const float out = s - prevIn + 0.9995f * prevOut;
    prevIn = s;
    prevOut = out;
    s = out;
  }
  const float floor = PeakOf(buffer) * 0.0005f;  // about -66 dB below the peak
  size_t end = buffer.size();
  while (end > 1 && std::fabs(buffer[end - 1]) < floor) --end;
  buffer.resize(std::min(buffer.size(), end + static_cast<size_t>(Samples(0.005))));
  ScaleToPeak(buffer, peak);
  const size_t fade = std::min(buffer.size(), static_cast<size_t>(Samples(0.006)));
  for (size_t i = 0; i < fade; ++i) {
    buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

}  // namespace sfx
