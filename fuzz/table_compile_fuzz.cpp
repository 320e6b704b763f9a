// The tab-separated source tables as the content compilers read them: the TSV
// split, the column map, every table compile and the cell helpers.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "rules/TableCompiler.h"
#include "rules/TsvTable.h"

using namespace brindlex;

// The first byte picks the table compiler and the rest is the table text, which goes through the
// TSV split whichever compiler is picked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    // This guards both data[0] and size - 1, which would wrap round to a huge length at zero.
    if (size == 0) return 0;
    const std::string text = fuzzsupport::Text(data + 1, size - 1);
    TsvDocument doc;
    TableError err;
    if (ParseTsv(text, "fuzz.tsv", doc, err)) {
        std::vector<std::size_t> columns;
        (void)MapColumns(doc, CommonStrFieldNames(), "fuzz.tsv", columns, err);
        // The cells are walked even when the column mapping fails, as its result is dropped.
        for (const auto& row : doc.rows)
            for (const auto& cell : row.cells) {
                std::size_t badAt = 0;
                (void)UnescapeCell(cell, badAt);
                (void)ParseWholeNumber(cell, INT32_MIN, INT32_MAX);
            }
    }
    (void)err.ToString();
    // The compilers take the raw text, not doc, so they also meet text that ParseTsv refused. A
    // first byte of 6 gives 2, the ADReward table.
    switch (data[0] % 4) {
        case 0: (void)CompileTable(TableKind::Skill, text, "skill.tsv"); break;
        case 1: (void)CompileTable(TableKind::MaxSkill, text, "maxskill.tsv"); break;
        case 2: (void)CompileTable(TableKind::ADReward, text, "adreward.tsv"); break;
        case 3: (void)CompileCommonStr(text, "CommonStr.tsv"); break;
    }
    return 0;
}
