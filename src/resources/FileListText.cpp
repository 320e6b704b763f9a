/*
 * Converts between content list text and FileItems. Reading goes from SplitLines to ParseLine,
 * which sorts a line into item, skipped or malformed; writing goes through FormatLine with the
 * same separators.
 */
#include "resources/FileListText.h"

#include <charconv>

#include "resources/RMSGlobal.h"

namespace brindlex {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The separator must not be empty, or the loop would never advance. With dropEmpty false there is
// at least one part, even for empty text, which is why ParseLine can read fields[0] unchecked.
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!dropEmpty || !part.empty()) parts.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + separator.size();
    }
    return parts;
}

}  // namespace

std::vector<std::string> FileListText::SplitLines(std::string_view text) {
    return Split(text, RMSGlobal::SPLIT_STRENDL.front(), true);
}

std::vector<std::string> FileListText::SplitFields(std::string_view line) {
    // Empty fields are kept so that the later ones hold their positions.
    return Split(line, RMSGlobal::SPLIT_STR.front(), false);
}

std::optional<std::int64_t> FileListText::ParseVersion(std::string_view field) {
    while (!field.empty() && IsWhite(field.front())) field.remove_prefix(1);
    while (!field.empty() && IsWhite(field.back())) field.remove_suffix(1);
    // from_chars accepts a minus but not a plus. " +7 " gives 7, while "7x" or a number too big
    // for 64 bits gives nullopt.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

FileListText::Line FileListText::ParseLine(std::string_view line) {
    Line out;
    const auto fields = SplitFields(line);
    out.item.filePath = fields[0];
    if (fields.size() < 2) return out;  // Malformed
    // Tested before the third field is required, so a two-field line is Skipped with version "x"
    // but Malformed with version "5".
    const auto version = ParseVersion(fields[1]);
    if (!version) {
        out.kind = LineKind::Skipped;
        return out;
    }
    if (fields.size() < 3) return out;  // Malformed
    out.item.fileVer = *version;
    out.item.fileMD5 = fields[2];
    out.kind = LineKind::Item;
    return out;
}

std::string FileListText::FormatLine(const FileItem& item) {
    return item.filePath + RMSGlobal::SPLIT_STR.front() + std::to_string(item.fileVer) + RMSGlobal::SPLIT_STR.front() +
           item.fileMD5 + RMSGlobal::SPLIT_STRENDL.front();
}

std::string FileListText::Format(const FileItemDic& items) {
    std::string text;
    // Lines follow the order in which the paths were first added.
    for (const auto& item : items.Items()) text += FormatLine(item);
    return text;
}

}  // namespace brindlex
