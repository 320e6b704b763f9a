/*
 * Turns a tab-separated table into a map from id to texts. The header line gives the position of
 * each field the table compiler names; later lines are split the same way, read through those
 * positions and unescaped. A line with a bad escape is skipped without a message.
 */
#include "TextTable.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "rules/TableCompiler.h"

namespace brindlex::testing {

namespace {
std::vector<std::string> Cells(std::string line) {
    // getline keeps the '\r' of a CRLF file; left on, the last header name would match nothing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        cells.push_back(line.substr(start, tab - start));
    // Empty cells are kept so that positions stay in step with the header: "7\t\tb" gives "7", ""
    // and "b".
    cells.push_back(line.substr(start));
    return cells;
}
}  // namespace

std::map<int, TextRow> LoadTextTable(const std::string& path) {
    std::map<int, TextRow> rows;
    std::string text;
    if (!ReadTextFile(path, text)) return rows;
    std::istringstream in(text);
    std::string line;
    // The columns are found by their names, as the table compiler finds them.
    if (!std::getline(in, line)) return rows;
    const std::vector<std::string> header = Cells(line);
    const std::vector<std::string>& names = CommonStrFieldNames();
    std::size_t column[5];
    for (std::size_t f = 0; f < names.size(); ++f) {
        const auto at = std::find(header.begin(), header.end(), names[f]);
        if (at == header.end()) return {};
        column[f] = static_cast<std::size_t>(at - header.begin());
    }
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != header.size()) continue;
        std::string un[4];
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
            std::size_t badAt = 0;
            // Field 0 is the id, so text i sits in field i + 1.
            const auto cell = UnescapeCell(cells[column[i + 1]], badAt);
            if (!cell) ok = false;
            else un[i] = *cell;
        }
        if (!ok) continue;
        // A repeated id keeps its last row.
        rows[std::stoi(cells[column[0]])] = {un[0], un[1], un[2], un[3]};
    }
    return rows;
}

}  // namespace brindlex::testing
