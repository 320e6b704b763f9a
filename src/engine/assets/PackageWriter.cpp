/*
 * Collects named blocks of bytes and lays them out as one archive: header, entry table, then the
 * data in table order. Names and the entry count are checked on adding, the total size only on
 * finishing.
 */
#include "engine/assets/PackageWriter.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
// Low byte first: 300 (0x012C) is written as 0x2C, 0x01.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

bool PackageWriter::Add(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::string problem = PackageNameProblem(name, mLimits);
    if (!problem.empty()) {
        Log::Error("PackageWriter: refused \"", name, "\": ", problem);
        return false;
    }
    // The comparison is exact, so names that differ only in case are separate entries.
    if (std::any_of(mEntries.begin(), mEntries.end(), [&](const auto& e) { return e.first == name; })) {
        Log::Error("PackageWriter: repeated entry \"", name, "\"");
        return false;
    }
    if (mEntries.size() >= mLimits.maxEntries) {
        Log::Error("PackageWriter: more than ", mLimits.maxEntries, " entries");
        return false;
    }
    // The bytes are copied, so the caller's buffer may go away after this call.
    mEntries.emplace_back(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return true;
}

std::optional<std::vector<std::uint8_t>> PackageWriter::Finish() const {
    // Built before the size test because header and table count too: one 5-byte name with 10 data
    // bytes takes 8 + 4 + 2 + 5 + 8 + 10 = 37 bytes.
    std::vector<std::uint8_t> out = BuildUnchecked(mEntries);
    if (out.size() > mLimits.maxBytes) {
        Log::Error("PackageWriter: archive of ", out.size(), " bytes passes the limit of ", mLimits.maxBytes);
        return std::nullopt;
    }
    return out;
}

std::vector<std::uint8_t> PackageWriter::BuildUnchecked(
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
    std::vector<std::uint8_t> out(kPackageMagic, kPackageMagic + sizeof(kPackageMagic));
    Put32(out, static_cast<std::uint32_t>(entries.size()));
    // Counts from the start of the data area: blocks of 10 and 4 bytes get offsets 0 and 10.
    std::uint32_t offset = 0;
    for (const auto& [name, data] : entries) {
        Put16(out, static_cast<std::uint16_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        Put32(out, offset);
        Put32(out, static_cast<std::uint32_t>(data.size()));
        offset += static_cast<std::uint32_t>(data.size());
    }
    // Must follow the same order as the table loop, or the offsets written there would point at
    // the wrong data.
    for (const auto& entry : entries) out.insert(out.end(), entry.second.begin(), entry.second.end());
    return out;
}

}  // namespace engine
