/*
 * Turns melody text into timed notes. ParseNotes splits on white space, hands each name to
 * NoteNumber and moves a running beat count forward. The first bad token stops it with `ok` false
 * and a message, leaving the notes read so far in the result.
 */
#include "NoteText.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace sfx {

int NoteNumber(const std::string& name) {
  if (name.size() < 2) return -1;
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSteps[letter - 'A'];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    // Accidentals add up, so "C##4" is 62, the same as "D4".
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size()) return -1;
  char* end = nullptr;
  const long octave = std::strtol(name.c_str() + i, &end, 10);
  if (*end != '\0' || octave < 0 || octave > 9) return -1;
  // MIDI counts octaves from -1, hence the extra one: "Bb4" gives 11 - 1 = 10, then 5 * 12 + 10 =
  // 70.
  return static_cast<int>((octave + 1) * 12 + semitone);
}

ParsedLine ParseNotes(const std::string& text, double startBeat, float velocity) {
  ParsedLine line;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    const size_t slash = token.find('/');
    if (slash == std::string::npos) {
      line.ok = false;
      line.error = "no length in '" + token + "'";
      return line;
    }
    const std::string name = token.substr(0, slash);
    char* end = nullptr;
    const double length = std::strtod(token.c_str() + slash + 1, &end);
    if (*end != '\0' || length <= 0.0) {
      line.ok = false;
      line.error = "bad length in '" + token + "'";
      return line;
    }
    if (name != "r") {
      const int midi = NoteNumber(name);
      if (midi < 0) {
        line.ok = false;
        line.error = "bad note in '" + token + "'";
        return line;
      }
      // a hair shorter than written so repeated notes re-articulate
      line.notes.push_back({startBeat + line.beats, length * 0.92, static_cast<double>(midi),
                            velocity});
    }
    // Advances by the written length, not the shortened one, and for rests too: in "C5/1 r/.5
    // D5/1" the second note starts at beat 1.5.
    line.beats += length;
  }
  return line;
}

}  // namespace sfx
