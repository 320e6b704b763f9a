/*
 * Produces and shapes sound one sample at a time at kRate. Rng and Osc are the sources, Biquad
 * filters a signal and Adsr gives the loudness at a given time. Rng, Osc and Biquad carry state
 * from call to call, so each independent sound needs its own object and samples must be made in
 * order. Adsr keeps no state and can be asked about any time.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// A xorshift state of zero would stay zero forever, so seed 0 is swapped for a fixed constant.
Rng::Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<uint32_t>(state_ >> 16);
}

float Rng::Bipolar() { return static_cast<float>(Next() / 4294967295.0 * 2.0 - 1.0); }

float Rng::Range(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(Next() / 4294967295.0);
}

namespace {
// Correction for a jump at phase 0, nonzero only within one step dt on either side. For a saw at t
// = 0 it gives -1, so the output is -1 + 1 = 0, halfway through the jump.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

float Osc::Step(Wave wave, double freqHz, double pulseWidth, double phaseOffset) {
  // Phase is counted in cycles: 441 Hz advances 0.01 per sample. The cap of 0.5 also lets a single
  // subtraction wrap phase_ below.
  const double dt = std::clamp(freqHz / kRate, 0.0, 0.5);
  double t = phase_ + phaseOffset;
  t -= std::floor(t);
  double v = 0.0;
  switch (wave) {
    case Wave::Sine:
      v = std::sin(2.0 * kPi * t);
      break;
    case Wave::Triangle:
      v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
      break;
    case Wave::Saw:
      v = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Wave::Square:
    case Wave::Pulse: {
      const double pw = wave == Wave::Square ? 0.5 : pulseWidth;
      v = t < pw ? 1.0 : -1.0;
      v += PolyBlep(t, dt);
      // Phase measured from the falling edge, so the same correction serves the second jump.
      double t2 = t - pw;
      if (t2 < 0.0) t2 += 1.0;
      v -= PolyBlep(t2, dt);
      v -= 2.0 * pw - 1.0;  // a narrow pulse is lopsided: keep it centred on zero
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

// Leaves the delay values z1_ and z2_ alone, so the filter can be retuned mid-sound without
// restarting.
void Biquad::Set(Kind kind, double freqHz, double q, double gainDb) {
  freqHz = std::clamp(freqHz, 10.0, kRate * 0.45);
  q = std::max(q, 0.05);
  const double w = 2.0 * kPi * freqHz / kRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Kind::HighPass:
      b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Kind::BandPass:
      b0 = alpha; b1 = 0; b2 = -alpha;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Kind::Peak: {
      // Divides by 40 because the centre gain is a squared: 12 dB gives a of about 2 and a gain of
      // about 4.
      const double a = std::pow(10.0, gainDb / 40.0);
      b0 = 1 + alpha * a; b1 = -2 * cw; b2 = 1 - alpha * a;
      a0 = 1 + alpha / a; a1 = -2 * cw; a2 = 1 - alpha / a;
      break;
    }
  }
  b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

float Biquad::Process(float x) {
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

float Adsr::At(double t, double gate) const {
  if (t < 0.0) return 0.0f;
  auto held = [this](double u) {
    if (u < attack) {
      const double x = u / attack;
      return x * x * (3.0 - 2.0 * x);  // smooth start, no click
    }
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4));
  };
  if (t < gate) return static_cast<float>(held(t));
  // Also guards the division below against a zero release.
  if (release <= 0.0) return 0.0f;
  const double r = (t - gate) / release;
  if (r >= 1.0) return 0.0f;
  // exponential fall shaped to reach exactly zero at the end of the release
  return static_cast<float>(held(gate) * std::exp(-4.0 * r) * (1.0 - r));
}

}  // namespace sfx
