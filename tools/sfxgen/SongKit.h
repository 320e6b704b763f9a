#pragma once
// Helpers the two songs share: chord names to voicings, and pattern writers.
#include <string>
#include <vector>

#include "Sequencer.h"

namespace sfx::song {

struct Chord {
  int root = 0;                // bass note, MIDI
  std::vector<int> voicing;    // keyboard notes, MIDI
};

// "Fmaj7", "Dm7", "C7", "Bb", "A7", "C7sus", "Edim"... Throws on a name it does not know.
Chord ChordByName(const std::string& name);

// Splits "Fmaj7 Dm7 | Gm7 C7" into one chord per bar, or two when a bar holds two names.
struct BarChords {
  std::vector<Chord> chords;   // one or two per bar
};
std::vector<BarChords> Progression(const std::string& text);

// Appends a melody line at startBeat; throws when the text is bad or does not fill `bars`.
void AddMelody(Track& track, const std::string& text, double startBeat, int bars,
               float velocity = 1.0f);

// One drum hit per listed sixteenth (0..15) in each bar of [firstBar, firstBar + bars).
void AddDrumPattern(Track& track, int firstBar, int bars, const std::vector<int>& sixteenths,
                    float velocity, double midi = 60.0);

// The chord sounding at a beat position inside one bar (first or second half).
const Chord& ChordAt(const BarChords& bar, double beatInBar);

}  // namespace sfx::song
