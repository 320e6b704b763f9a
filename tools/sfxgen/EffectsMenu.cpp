// Effects of buttons, pages and the title screen.
#include "EffectKit.h"
#include "Effects.h"
#include "Mastering.h"

namespace sfx {
using namespace kit;

// Confirm: a light tick and an upward pip.
Buffer MakeConfirm() {
  Buffer b;
  AddNoise(b, Click(0.0, 3200.0, 0.25f, 0.008, 22));
  Tone pip;
  pip.gate = 0.05;
  pip.freq = MidiToHz(81);      // A5
  pip.freqEnd = MidiToHz(88);   // E6
  pip.sweepTime = 0.03;
  pip.wave = Wave::Triangle;
  pip.amp = 0.5f;
  pip.env = {0.003, 0.05, 0.0, 0.05};
  AddTone(b, pip);
  FinishOneShot(b, 0.5f);
  return b;
}

// Close: the confirm pip turned downwards with a soft thunk.
Buffer MakeClose() {
  Buffer b;
  Tone pip;
  pip.gate = 0.06;
  pip.freq = MidiToHz(86);      // D6
  pip.freqEnd = MidiToHz(76);   // E5
  pip.sweepTime = 0.05;
  pip.wave = Wave::Triangle;
  pip.amp = 0.5f;
  pip.env = {0.003, 0.05, 0.0, 0.05};
  AddTone(b, pip);
  AddTone(b, Thump(0.035, 260.0, 160.0, 0.3f, 0.05));
  FinishOneShot(b, 0.48f);
  return b;
}

// Page turn: a swish rising through the paper with a flap at the end.
Buffer MakePageTurn() {
  Buffer b;
  Noise swish;
  swish.gate = 0.13;
  swish.amp = 0.7f;
  swish.env = {0.06, 0.08, 0.2, 0.07};
  swish.freq = 1300.0;
  swish.freqEnd = 4200.0;
  swish.q = 0.9;
  swish.seed = 26;
  AddNoise(b, swish);
  Noise flap = Click(0.15, 700.0, 0.45f, 0.03, 261);
  AddNoise(b, flap);
  FinishOneShot(b, 0.5f);
  return b;
}

// Album pick: a bubbly pop and a short two-bell shimmer.
Buffer MakeAlbumPick() {
  Buffer b;
  Tone pop;
  pop.gate = 0.04;
  pop.freq = 520.0;
  pop.freqEnd = 1250.0;
  pop.wave = Wave::Sine;
  pop.amp = 0.55f;
  pop.env = {0.002, 0.04, 0.0, 0.03};
  AddTone(b, pop);
  const double notes[] = {84, 91};  // C6 G6
  AddChord(b, Bell(0.04, 0, 0.3f, 0.1, 2.0, 0.7), notes, 2, 0.06);
  FinishOneShot(b, 0.52f);
  return b;
}

// Menu button: a wooden "pok", clearly apart from the confirm pip.
Buffer MakeMenuButton() {
  Buffer b;
  Tone wood;
  wood.gate = 0.09;
  wood.freq = MidiToHz(72);  // C5
  wood.amp = 0.7f;
  wood.env = {0.002, 0.035, 0.0, 0.04};
  wood.fmRatio = 3.9;
  wood.fmIndex = 1.4;
  wood.fmDecay = 0.01;
  AddTone(b, wood);
  AddNoise(b, Click(0.0, 1800.0, 0.2f, 0.01, 42));
  FinishOneShot(b, 0.52f);
  return b;
}

// Declining an ad: a gentle falling "bwoop", not a buzzer.
Buffer MakeAdDeclined() {
  Buffer b;
  Tone a;
  a.gate = 0.09;
  a.freq = MidiToHz(79);  // G5
  a.wave = Wave::Triangle;
  a.amp = 0.45f;
  a.env = {0.005, 0.2, 0.6, 0.04};
  AddTone(b, a);
  Tone c = a;
  c.start = 0.1;
  c.gate = 0.12;
  c.freq = MidiToHz(74);     // D5
  c.freqEnd = MidiToHz(72);  // sagging to C5
  c.env = {0.005, 0.15, 0.4, 0.08};
  AddTone(b, c);
  FinishOneShot(b, 0.32f);
  return b;
}

// Skill bought or suit worn: a quick rising arpeggio with a sparkle on top.
Buffer MakeSkillUp() {
  Buffer b;
  Tone base;
  base.gate = 0.06;
  base.wave = Wave::Pulse;
  base.pulseWidth = 0.3;
  base.amp = 0.28f;
  base.env = {0.003, 0.08, 0.3, 0.08};
  base.lowpass = 5000.0;
  base.lowpassEnd = 2500.0;
  const double notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
  AddChord(b, base, notes, 5, 0.05);
  Tone top = Bell(0.25, MidiToHz(96), 0.2f, 0.12, 3.0, 0.8);  // C7
  AddTone(b, top);
  FinishOneShot(b, 0.6f);
  return b;
}

// Start pressed: a rising sweep into a bright major chord.
Buffer MakeTitleStart() {
  Buffer b;
  Tone sweep;
  sweep.gate = 0.14;
  sweep.freq = 300.0;
  sweep.freqEnd = 1200.0;
  sweep.wave = Wave::Triangle;
  sweep.amp = 0.3f;
  sweep.env = {0.02, 0.5, 0.8, 0.03};
  AddTone(b, sweep);
  Noise air;
  air.gate = 0.14;
  air.amp = 0.25f;
  air.env = {0.06, 0.3, 0.5, 0.05};
  air.freq = 800.0;
  air.freqEnd = 5000.0;
  air.seed = 21;
  AddNoise(b, air);
  const double chord[] = {72, 76, 79, 84};  // C major
  Tone ep = Bell(0.15, 0, 0.28f, 0.16, 1.0, 1.4);
  AddChord(b, ep, chord, 4, 0.0);
  AddTone(b, Bell(0.15, MidiToHz(96), 0.1f, 0.1, 3.0, 0.6));
  FinishOneShot(b, 0.65f);
  return b;
}

// Logo shown on the title: the front-desk service bell, "ding!".
Buffer MakeTitleLogo() {
  Buffer b;
  AddNoise(b, Click(0.0, 5000.0, 0.15f, 0.006, 41));
  AddTone(b, Bell(0.0, 2093.0, 0.5f, 0.22, 2.76, 0.9));   // C7 strike, inharmonic
  AddTone(b, Bell(0.0, 1046.5, 0.22f, 0.2, 1.0, 0.3));    // body of the bell
  AddTone(b, Bell(0.0, 3136.0, 0.08f, 0.1, 1.0, 0.0));
  FinishOneShot(b, 0.6f);
  return b;
}

}  // namespace sfx
