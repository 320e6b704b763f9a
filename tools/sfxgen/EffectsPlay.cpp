// Effects of the desk itself: taps on the pile, clearing it, coins and diamonds.
#include "EffectKit.h"
#include "Effects.h"
#include "Mastering.h"

namespace sfx {
using namespace kit;

// Heard on every tap: soft start, papery, low on highs so it never tires.
Buffer MakePaperHit() {
  Buffer b;
  Noise body;
  body.gate = 0.035;
  body.amp = 0.9f;
  body.env = {0.003, 0.025, 0.0, 0.05};
  body.freq = 1900.0;
  body.freqEnd = 850.0;
  body.q = 0.9;
  body.seed = 17;
  AddNoise(b, body);
  AddTone(b, Thump(0.0, 210.0, 120.0, 0.55f, 0.07));
  Noise rustle = Click(0.006, 4200.0, 0.18f, 0.03, 171);
  rustle.kind = Biquad::Kind::HighPass;
  rustle.q = 0.7;
  AddNoise(b, rustle);
  Biquad soft;  // roll off the hiss: this one is heard hundreds of times
  soft.Set(Biquad::Kind::LowPass, 7000.0, 0.6);
  for (float& s : b) s = soft.Process(s);
  FinishOneShot(b, 0.5f);
  return b;
}

// Boosted or critical tap: a fuller punch with a short bright ring on top.
Buffer MakeHeavyHit() {
  Buffer b;
  AddTone(b, Thump(0.0, 150.0, 52.0, 0.9f, 0.16));
  Noise crunch;
  crunch.gate = 0.06;
  crunch.amp = 1.0f;
  crunch.env = {0.002, 0.04, 0.0, 0.08};
  crunch.freq = 1500.0;
  crunch.freqEnd = 450.0;
  crunch.q = 0.8;
  crunch.seed = 44;
  AddNoise(b, crunch);
  for (int i = 0; i < 5; ++i) {  // paper crackle
    AddNoise(b, Click(0.01 + i * 0.017, 2600.0 + 300.0 * i, 0.3f, 0.012, 440 + i));
  }
  AddTone(b, Bell(0.012, 1568.0, 0.18f, 0.07, 2.0, 0.8));
  AddTone(b, Bell(0.012, 2349.0, 0.1f, 0.05, 2.0, 0.6));
  Biquad soft;  // every tap sounds like this while the power boost runs
  soft.Set(Biquad::Kind::LowPass, 9000.0, 0.6);
  for (float& s : b) s = soft.Process(s);
  FinishOneShot(b, 0.72f);
  return b;
}

// The pile bursts: an upward whoosh, a soft boom and sheets fluttering down.
Buffer MakePileClear() {
  Buffer b;
  Noise whoosh;
  whoosh.gate = 0.22;
  whoosh.amp = 0.8f;
  whoosh.env = {0.05, 0.12, 0.3, 0.12};
  whoosh.freq = 450.0;
  whoosh.freqEnd = 4200.0;
  whoosh.q = 1.1;
  whoosh.seed = 11;
  AddNoise(b, whoosh);
  AddTone(b, Thump(0.02, 110.0, 38.0, 0.9f, 0.32));
  Rng rng(1111);
  for (int i = 0; i < 14; ++i) {
    const double at = 0.12 + 0.045 * i + rng.Range(0.0f, 0.02f);
    AddNoise(b, Click(at, rng.Range(1400.0f, 3400.0f), 0.35f * (1.0f - i / 16.0f), 0.025,
                      900 + static_cast<uint64_t>(i)));
  }
  const double sparkle[] = {79, 84, 88, 91};  // G5 C6 E6 G6
  AddChord(b, Bell(0.08, 0, 0.12f, 0.09, 3.0, 0.7), sparkle, 4, 0.045);
  FinishOneShot(b, 0.75f);
  return b;
}

// Coin chime: a quick two-note ding, round rather than buzzy.
Buffer MakeCoin() {
  Buffer b;
  Tone first = Bell(0.0, MidiToHz(83), 0.45f, 0.05, 2.0, 0.9);  // B5
  first.gate = 0.07;
  AddTone(b, first);
  Tone second = Bell(0.07, MidiToHz(88), 0.55f, 0.16, 2.0, 0.9);  // E6
  AddTone(b, second);
  Tone shine = Bell(0.07, MidiToHz(100), 0.08f, 0.08, 1.0, 0.0);  // E7 glint
  AddTone(b, shine);
  FinishOneShot(b, 0.62f);
  return b;
}

// Diamond: a glassy, slightly inharmonic sparkle running upwards.
Buffer MakeDiamond() {
  Buffer b;
  const double notes[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
  AddChord(b, Bell(0.0, 0, 0.32f, 0.14, 3.01, 1.1), notes, 4, 0.045);
  Noise shimmer;
  shimmer.start = 0.03;
  shimmer.gate = 0.25;
  shimmer.amp = 0.07f;
  shimmer.env = {0.04, 0.12, 0.0, 0.2};
  shimmer.kind = Biquad::Kind::HighPass;
  shimmer.freq = 7000.0;
  shimmer.q = 0.7;
  shimmer.seed = 25;
  AddNoise(b, shimmer);
  FinishOneShot(b, 0.62f);
  return b;
}

}  // namespace sfx
