#pragma once
// Small signal-processing kit for the synthesised effects and music.
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Deterministic noise so every build writes the same files.
class Rng {
public:
  explicit Rng(uint64_t seed);
  uint32_t Next();
  float Bipolar();                 // -1 .. 1
  float Range(float lo, float hi);
private:
  uint64_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

// Phase-accumulating oscillator; saw and square use polyBLEP to keep highs clean.
class Osc {
public:
  explicit Osc(double startPhase = 0.0) : phase_(startPhase) {}
  // `phaseOffset` (in cycles) shifts where the wave is read: phase modulation for FM.
  float Step(Wave wave, double freqHz, double pulseWidth = 0.25, double phaseOffset = 0.0);
private:
  double phase_;
};

class Biquad {
public:
  enum class Kind { LowPass, HighPass, BandPass, Peak };
  void Set(Kind kind, double freqHz, double q, double gainDb = 0.0);
  float Process(float x);
  void Reset() { z1_ = z2_ = 0.0; }
private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Attack / decay to sustain / release after the gate. Decay is a time constant.
struct Adsr {
  double attack = 0.004;
  double decay = 0.1;
  double sustain = 0.0;
  double release = 0.03;
  float At(double t, double gate) const;
  double Total(double gate) const { return gate + release; }
};

inline double MidiToHz(double midi) {
  return 440.0 * __builtin_pow(2.0, (midi - 69.0) / 12.0);
}

inline int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

}  // namespace sfx
