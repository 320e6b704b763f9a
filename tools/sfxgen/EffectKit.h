/*
 * Fills in Tone and Noise descriptions from a few musical numbers; nothing is rendered here.
 * Callers may change any field of the returned value before adding it to a buffer.
 */
#pragma once
// Shorthands the recipes share: a struck bell, a soft pluck, a click, a thump.
#include "Voice.h"

namespace sfx::kit {

inline Tone Bell(double start, double hz, float amp, double decay, double ratio = 3.5,
                 double index = 1.2) {
  Tone t;
  t.start = start;
  // Four decay constants leave about 2% of the level, so the gate ends almost unheard: decay 0.1
  // gives 0.4 s.
  t.gate = decay * 4.0;
  t.freq = hz;
  t.amp = amp;
  t.env = {0.002, decay, 0.0, 0.02};
  t.fmRatio = ratio;
  t.fmIndex = index;
  t.fmDecay = decay * 0.5;
  return t;
}

inline Tone Pluck(double start, double hz, float amp, double decay, Wave wave = Wave::Triangle) {
  Tone t;
  t.start = start;
  t.gate = decay * 4.0;
  t.freq = hz;
  t.wave = wave;
  t.amp = amp;
  t.env = {0.003, decay, 0.0, 0.02};
  t.lowpass = hz * 6.0;
  t.lowpassEnd = hz * 1.5;
  return t;
}

inline Noise Click(double start, double hz, float amp, double length, uint64_t seed) {
  Noise n;
  n.start = start;
  n.gate = length;
  n.amp = amp;
  // Times scale with length: 0.01 s gives a 0.004 s decay and a 0.005 s release.
  n.env = {0.0008, length * 0.4, 0.0, length * 0.5};
  n.freq = hz;
  n.q = 1.4;
  n.seed = seed;
  return n;
}

inline Tone Thump(double start, double fromHz, double toHz, float amp, double length) {
  Tone t;
  t.start = start;
  t.gate = length;
  t.freq = fromHz;
  t.freqEnd = toHz;
  // The pitch lands at 60% of the length and leaves the rest for the final note.
  t.sweepTime = length * 0.6;
  t.amp = amp;
  t.env = {0.003, length * 0.35, 0.0, length * 0.3};
  return t;
}

inline Buffer Empty() { return Buffer(); }

}  // namespace sfx::kit
