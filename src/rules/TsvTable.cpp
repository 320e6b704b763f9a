/*
 * Turns tab-separated text into a header and rows, then helps a caller interpret them. ParseTsv
 * checks the encoding, splits lines and cells, and guarantees that each row it stores is as wide
 * as the header. MapColumns then works on that document and tells which column holds each expected
 * field, so later code can index a row's cells without bounds checks. ParseWholeNumber converts a
 * single cell. Failures in the first two are described in a TableError, which ToString formats.
 */
#include "rules/TsvTable.h"

#include <charconv>

#include "persist/TextCodec.h"

namespace brindlex {

std::string TableError::ToString() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    if (column > 0) out += ":" + std::to_string(column);
    return out + ": " + message;
}

namespace {

// Empty cells are kept, so "a\t\tb" gives three cells and a trailing tab adds an empty last one.
// The width check in ParseTsv depends on this.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

bool ParseTsv(std::string_view text, const std::string& file, TsvDocument& out, TableError& err) {
    out = {};
    err = {file, 0, 0, ""};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Sanitizing changes only text that is not valid UTF-8, so a difference means bad input.
    if (SanitizeUtf8(text) != text) {
        // Find the line for the message.
        int line = 1;
        std::size_t lineStart = 0;
        // Running i up to and including text.size() also tests a last line that has no newline.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n') {
                const std::string_view l = text.substr(lineStart, i - lineStart);
                if (SanitizeUtf8(l) != l) break;
                ++line;
                lineStart = i + 1;
            }
        }
        err.line = line;
        err.message = "text is not valid UTF-8";
        return false;
    }
    int lineNo = 0;
    std::size_t pos = 0;
    bool haveHeader = false;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before empty lines are skipped, so reported numbers match the source file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (!haveHeader) {
            out.header = std::move(cells);
            haveHeader = true;
            continue;
        }
        if (cells.size() != out.header.size()) {
            err.line = lineNo;
            // Points at the first missing or surplus cell: with a header of 5, a row of 3 reports
            // column 4 and a row of 7 reports column 6.
            err.column = static_cast<int>(std::min(cells.size(), out.header.size()) + 1);
            err.message = "expected " + std::to_string(out.header.size()) + " columns, found " +
                          std::to_string(cells.size());
            return false;
        }
        out.rows.push_back({lineNo, std::move(cells)});
    }
    if (!haveHeader) {
        err.message = "no header line";
        return false;
    }
    return true;
}

bool MapColumns(const TsvDocument& doc, const std::vector<std::string>& expected, const std::string& file,
                std::vector<std::size_t>& columns, TableError& err) {
    columns.assign(expected.size(), 0);
    std::vector<bool> found(expected.size(), false);
    for (std::size_t c = 0; c < doc.header.size(); ++c) {
        const std::string& name = doc.header[c];
        std::size_t e = 0;
        while (e < expected.size() && expected[e] != name) ++e;
        if (e == expected.size()) {
            err = {file, 1, static_cast<int>(c + 1), "unknown column \"" + name + "\""};
            return false;
        }
        if (found[e]) {
            err = {file, 1, static_cast<int>(c + 1), "column \"" + name + "\" appears twice"};
            return false;
        }
        found[e] = true;
        columns[e] = c;
    }
    // Unknown and repeated names were refused above, so only absent fields remain to be found
    // here.
    for (std::size_t e = 0; e < expected.size(); ++e) {
        if (!found[e]) {
            err = {file, 1, 0, "missing column \"" + expected[e] + "\""};
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view cell, std::int64_t min, std::int64_t max) {
    if (cell.empty()) return std::nullopt;
    if (cell.front() == '+') cell.remove_prefix(1);
    if (cell.empty() || cell.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be consumed, so "12a" is refused although 12 was parsed; a number too
    // large for int64 fails through ec.
    if (ec != std::errc() || ptr != cell.data() + cell.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace brindlex
