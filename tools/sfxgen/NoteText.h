#pragma once
// Melodies written as text: "C5/1 D#5/.5 r/.5 | Bb4/2" — note name with octave (or
// "r" for a rest), "/" and the length in beats. Bar lines "|" are only for reading.
#include <string>
#include <vector>

#include "Sequencer.h"

namespace sfx {

struct ParsedLine {
  std::vector<Note> notes;
  double beats = 0.0;  // total length including rests
  bool ok = true;
  std::string error;
};

ParsedLine ParseNotes(const std::string& text, double startBeat, float velocity = 1.0f);

// Note name with octave to a MIDI number ("C4" = 60); -1 when it is not one.
int NoteNumber(const std::string& name);

}  // namespace sfx
