/*
 * Renders tones and noise bursts sample by sample and adds them to a shared buffer. AddTone and
 * AddNoise work alike: they size the buffer from the envelope, then shape, filter and mix each
 * sample, with Sweep moving pitch and cutoff. AddChord calls AddTone once per note. Since samples
 * are added and not overwritten, sounds may overlap in one buffer.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {
void EnsureLength(Buffer& out, size_t n) {
  if (out.size() < n) out.resize(n, 0.0f);
}

// `from` must be positive, as it is the divisor. Halfway from 400 to 100 gives 200, an octave down
// from the start. Past the span the end value holds.
double Sweep(double from, double to, double t, double span) {
  if (to <= 0.0 || span <= 0.0) return from;
  const double x = std::clamp(t / span, 0.0, 1.0);
  return from * std::pow(to / from, x);  // exponential: even in pitch
}
}  // namespace

void AddTone(Buffer& out, const Tone& tone) {
  const int begin = Samples(tone.start);
  const int count = Samples(tone.env.Total(tone.gate));
  EnsureLength(out, static_cast<size_t>(begin + count));
  const double span = tone.sweepTime > 0.0 ? tone.sweepTime : tone.gate;
  const int voices = std::max(1, tone.unison);
  const bool filtered = tone.lowpass > 0.0;
  Biquad lp;
  for (int v = 0; v < voices; ++v) {
    // Voices spread evenly from -1 to 1: three get -1, 0 and 1. A single voice takes 0, which also
    // avoids dividing by zero.
    const double spread = voices == 1 ? 0.0 : (2.0 * v / (voices - 1) - 1.0);
    const double detune = std::pow(2.0, spread * tone.detuneCents / 1200.0);
    Osc osc(0.173 * v);
    Osc mod;
    Osc lfo;
    // One filter serves all voices, so its state must not carry over from the previous voice.
    lp.Reset();
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double f = Sweep(tone.freq, tone.freqEnd, t, span) * detune;
      if (tone.vibratoHz > 0.0) {
        // vibrato fades in so short notes stay in tune
        const double depth = tone.vibratoCents * std::min(1.0, t / 0.12);
        f *= std::pow(2.0, lfo.Step(Wave::Sine, tone.vibratoHz) * depth / 1200.0);
      }
      double offset = 0.0;
      if (tone.fmRatio > 0.0) {  // phase modulation: the index is in radians
        double index = tone.fmIndex;
        if (tone.fmDecay > 0.0) index *= std::exp(-t / tone.fmDecay);
        // Dividing by 2 pi turns radians into cycles.
        offset = index * mod.Step(Wave::Sine, f * tone.fmRatio) / (2.0 * kPi);
      }
      float s = osc.Step(tone.wave, std::max(f, 1.0), tone.pulseWidth, offset);
      if (filtered) {
        // The cutoff is updated every 32 samples. Sample 0 is included, so the filter is set
        // before its first use.
        if ((i & 31) == 0) {
          lp.Set(Biquad::Kind::LowPass, Sweep(tone.lowpass, tone.lowpassEnd, t, span),
                 tone.resonance);
        }
        s = lp.Process(s);
      }
      out[static_cast<size_t>(begin + i)] += s * tone.amp * tone.env.At(t, tone.gate) / voices;
    }
  }
}

void AddNoise(Buffer& out, const Noise& noise) {
  const int begin = Samples(noise.start);
  const int count = Samples(noise.env.Total(noise.gate));
  EnsureLength(out, static_cast<size_t>(begin + count));
  Rng rng(noise.seed);
  Biquad filter;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    float s = rng.Bipolar();
    if (noise.filtered) {
      if ((i & 31) == 0) {
        // The sweep spans the gate, so the release stays at the end frequency.
        filter.Set(noise.kind, Sweep(noise.freq, noise.freqEnd, t, noise.gate), noise.q);
      }
      s = filter.Process(s);
    }
    out[static_cast<size_t>(begin + i)] += s * noise.amp * noise.env.At(t, noise.gate);
  }
}

void AddChord(Buffer& out, Tone base, const double* midi, int count, double stagger) {
  const double start = base.start;
  for (int i = 0; i < count; ++i) {
    // `base` is a private copy, so the caller's tone keeps its start and pitch. freqEnd is not
    // transposed: with a sweep, every note heads for the same end frequency.
    base.start = start + i * stagger;
    base.freq = MidiToHz(midi[i]);
    AddTone(out, base);
  }
}

}  // namespace sfx
