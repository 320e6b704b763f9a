// Effects of the opening and ending stories, and the typing loop of their texts.
#include "EffectKit.h"
#include "Effects.h"
#include "Mastering.h"

namespace sfx {
using namespace kit;

// Typing under the ending's texts. Looped by the game, so the keystrokes are folded
// round the loop point and the ends meet without a gap or a fade.
Buffer MakeTypewriterLoop() {
  const double loopSeconds = 1.2;
  const double strokes[] = {0.0, 0.13, 0.24, 0.39, 0.5, 0.63, 0.79, 0.9, 1.03};
  Buffer b;
  Rng rng(19);
  for (int i = 0; i < 9; ++i) {
    const double at = strokes[i];
    const bool space = i == 5;  // one lower clack for the space bar
    AddNoise(b, Click(at, space ? 1500.0 : rng.Range(2600.0f, 3600.0f), 0.55f, 0.012,
                      190 + static_cast<uint64_t>(i)));
    AddTone(b, Thump(at + 0.002, space ? 190.0 : 260.0, space ? 120.0 : 170.0,
                     space ? 0.4f : 0.25f, 0.03));
    AddNoise(b, Click(at + 0.03, 1900.0, 0.12f, 0.01, 290 + static_cast<uint64_t>(i)));
  }
  const size_t loop = static_cast<size_t>(Samples(loopSeconds));
  Buffer folded(loop, 0.0f);
  for (size_t i = 0; i < b.size(); ++i) folded[i % loop] += b[i];
  ScaleToPeak(folded, 0.62f);
  return folded;
}

// Opening, first scene: a new day begins, a harp-like rising arpeggio.
Buffer MakeStoryMorning() {
  Buffer b;
  const double notes[] = {72, 76, 79, 83, 86};  // C5 E5 G5 B5 D6
  for (int i = 0; i < 5; ++i) AddTone(b, Pluck(i * 0.08, MidiToHz(notes[i]), 0.35f, 0.15));
  AddTone(b, Bell(0.4, MidiToHz(91), 0.12f, 0.12, 2.0, 0.5));
  FinishOneShot(b, 0.6f);
  return b;
}

// A scene sweeping past: a rising then falling whoosh.
Buffer MakeStoryWhoosh() {
  Buffer b;
  Noise up;
  up.gate = 0.3;
  up.amp = 0.7f;
  up.env = {0.25, 0.2, 0.6, 0.3};
  up.freq = 500.0;
  up.freqEnd = 3000.0;
  up.q = 1.3;
  up.seed = 32;
  AddNoise(b, up);
  Noise down = up;
  down.start = 0.3;
  down.gate = 0.05;
  down.env = {0.01, 0.1, 0.5, 0.25};
  down.freq = 3000.0;
  down.freqEnd = 900.0;
  down.seed = 321;
  AddNoise(b, down);
  FinishOneShot(b, 0.65f);
  return b;
}

// A surprise: a springy boing.
Buffer MakeStoryBoing() {
  Buffer b;
  Tone t;
  t.gate = 0.45;
  t.freq = 220.0;
  t.freqEnd = 330.0;
  t.sweepTime = 0.08;
  t.wave = Wave::Triangle;
  t.amp = 0.55f;
  t.env = {0.004, 0.18, 0.0, 0.05};
  t.vibratoHz = 14.0;
  t.vibratoCents = 120.0;
  t.lowpass = 2500.0;
  AddTone(b, t);
  FinishOneShot(b, 0.6f);
  return b;
}

// Hurrying along: soft footsteps with a shuffle of papers.
Buffer MakeStoryFootsteps() {
  Buffer b;
  for (int i = 0; i < 5; ++i) {
    const double at = i * 0.16;
    AddTone(b, Thump(at, i % 2 ? 150.0 : 170.0, 80.0, 0.6f, 0.06));
    Noise scuff = Click(at + 0.005, 900.0, 0.25f, 0.03, 340 + static_cast<uint64_t>(i));
    AddNoise(b, scuff);
  }
  Noise shuffle;
  shuffle.start = 0.1;
  shuffle.gate = 0.5;
  shuffle.amp = 0.12f;
  shuffle.env = {0.1, 0.4, 0.5, 0.1};
  shuffle.kind = Biquad::Kind::BandPass;
  shuffle.freq = 3000.0;
  shuffle.q = 0.8;
  shuffle.seed = 34;
  AddNoise(b, shuffle);
  FinishOneShot(b, 0.55f);
  return b;
}

// An idea: a bright ding with sparkles floating up.
Buffer MakeStoryIdea() {
  Buffer b;
  AddTone(b, Bell(0.0, MidiToHz(88), 0.45f, 0.18, 1.0, 1.0));  // E6
  AddTone(b, Bell(0.0, MidiToHz(76), 0.2f, 0.16, 1.0, 0.6));
  const double up[] = {95, 100, 103, 107};
  AddChord(b, Bell(0.12, 0, 0.08f, 0.06, 3.0, 0.5), up, 4, 0.06);
  FinishOneShot(b, 0.6f);
  return b;
}

// Joy: a bouncy three-note marimba figure.
Buffer MakeStoryYay() {
  Buffer b;
  const double notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
  const double times[] = {0.0, 0.1, 0.2, 0.3};
  for (int i = 0; i < 4; ++i) {
    Tone m = Bell(times[i], MidiToHz(notes[i]), i == 3 ? 0.5f : 0.4f, i == 3 ? 0.14 : 0.06,
                  4.0, 0.9);
    m.fmDecay = 0.01;
    AddTone(b, m);
    AddTone(b, Bell(times[i], MidiToHz(notes[i] - 12), 0.15f, 0.05, 1.0, 0.0));
  }
  FinishOneShot(b, 0.6f);
  return b;
}

// Applause: many short claps that swell and thin out.
Buffer MakeStoryApplause() {
  Buffer b;
  Rng rng(37);
  for (int i = 0; i < 70; ++i) {
    const double at = rng.Range(0.0f, 0.85f);
    const float swell = static_cast<float>(at < 0.2 ? 0.4 + 3.0 * at : 1.0 - 0.6 * (at - 0.2));
    AddNoise(b, Click(at, rng.Range(900.0f, 2200.0f), 0.35f * swell, 0.014,
                      700 + static_cast<uint64_t>(i)));
  }
  FinishOneShot(b, 0.72f);
  return b;
}

// A photo taken: the shutter's click-clack and a soft wind-on whirr.
Buffer MakeStoryShutter() {
  Buffer b;
  AddNoise(b, Click(0.0, 2500.0, 0.7f, 0.012, 38));
  AddTone(b, Thump(0.0, 400.0, 250.0, 0.25f, 0.02));
  AddNoise(b, Click(0.07, 1800.0, 0.8f, 0.015, 381));
  AddTone(b, Thump(0.07, 300.0, 180.0, 0.3f, 0.03));
  Tone whirr;
  whirr.start = 0.14;
  whirr.gate = 0.25;
  whirr.freq = 900.0;
  whirr.freqEnd = 1300.0;
  whirr.wave = Wave::Saw;
  whirr.amp = 0.06f;
  whirr.env = {0.02, 0.3, 0.8, 0.05};
  whirr.lowpass = 3000.0;
  whirr.vibratoHz = 60.0;
  whirr.vibratoCents = 40.0;
  AddTone(b, whirr);
  FinishOneShot(b, 0.75f);
  return b;
}

}  // namespace sfx
