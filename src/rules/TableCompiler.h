#pragma once
// Compiles the tab-separated source tables into the game's binary table files:
// "skill", "maxskill" and "adreward" (record count, then fixed-layout records)
// and the packet-format common text table "CommonStr". A broken row stops the
// compile with the file, line and column of the problem; nothing is produced.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/TsvTable.h"

namespace brindlex {

enum class TableKind { Skill, MaxSkill, ADReward };

std::optional<TableKind> TableKindFromName(std::string_view name);
// The header the source table must have (in any column order).
const std::vector<std::string>& TableFieldNames(TableKind kind);
const std::vector<std::string>& CommonStrFieldNames();

struct CompileResult {
    bool ok = false;
    int records = 0;
    std::vector<std::uint8_t> bytes;
    TableError error;
};

CompileResult CompileTable(TableKind kind, std::string_view tsvText, const std::string& fileName);
CompileResult CompileCommonStr(std::string_view tsvText, const std::string& fileName);

// Undoes the cell escapes \n, \t and \\; any other backslash is an error
// (the index of the bad backslash is returned through badAt).
std::optional<std::string> UnescapeCell(std::string_view cell, std::size_t& badAt);

// Reads a whole text file; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace brindlex
