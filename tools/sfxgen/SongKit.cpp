/*
 * Turns chord and melody text into MIDI notes and appends them to tracks. Progression splits a
 * chord line into bars and calls ChordByName for each name; ChordAt then picks the chord for a
 * beat within such a bar. AddMelody and AddDrumPattern push notes timed in beats, four to a bar.
 * An unknown chord or a melody of the wrong length ends in a std::runtime_error.
 */
#include "SongKit.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "NoteText.h"

namespace sfx::song {

Chord ChordByName(const std::string& name) {
  size_t i = 1;
  // An accidental belongs to the root, so "Bbm7" splits into "Bb" and "m7".
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) i = 2;
  const int pitch = NoteNumber(name.substr(0, i) + "2");  // bass in octave 2
  if (pitch < 0) throw std::runtime_error("unknown chord " + name);
  const std::string quality = name.substr(i);
  std::vector<int> intervals;
  if (quality == "") intervals = {0, 4, 7};
  else if (quality == "m") intervals = {0, 3, 7};
  else if (quality == "7") intervals = {0, 4, 7, 10};
  else if (quality == "m7") intervals = {0, 3, 7, 10};
  else if (quality == "maj7") intervals = {0, 4, 7, 11};
  else if (quality == "7sus") intervals = {0, 5, 7, 10};
  else if (quality == "dim") intervals = {0, 3, 6};
  else throw std::runtime_error("unknown chord quality " + name);
  Chord chord;
  chord.root = pitch;  // C2..B2: low, yet its harmonics carry on small speakers
  // keyboard voicing folded into F3..E4 for smooth movement between chords
  for (int iv : intervals) {
    // F3..E4 spans exactly twelve semitones, so each pitch class has one place in it. C7 starts
    // from 36 + 12 = 48 and gives 60, 64, 55, 58: chord order is kept, not pitch order.
    int n = pitch + 12 + iv;
    while (n < 53) n += 12;
    while (n > 64) n -= 12;
    chord.voicing.push_back(n);
  }
  return chord;
}

std::vector<BarChords> Progression(const std::string& text) {
  std::vector<BarChords> bars;
  std::istringstream in(text);
  std::string token;
  BarChords current;
  auto flush = [&] {
    // Empty bars are dropped, so a leading, trailing or doubled bar line adds none.
    if (!current.chords.empty()) bars.push_back(current);
    current = BarChords();
  };
  while (in >> token) {
    if (token == "|") flush();
    else current.chords.push_back(ChordByName(token));
  }
  flush();
  return bars;
}

void AddMelody(Track& track, const std::string& text, double startBeat, int bars,
               float velocity) {
  // Both checks come before the insert, so a rejected line leaves the track unchanged.
  const ParsedLine line = ParseNotes(text, startBeat, velocity);
  if (!line.ok) throw std::runtime_error("melody: " + line.error);
  if (std::abs(line.beats - bars * 4.0) > 1e-6) {
    throw std::runtime_error("melody fills " + std::to_string(line.beats) + " beats, not " +
                             std::to_string(bars * 4));
  }
  track.notes.insert(track.notes.end(), line.notes.begin(), line.notes.end());
}

void AddDrumPattern(Track& track, int firstBar, int bars, const std::vector<int>& sixteenths,
                    float velocity, double midi) {
  for (int bar = firstBar; bar < firstBar + bars; ++bar) {
    for (int s : sixteenths) {
      // every other hit a touch softer so straight patterns breathe
      const float v = velocity * ((s % 4) == 0 ? 1.0f : 0.8f);
      track.notes.push_back({bar * 4.0 + s * 0.25, 0.2, midi, v});
    }
  }
}

const Chord& ChordAt(const BarChords& bar, double beatInBar) {
  // chords[0] needs a non-empty bar, which Progression guarantees.
  if (bar.chords.size() > 1 && beatInBar >= 2.0) return bar.chords[1];
  return bar.chords[0];
}

}  // namespace sfx::song
