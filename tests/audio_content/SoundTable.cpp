/*
 * Turns the Markdown sound table into rows and reads tempo and bar counts from descriptions. Each
 * line is split at the bars, and the kind and the id decide whether it is a row, so prose and
 * headings drop out without an error.
 */
#include "SoundTable.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace brindlex::audiocheck {

namespace {
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}
}  // namespace

std::vector<SoundEntry> ParseSoundTable(const std::string& markdown) {
  std::vector<SoundEntry> rows;
  std::istringstream in(markdown);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    std::string cell;
    // Dropping the leading bar makes the id cell 0.
    std::istringstream cols(line.substr(1));
    while (std::getline(cols, cell, '|')) cells.push_back(Trim(cell));
    if (cells.size() < 3) continue;
    const std::string& kind = cells[2];
    if (kind != "effect" && kind != "loop" && kind != "music") continue;
    char* end = nullptr;
    const long id = std::strtol(cells[0].c_str(), &end, 10);
    // The whole cell has to be a number, so "9x" is refused; an empty cell would otherwise read as
    // 0.
    if (cells[0].empty() || *end != '\0') continue;
    rows.push_back({static_cast<int>(id), cells[1], kind, cells.size() > 4 ? cells[4] : ""});
  }
  return rows;
}

double WholeBarsSeconds(const std::string& description) {
  static const std::regex pattern(R"((\d+) bpm, (\d+) bars)");
  std::smatch m;
  if (!std::regex_search(description, m, pattern)) return 0.0;
  const double bpm = std::stod(m[1].str());
  const double bars = std::stod(m[2].str());
  // Four beats a bar: 48 bars at 108 bpm last 48 * 4 * 60 / 108, about 106.67 seconds.
  return bpm > 0.0 ? bars * 4.0 * 60.0 / bpm : 0.0;
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return "";
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace brindlex::audiocheck
