#include "TextTable.h"

#include <sstream>
#include <vector>

#include "rules/TableCompiler.h"

namespace brindlex::testing {

std::map<int, TextRow> LoadTextTable(const std::string& path) {
    std::map<int, TextRow> rows;
    std::string text;
    if (!ReadTextFile(path, text)) return rows;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        if (cells.size() != 5) continue;
        std::string un[4];
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
            std::size_t badAt = 0;
            const auto cell = UnescapeCell(cells[i + 1], badAt);
            if (!cell) ok = false;
            else un[i] = *cell;
        }
        if (!ok) continue;
        rows[std::stoi(cells[0])] = {un[0], un[1], un[2], un[3]};
    }
    return rows;
}

}  // namespace brindlex::testing
