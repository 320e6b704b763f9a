#pragma once
// Text form of the content file lists: lines split on "\n" (empty lines
// dropped), fields split on "||": path, decimal 64-bit version, MD5; later
// fields are ignored. The local copy ends every line with "\n".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/FileItem.h"

namespace brindlex {

class FileListText {
public:
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitFields(std::string_view line);
    // Decimal int64 with an optional sign and surrounding white space.
    static std::optional<std::int64_t> ParseVersion(std::string_view field);

    enum class LineKind {
        Item,       // a usable entry
        Skipped,    // the version is not a number: the line is ignored
        Malformed,  // no "||", or a version without an MD5 field: the list is broken
    };
    struct Line {
        LineKind kind = LineKind::Malformed;
        FileItem item;  // filePath is set for every kind that has one
    };
    static Line ParseLine(std::string_view line);

    // path||version||md5 and a line break.
    static std::string FormatLine(const FileItem& item);
    static std::string Format(const FileItemDic& items);
};

}  // namespace brindlex
