/*
 * Compiles tab-separated table text into the binary form of the game's tables. Compile handles the
 * three numeric tables from lists of field specs, which name the columns, choose the check for a
 * cell and store its value in a record; CompileCommonStr does the same job for the language texts
 * with PacketData. Both parse the text, map column names to positions, check row by row, and
 * finally write the record count over a placeholder at the front. The first problem stops the work
 * and is reported with file, line and column. Output bytes are handed over only after all rows
 * have passed.
 */
#include "rules/TableCompiler.h"

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "persist/PacketData.h"
#include "rules/GDataWriter.h"
#include "rules/Records.h"
#include "rules/TableFormat.h"

namespace brindlex {
namespace {

// Held as 64-bit values so that they can serve as bounds for a number parsed in 64 bits, before
// anything is narrowed.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Decides how Compile checks a cell: Int32 and UInt16 by number range, String by length in bytes.
enum class Cell { Int32, UInt16, String };

// Describes one column of a table whose rows become records of type R. Just one of the two setters
// is filled, setText for Cell::String and setNumber otherwise; calling the empty one would throw
// std::bad_function_call, so cell and setter must agree.
template <class R>
struct FieldSpec {
    std::string name;
    Cell cell;
    // Runs after the range check for the field's cell kind, so the narrowing casts in the setters
    // lose nothing as long as that kind matches the target field.
    std::function<void(R&, std::int64_t)> setNumber;
    std::function<void(R&, std::string)> setText;
};

template <class R>
FieldSpec<R> Number(std::string name, Cell cell, std::function<void(R&, std::int64_t)> set) {
    return {std::move(name), cell, std::move(set), {}};
}

// The first entry must stay the key, because Compile tests field 0 for zero and duplicates.
// UpdateResourceKind, CoolDown and CoolDownOver have no column and keep the values of the record's
// constructor. The Para fields are doubles in the record but accept only whole numbers in the
// sheet.
const std::vector<FieldSpec<TSkillData>>& SkillSpec() {
    static const std::vector<FieldSpec<TSkillData>> fields = {
        Number<TSkillData>("Id", Cell::Int32, [](TSkillData& r, std::int64_t v) { r.Id = static_cast<std::int32_t>(v); }),
        Number<TSkillData>("Idx", Cell::UInt16, [](TSkillData& r, std::int64_t v) { r.Idx = static_cast<std::uint16_t>(v); }),
        Number<TSkillData>("DisplayLv", Cell::UInt16,
                           [](TSkillData& r, std::int64_t v) { r.DisplayLv = static_cast<std::uint16_t>(v); }),
        Number<TSkillData>("Para1", Cell::Int32, [](TSkillData& r, std::int64_t v) { r.Para1 = static_cast<double>(v); }),
        Number<TSkillData>("Para2", Cell::Int32, [](TSkillData& r, std::int64_t v) { r.Para2 = static_cast<double>(v); }),
        Number<TSkillData>("Para3", Cell::Int32, [](TSkillData& r, std::int64_t v) { r.Para3 = static_cast<double>(v); }),
        Number<TSkillData>("NextLvId", Cell::Int32,
                           [](TSkillData& r, std::int64_t v) { r.NextLvId = static_cast<std::int32_t>(v); }),
        Number<TSkillData>("HowMuchToUpdate", Cell::Int32,
                           [](TSkillData& r, std::int64_t v) { r.HowMuchToUpdate = static_cast<double>(v); }),
        {"IconName", Cell::String, {}, [](TSkillData& r, std::string s) { r.IconName = std::move(s); }},
    };
    return fields;
}

// Here the key is the skill index Idx, so a skill can have at most one growth row.
const std::vector<FieldSpec<TMaxSkillData>>& MaxSkillSpec() {
    using R = TMaxSkillData;
    static const std::vector<FieldSpec<R>> fields = {
        Number<R>("Idx", Cell::UInt16, [](R& r, std::int64_t v) { r.Idx = static_cast<std::uint16_t>(v); }),
        Number<R>("Para1", Cell::Int32, [](R& r, std::int64_t v) { r.Para1 = static_cast<double>(v); }),
        Number<R>("Para2", Cell::Int32, [](R& r, std::int64_t v) { r.Para2 = static_cast<double>(v); }),
        Number<R>("Para3", Cell::Int32, [](R& r, std::int64_t v) { r.Para3 = static_cast<double>(v); }),
        Number<R>("HowMuchToUpdate", Cell::Int32, [](R& r, std::int64_t v) { r.HowMuchToUpdate = static_cast<double>(v); }),
    };
    return fields;
}

// Probability and the Para values are whole numbers in the sheet and become doubles in the record,
// so a weight of 12.5 percent cannot be entered.
const std::vector<FieldSpec<TADRewardData>>& ADRewardSpec() {
    using R = TADRewardData;
    static const std::vector<FieldSpec<R>> fields = {
        Number<R>("Id", Cell::Int32, [](R& r, std::int64_t v) { r.Id = static_cast<std::int32_t>(v); }),
        Number<R>("Kind", Cell::Int32, [](R& r, std::int64_t v) { r.Kind = static_cast<std::int32_t>(v); }),
        Number<R>("RewardIdx", Cell::Int32, [](R& r, std::int64_t v) { r.RewardIdx = static_cast<std::int32_t>(v); }),
        Number<R>("Probability", Cell::Int32, [](R& r, std::int64_t v) { r.Probability = static_cast<double>(v); }),
        Number<R>("Para1", Cell::Int32, [](R& r, std::int64_t v) { r.Para1 = static_cast<double>(v); }),
        Number<R>("Para2", Cell::Int32, [](R& r, std::int64_t v) { r.Para2 = static_cast<double>(v); }),
        Number<R>("Para3", Cell::Int32, [](R& r, std::int64_t v) { r.Para3 = static_cast<double>(v); }),
    };
    return fields;
}

// Keeps the order of the specs, which is what lets columns[f] in Compile belong to fields[f].
template <class R>
std::vector<std::string> NamesOf(const std::vector<FieldSpec<R>>& fields) {
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.name);
    return names;
}

// Parses and checks every row; the key is the first field and must be unique
// and nonzero (the game never stores a key of 0).
template <class R>
CompileResult Compile(const std::vector<FieldSpec<R>>& fields, std::string_view text, const std::string& file,
                      void (*write)(std::vector<std::uint8_t>&, const R&)) {
    // ok is set only at the very end, so each early return hands back a result with its error
    // filled in and no bytes.
    CompileResult result;
    TsvDocument doc;
    if (!ParseTsv(text, file, doc, result.error)) return result;
    std::vector<std::size_t> columns;
    if (!MapColumns(doc, NamesOf(fields), file, columns, result.error)) return result;

    std::vector<std::uint8_t> bytes;
    // Reserves the space for the count, which is known only after the last row.
    GDataWriter::SaveValue<std::int32_t>(bytes, 0);  // count, filled in below
    // Maps each key to the line that first used it, for the duplicate message.
    std::map<std::int64_t, int> keyLines;
    for (const TsvRow& row : doc.rows) {
        R record(true);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            // Cells are reached through the mapped position and not through f, so the sheet may
            // order its columns differently from the specs.
            const std::string& cell = row.cells[columns[f]];
            // Positions count from 0, while the column in an error message counts from 1.
            const int column = static_cast<int>(columns[f] + 1);
            auto fail = [&](const std::string& message) {
                result.error = {file, row.line, column, fields[f].name + ": " + message};
            };
            if (fields[f].cell == Cell::String) {
                // fail returns nothing, so the comma runs it first and then returns result, which
                // by then carries the error. The other checks below use the same form.
                if (cell.size() > 0xFFFF) return fail("text longer than 65535 bytes"), result;
                fields[f].setText(record, cell);
                continue;
            }
            const bool u16 = fields[f].cell == Cell::UInt16;
            // The range follows the cell kind: 70000 passes in an Int32 column but is refused in a
            // UInt16 one, where a cast would have wrapped it to 4464.
            const auto value = ParseWholeNumber(cell, u16 ? 0 : kInt32Min, u16 ? 0xFFFF : kInt32Max);
            if (!value) {
                return fail("\"" + cell + "\" is not a whole number in " + (u16 ? "0..65535" : "the int32 range")),
                       result;
            }
            if (f == 0) {
                if (*value == 0) return fail("id 0 is not allowed"), result;
                auto [it, inserted] = keyLines.emplace(*value, row.line);
                if (!inserted) return fail("duplicate id " + cell + " (first on line " + std::to_string(it->second) + ")"), result;
            }
            fields[f].setNumber(record, *value);
        }
        write(bytes, record);
        ++result.records;
    }
    std::vector<std::uint8_t> count;
    GDataWriter::SaveValue<std::int32_t>(count, result.records);
    // Overwrites the placeholder in place. Both were written by SaveValue<std::int32_t>, so they
    // have the same width and the records behind them do not move.
    std::copy(count.begin(), count.end(), bytes.begin());
    result.bytes = std::move(bytes);
    result.ok = true;
    return result;
}

}  // namespace

// The match is exact and case-sensitive; any other name gives nullopt.
std::optional<TableKind> TableKindFromName(std::string_view name) {
    if (name == "skill") return TableKind::Skill;
    if (name == "maxskill") return TableKind::MaxSkill;
    if (name == "adreward") return TableKind::ADReward;
    return std::nullopt;
}

const std::vector<std::string>& TableFieldNames(TableKind kind) {
    // The lists are built once and live until the program ends, so callers may keep the returned
    // reference.
    static const std::vector<std::string> skill = NamesOf(SkillSpec());
    static const std::vector<std::string> maxskill = NamesOf(MaxSkillSpec());
    static const std::vector<std::string> adreward = NamesOf(ADRewardSpec());
    switch (kind) {
        case TableKind::Skill: return skill;
        case TableKind::MaxSkill: return maxskill;
        case TableKind::ADReward: return adreward;
    }
    return skill;
}

const std::vector<std::string>& CommonStrFieldNames() {
    // textID must stay first: CompileCommonStr reads column 0 as the id and the rest as texts, and
    // writes them in this order.
    static const std::vector<std::string> names = {"textID", "textStr", "textStr_CN", "textStr_JP", "textStr_EN"};
    return names;
}

CompileResult CompileTable(TableKind kind, std::string_view tsvText, const std::string& fileName) {
    switch (kind) {
        case TableKind::Skill: return Compile(SkillSpec(), tsvText, fileName, &TableFormat::WriteSkill);
        case TableKind::MaxSkill: return Compile(MaxSkillSpec(), tsvText, fileName, &TableFormat::WriteMaxSkill);
        case TableKind::ADReward: return Compile(ADRewardSpec(), tsvText, fileName, &TableFormat::WriteADReward);
    }
    // Reached only by a value that is none of the enumerators; the caller then gets a
    // default-constructed result with no error text from here.
    return {};
}

// Turns the two-character escapes for newline, tab and backslash into single characters. On any
// other escape it returns nullopt and sets badAt to the byte position of the backslash; on success
// badAt is left untouched.
std::optional<std::string> UnescapeCell(std::string_view cell, std::size_t& badAt) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        // A backslash at the very end of the cell has no partner, so next becomes '\0' and the
        // cell is refused like one with an unknown escape.
        const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            badAt = i;
            return std::nullopt;
        }
        // Skips the escape's second character; the loop's own ++i has passed just the backslash.
        // Without it the n of a newline escape would also be copied.
        ++i;
    }
    return out;
}

CompileResult CompileCommonStr(std::string_view tsvText, const std::string& fileName) {
    CompileResult result;
    TsvDocument doc;
    if (!ParseTsv(tsvText, fileName, doc, result.error)) return result;
    std::vector<std::size_t> columns;
    if (!MapColumns(doc, CommonStrFieldNames(), fileName, columns, result.error)) return result;

    PacketData pack;
    // Written by PacketData but later overwritten with bytes from GDataWriter, so both must store
    // a 32-bit integer with the same width and byte order.
    pack.PushInt(0);  // count, filled in below
    std::map<std::int64_t, int> idLines;
    for (const TsvRow& row : doc.rows) {
        const std::string& idCell = row.cells[columns[0]];
        // The lower bound of 1 refuses zero and negative ids, whereas Compile lets negative keys
        // through in Int32 columns.
        const auto id = ParseWholeNumber(idCell, 1, kInt32Max);
        if (!id) {
            result.error = {fileName, row.line, static_cast<int>(columns[0] + 1),
                            "textID: \"" + idCell + "\" is not a positive whole number"};
            return result;
        }
        auto [it, inserted] = idLines.emplace(*id, row.line);
        if (!inserted) {
            result.error = {fileName, row.line, static_cast<int>(columns[0] + 1),
                            "textID: duplicate id " + idCell + " (first on line " + std::to_string(it->second) + ")"};
            return result;
        }
        pack.PushInt(static_cast<std::int32_t>(*id));
        for (std::size_t f = 1; f < columns.size(); ++f) {
            const std::string& cell = row.cells[columns[f]];
            std::size_t badAt = 0;
            const auto text = UnescapeCell(cell, badAt);
            const int column = static_cast<int>(columns[f] + 1);
            const std::string& name = CommonStrFieldNames()[f];
            if (!text) {
                // substr takes the backslash and the character after it, or the backslash alone at
                // the end of the cell.
                result.error = {fileName, row.line, column,
                                name + ": unknown escape \"" + cell.substr(badAt, 2) + "\" (use \\n, \\t or \\\\)"};
                return result;
            }
            // Measured after unescaping and in bytes: a newline escape counts as 1, while a
            // Chinese character usually takes 3 in UTF-8.
            if (text->size() > 0xFFFF) {
                result.error = {fileName, row.line, column, name + ": text longer than 65535 bytes"};
                return result;
            }
            pack.PushUTF8String(*text);
        }
        ++result.records;
    }
    result.bytes.assign(pack.Bytes().begin(), pack.Bytes().end());
    std::vector<std::uint8_t> count;
    GDataWriter::SaveValue<std::int32_t>(count, result.records);
    // Has to come after the assign above, which would otherwise put the zero placeholder back.
    std::copy(count.begin(), count.end(), result.bytes.begin());
    result.ok = true;
    return result;
}

bool ReadTextFile(const std::string& path, std::string& out) {
    // Binary mode keeps the platform from translating line ends, so the text arrives byte for
    // byte.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    // Tests the file and not the buffer: streaming an empty file sets the fail bit on buffer, yet
    // it still counts as a successful read of an empty text. On failure out keeps its old content.
    if (file.bad()) return false;
    out = buffer.str();
    return true;
}

}  // namespace brindlex
