/*
 * Turns one note into a mono buffer by layering a few tones and noise bursts from the effect kit.
 * Pitched instruments are built in RenderInstrumentNote, and whatever its switch does not handle
 * falls through to Drum. The noise seeds are fixed, so a given instrument draws on the same seeds
 * for each of its notes. Level, pan and placement in time are left to the caller.
 */
#include "Instruments.h"

#include "EffectKit.h"
#include "Voice.h"

namespace sfx {
using namespace kit;

namespace {
// Shared shape of the noise-based drums: a 2 ms gate, a start of under a millisecond and a release
// of three times the decay. A decay of 0.05 therefore gives a release of 0.15 s. Callers adjust
// the returned copy before adding it.
Noise Hiss(double decay, double hz, Biquad::Kind kind, float amp, uint64_t seed) {
  Noise n;
  n.gate = 0.002;
  n.amp = amp;
  n.env = {0.0008, decay, 0.0, decay * 3.0};
  n.kind = kind;
  n.freq = hz;
  n.q = 0.8;
  n.seed = seed;
  return n;
}

Buffer Drum(Instrument instrument, double midi) {
  Buffer b;
  switch (instrument) {
    case Instrument::Kick: {
      Tone t = Thump(0.0, 150.0, 46.0, 1.0f, 0.3);
      t.sweepTime = 0.09;
      AddTone(b, t);
      AddNoise(b, Click(0.0, 3000.0, 0.12f, 0.004, 1));
      break;
    }
    case Instrument::Snare:
      AddNoise(b, Hiss(0.05, 2200.0, Biquad::Kind::BandPass, 1.2f, 2));
      AddNoise(b, Hiss(0.03, 6000.0, Biquad::Kind::HighPass, 0.25f, 22));
      AddTone(b, Thump(0.0, 200.0, 170.0, 0.45f, 0.07));
      break;
    case Instrument::Clap:
      // Three short bursts 11 ms apart, at 0, 11 and 22 ms, imitate hands that do not meet at
      // once. The longer tail starts at 33 ms, the next step of the same spacing, so changing one
      // spacing means moving the other. Each burst has its own seed so the noise does not repeat.
      for (int i = 0; i < 3; ++i) {
        Noise n = Hiss(0.006, 1300.0, Biquad::Kind::BandPass, 0.9f, 30 + static_cast<uint64_t>(i));
        n.start = i * 0.011;
        AddNoise(b, n);
      }
      {
        Noise tail = Hiss(0.06, 1300.0, Biquad::Kind::BandPass, 0.8f, 33);
        tail.start = 0.033;
        AddNoise(b, tail);
      }
      break;
    case Instrument::HatClosed:
      AddNoise(b, Hiss(0.012, 7500.0, Biquad::Kind::HighPass, 0.7f, 4));
      break;
    case Instrument::HatOpen:
      AddNoise(b, Hiss(0.07, 7000.0, Biquad::Kind::HighPass, 0.6f, 5));
      break;
    case Instrument::Shaker: {
      Noise n = Hiss(0.02, 6000.0, Biquad::Kind::BandPass, 0.8f, 6);
      n.gate = 0.02;  // long enough for the soft attack to open
      n.env.attack = 0.012;
      AddNoise(b, n);
      break;
    }
    case Instrument::Tom: {
      const double hz = MidiToHz(midi);
      // Falls to the written pitch from 1.6 times above it: MIDI 45 is 110 Hz, so the two
      // frequencies passed are 176 and 110.
      Tone t = Thump(0.0, hz * 1.6, hz, 1.0f, 0.28);
      AddTone(b, t);
      AddNoise(b, Click(0.0, 1500.0, 0.2f, 0.01, 7));
      break;
    }
    case Instrument::Crash:
      AddNoise(b, Hiss(0.35, 4500.0, Biquad::Kind::HighPass, 0.5f, 8));
      break;
    default:
      break;
  }
  return b;
}
}  // namespace

// The buffer may run past `gate`, since the releases sound after the key is let go; a caller must
// make room for the tail or fold it. Drums and Pluck do not use `gate` at all.
Buffer RenderInstrumentNote(Instrument instrument, double midi, double gate) {
  const double hz = MidiToHz(midi);
  Buffer b;
  Tone t;
  t.gate = gate;
  t.freq = hz;
  switch (instrument) {
    case Instrument::Bass: {
      t.wave = Wave::Saw;
      t.amp = 0.6f;
      t.env = {0.004, 0.25, 0.55, 0.04};
      t.lowpass = 1100.0;
      t.lowpassEnd = 380.0;
      t.sweepTime = 0.18;
      t.resonance = 1.0;
      AddTone(b, t);
      // Copied only after the saw is filled in, so the sine under it shares its pitch, gate and
      // envelope and both end together.
      Tone sub = t;
      sub.wave = Wave::Sine;
      sub.lowpass = 0.0;
      sub.amp = 0.6f;
      AddTone(b, sub);
      break;
    }
    case Instrument::BossBass:
      t.wave = Wave::Saw;
      t.unison = 2;
      t.detuneCents = 8.0;
      t.amp = 0.9f;
      t.env = {0.003, 0.12, 0.6, 0.03};
      t.lowpass = 1800.0;
      t.lowpassEnd = 520.0;
      t.sweepTime = 0.12;
      t.resonance = 1.3;
      AddTone(b, t);
      break;
    case Instrument::EPiano: {
      Tone tine = Bell(0.0, hz, 0.6f, 0.5, 1.0, 1.5);
      tine.gate = gate;
      tine.env = {0.004, 0.7, 0.25, 0.18};
      tine.fmDecay = 0.25;
      AddTone(b, tine);
      // Keeps the gate that Bell gives it, unlike the tine, so this short attack layer does not
      // grow with a held note.
      Tone bark = Bell(0.0, hz, 0.08f, 0.05, 7.0, 0.6);
      AddTone(b, bark);
      break;
    }
    case Instrument::Pluck: {
      Tone m = Bell(0.0, hz, 0.8f, 0.16, 4.0, 0.8);
      m.fmDecay = 0.015;
      AddTone(b, m);
      break;
    }
    case Instrument::Lead:
      t.wave = Wave::Pulse;
      t.pulseWidth = 0.38;
      t.amp = 0.45f;
      t.env = {0.012, 0.3, 0.7, 0.08};
      t.lowpass = 2600.0;
      t.vibratoHz = 5.2;
      t.vibratoCents = 14.0;
      AddTone(b, t);
      {
        Tone body = t;
        body.wave = Wave::Triangle;
        body.lowpass = 0.0;
        body.amp = 0.4f;
        AddTone(b, body);
      }
      break;
    case Instrument::BossLead:
      t.wave = Wave::Saw;
      t.unison = 2;
      t.detuneCents = 7.0;
      t.amp = 0.55f;
      t.env = {0.008, 0.3, 0.8, 0.07};
      t.lowpass = 3200.0;
      t.vibratoHz = 6.0;
      t.vibratoCents = 16.0;
      AddTone(b, t);
      break;
    case Instrument::Pad:
      t.wave = Wave::Saw;
      t.unison = 3;
      t.detuneCents = 11.0;
      t.amp = 0.35f;
      t.env = {0.35, 1.0, 1.0, 0.5};
      t.lowpass = 1100.0;
      AddTone(b, t);
      break;
    case Instrument::Stab:
      t.wave = Wave::Saw;
      t.unison = 3;
      t.detuneCents = 10.0;
      t.amp = 0.5f;
      t.env = {0.006, 0.15, 0.35, 0.06};
      // The filter opens from 900 to 3200 Hz here, while in the two basses it closes.
      t.lowpass = 900.0;
      t.lowpassEnd = 3200.0;
      t.sweepTime = 0.05;
      AddTone(b, t);
      break;
    case Instrument::Arp:
      t.wave = Wave::Square;
      t.amp = 0.35f;
      t.env = {0.003, 0.08, 0.25, 0.03};
      t.lowpass = 2200.0;
      t.lowpassEnd = 1200.0;
      AddTone(b, t);
      break;
    default:
      // The drums ignore the Tone prepared above. A value that Drum does not know either comes
      // back as an empty buffer.
      return Drum(instrument, midi);
  }
  return b;
}

}  // namespace sfx
