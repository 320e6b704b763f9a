#pragma once
// Tab-separated source tables: a header line of field names, then one row per
// record. Used by the content compilers; every problem is reported with the
// file, line and column it was found at.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex {

struct TableError {
    std::string file;
    int line = 0;    // 1-based; 0 = the file as a whole
    int column = 0;  // 1-based; 0 = the whole line
    std::string message;
    std::string ToString() const;
};

struct TsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

struct TsvDocument {
    std::vector<std::string> header;
    std::vector<TsvRow> rows;
};

// Splits the text into header and rows. Accepts a UTF-8 byte-order mark and
// CRLF line ends; skips empty lines. Fails on invalid UTF-8, a missing header
// or a row whose cell count differs from the header's.
bool ParseTsv(std::string_view text, const std::string& file, TsvDocument& out, TableError& err);

// Maps the header onto the expected field names: result[i] is the column of
// expected[i]. Fails on a missing, unknown or repeated name.
bool MapColumns(const TsvDocument& doc, const std::vector<std::string>& expected, const std::string& file,
                std::vector<std::size_t>& columns, TableError& err);

// A whole decimal number within [min, max]; an optional leading sign, no spaces.
std::optional<std::int64_t> ParseWholeNumber(std::string_view cell, std::int64_t min, std::int64_t max);

}  // namespace brindlex
