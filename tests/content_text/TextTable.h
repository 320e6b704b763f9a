#pragma once
// The common text table as written in content/text, one row per id with its
// four texts unescaped, for checks on the texts themselves.

#include <map>
#include <string>

namespace brindlex::testing {

struct TextRow {
    std::string tc, sc, jp, en;
    const std::string& Column(int i) const { return i == 0 ? tc : i == 1 ? sc : i == 2 ? jp : en; }
};

// Columns by their header names; empty when the file cannot be read or a
// column is missing. Rows with another number of cells are left out.
std::map<int, TextRow> LoadTextTable(const std::string& path);

inline const std::string kTextTablePath = std::string(BRX_SOURCE_DIR) + "/content/text/CommonStr.tsv";

}  // namespace brindlex::testing
