// Effects of events in play: bosses, skills, the bird, the phone, fanfares.
#include "EffectKit.h"
#include "Effects.h"
#include "Mastering.h"

namespace sfx {
using namespace kit;

namespace {
Tone Brass(double start, double midi, double gate, float amp) {
  Tone t;
  t.start = start;
  t.gate = gate;
  t.freq = MidiToHz(midi);
  t.wave = Wave::Saw;
  t.unison = 3;
  t.detuneCents = 9.0;
  t.amp = amp;
  t.env = {0.012, 0.25, 0.75, 0.06};
  t.lowpass = 700.0;
  t.lowpassEnd = 3400.0;
  t.sweepTime = 0.07;
  t.resonance = 0.9;
  return t;
}

Noise Cymbal(double start, float amp, double length) {
  Noise n;
  n.start = start;
  n.gate = 0.02;
  n.amp = amp;
  n.env = {0.001, length * 0.3, 0.0, length};
  n.kind = Biquad::Kind::HighPass;
  n.freq = 5500.0;
  n.q = 0.6;
  n.seed = 606;
  return n;
}
}  // namespace

// Boss coming: a two-tone siren over two drum hits, filtered so it is urgent, not shrill.
Buffer MakeBossAlarm() {
  Buffer b;
  for (int i = 0; i < 6; ++i) {
    Tone s;
    s.start = i * 0.13;
    s.gate = 0.115;
    s.freq = (i % 2 == 0) ? 880.0 : 659.3;
    s.wave = Wave::Square;
    s.amp = 0.3f;
    s.env = {0.006, 0.3, 0.8, 0.015};
    s.lowpass = 2600.0;
    s.vibratoHz = 0.0;
    AddTone(b, s);
  }
  AddTone(b, Thump(0.0, 120.0, 45.0, 0.8f, 0.25));
  AddTone(b, Thump(0.39, 120.0, 45.0, 0.8f, 0.25));
  FinishOneShot(b, 0.62f);
  return b;
}

// Automatic clicking starts: keys rattling faster and faster over a rising tone.
Buffer MakeAutoClick() {
  Buffer b;
  double at = 0.0;
  double gap = 0.075;
  for (int i = 0; i < 14 && at < 0.55; ++i) {
    AddNoise(b, Click(at, 2800.0 + 150.0 * (i % 3), 0.5f, 0.012, 90 + static_cast<uint64_t>(i)));
    AddTone(b, Thump(at, 330.0, 220.0, 0.18f, 0.02));
    at += gap;
    gap *= 0.85;
  }
  Tone rise;
  rise.gate = 0.5;
  rise.freq = 400.0;
  rise.freqEnd = 1600.0;
  rise.wave = Wave::Triangle;
  rise.amp = 0.18f;
  rise.env = {0.05, 0.5, 0.9, 0.08};
  AddTone(b, rise);
  FinishOneShot(b, 0.6f);
  return b;
}

// Power boost: a chord whose filter and pitch surge upwards, ending in a shimmer.
Buffer MakePowerBoost() {
  Buffer b;
  const double chord[] = {45, 52, 57, 64};  // A2 E3 A3 E4
  for (double m : chord) {
    Tone t;
    t.gate = 0.5;
    t.freq = MidiToHz(m);
    t.freqEnd = MidiToHz(m + 12.0);
    t.wave = Wave::Saw;
    t.unison = 2;
    t.detuneCents = 12.0;
    t.amp = 0.22f;
    t.env = {0.03, 0.6, 0.8, 0.12};
    t.lowpass = 300.0;
    t.lowpassEnd = 6000.0;
    AddTone(b, t);
  }
  const double sparkle[] = {81, 88, 93};  // A5 E6 A6
  AddChord(b, Bell(0.45, 0, 0.15f, 0.08, 3.0, 0.7), sparkle, 3, 0.04);
  FinishOneShot(b, 0.68f);
  return b;
}

// Money boost: the register drawer clunks and rings, "ka-ching".
Buffer MakeMoneyBoost() {
  Buffer b;
  AddNoise(b, Click(0.0, 900.0, 0.7f, 0.03, 12));
  AddTone(b, Thump(0.0, 180.0, 90.0, 0.5f, 0.06));
  AddNoise(b, Click(0.07, 1500.0, 0.5f, 0.02, 121));
  AddTone(b, Bell(0.1, 2637.0, 0.4f, 0.16, 2.0, 1.0));   // E7
  AddTone(b, Bell(0.1, 3520.0, 0.3f, 0.14, 2.0, 1.0));   // A7
  AddTone(b, Bell(0.1, 1318.5, 0.2f, 0.16, 3.0, 0.5));
  FinishOneShot(b, 0.62f);
  return b;
}

// The bird flies in: three quick chirps.
Buffer MakeBirdChirp() {
  Buffer b;
  const double starts[] = {0.0, 0.11, 0.3};
  for (int i = 0; i < 3; ++i) {
    Tone c;
    c.start = starts[i];
    c.gate = i == 2 ? 0.09 : 0.06;
    c.freq = 2400.0;
    c.freqEnd = i == 2 ? 3600.0 : 4200.0;
    c.amp = 0.5f;
    c.env = {0.004, 0.2, 0.7, 0.02};
    c.vibratoHz = 38.0;
    c.vibratoCents = 70.0;
    AddTone(b, c);
  }
  FinishOneShot(b, 0.24f);
  return b;
}

// Desk phone with an ad waiting: two short bursts of an old bell ring.
Buffer MakePhoneRing() {
  Buffer b;
  for (int burst = 0; burst < 2; ++burst) {
    const double start = burst * 0.45;
    for (int i = 0; i < 8; ++i) {  // the clapper at 20 Hz
      const double at = start + i * 0.05;
      AddTone(b, Bell(at, 1396.9, 0.22f, 0.03, 1.41, 0.5));
      AddTone(b, Bell(at + 0.025, 1760.0, 0.18f, 0.03, 1.41, 0.5));
    }
  }
  Biquad lp;
  lp.Set(Biquad::Kind::LowPass, 5000.0, 0.7);
  for (float& s : b) s = lp.Process(s);
  FinishOneShot(b, 0.45f);
  return b;
}

// A memory picture unlocked: a bright four-note fanfare with sparkle.
Buffer MakeMemoryFanfare() {
  Buffer b;
  AddTone(b, Brass(0.0, 67, 0.08, 0.32f));   // G4
  AddTone(b, Brass(0.11, 72, 0.08, 0.32f));  // C5
  AddTone(b, Brass(0.22, 76, 0.08, 0.32f));  // E5
  AddTone(b, Brass(0.33, 79, 0.5, 0.34f));   // G5 held
  AddTone(b, Brass(0.33, 72, 0.5, 0.22f));
  AddTone(b, Brass(0.33, 64, 0.5, 0.2f));
  const double sparkle[] = {91, 96, 100, 103};
  AddChord(b, Bell(0.35, 0, 0.1f, 0.1, 3.0, 0.6), sparkle, 4, 0.05);
  FinishOneShot(b, 0.72f);
  return b;
}

// Boss cleared: a triplet pickup into a full chord hit with a cymbal.
Buffer MakeBossClearFanfare() {
  Buffer b;
  AddTone(b, Brass(0.0, 72, 0.06, 0.3f));    // C5
  AddTone(b, Brass(0.08, 72, 0.06, 0.3f));
  AddTone(b, Brass(0.16, 72, 0.06, 0.3f));
  const double chord[] = {72, 76, 79, 84};  // C major, top C6
  for (double m : chord) AddTone(b, Brass(0.26, m, 0.55, 0.2f));
  AddTone(b, Brass(0.26, 60, 0.55, 0.22f));
  AddTone(b, Thump(0.26, 140.0, 50.0, 0.7f, 0.22));
  AddNoise(b, Cymbal(0.26, 0.25f, 0.55));
  FinishOneShot(b, 0.75f);
  return b;
}

// Boss lost: the sad trombone, three sagging steps and a long wobbling fall.
Buffer MakeSadTrombone() {
  Buffer b;
  const double notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
  double at = 0.0;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Tone t = Brass(at, notes[i], last ? 0.34 : 0.14, 0.35f);
    t.freq = MidiToHz(notes[i] + 0.6);   // scoop down into each note
    t.freqEnd = MidiToHz(notes[i] - (last ? 0.7 : 0.0));
    t.sweepTime = last ? 0.34 : 0.05;
    t.lowpass = 500.0;
    t.lowpassEnd = 1800.0;
    t.env = {0.02, 0.2, 0.7, 0.05};
    if (last) {
      t.vibratoHz = 5.5;
      t.vibratoCents = 35.0;
    }
    AddTone(b, t);
    at += 0.18;
  }
  FinishOneShot(b, 0.5f);
  return b;
}

}  // namespace sfx
