#pragma once
// Building blocks of every effect: a pitched tone and a filtered noise burst,
// both mixed into a mono buffer that grows as needed.
#include <cstdint>

#include "Dsp.h"

namespace sfx {

struct Tone {
  double start = 0.0;       // seconds into the buffer
  double gate = 0.1;        // held time before the release
  double freq = 440.0;
  double freqEnd = 0.0;     // 0: no sweep
  double sweepTime = 0.0;   // 0: sweep over the whole gate
  Wave wave = Wave::Sine;
  double pulseWidth = 0.25;
  float amp = 0.5f;
  Adsr env;
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  double fmRatio = 0.0;     // sine modulator at freq * ratio; 0 = off
  double fmIndex = 0.0;
  double fmDecay = 0.0;     // time constant of the index; 0 = constant
  int unison = 1;           // detuned copies for width and warmth
  double detuneCents = 0.0;
  double lowpass = 0.0;     // Hz; 0 = off
  double lowpassEnd = 0.0;  // Hz; 0 = fixed cutoff
  double resonance = 0.7;
};

struct Noise {
  double start = 0.0;
  double gate = 0.05;
  float amp = 0.5f;
  Adsr env;
  bool filtered = true;
  Biquad::Kind kind = Biquad::Kind::BandPass;
  double freq = 2000.0;
  double freqEnd = 0.0;     // 0: fixed
  double q = 1.0;
  uint64_t seed = 1;
};

void AddTone(Buffer& out, const Tone& tone);
void AddNoise(Buffer& out, const Noise& noise);

// A short chord or arpeggio: every note a copy of `base` at its own pitch and offset.
void AddChord(Buffer& out, Tone base, const double* midi, int count, double stagger);

}  // namespace sfx
