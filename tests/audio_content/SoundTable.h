#pragma once
// Reads the sound table of content/audio/SOUNDS.md: one row per file the game plays.
#include <string>
#include <vector>

namespace brindlex::audiocheck {

struct SoundEntry {
  int id = 0;
  std::string name;  // "Sound017", "BGM001"
  std::string kind;  // "effect", "loop" or "music"
  std::string sound; // the description column
};

// "108 bpm, 48 bars" in a music description → its exact length in seconds (4/4); 0 if absent.
double WholeBarsSeconds(const std::string& description);

// Rows whose third column is a known kind; other lines (header, prose) are skipped.
std::vector<SoundEntry> ParseSoundTable(const std::string& markdown);

std::string ReadTextFile(const std::string& path);  // empty when unreadable

}  // namespace brindlex::audiocheck
