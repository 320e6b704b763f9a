#pragma once
// Builds a package archive (see PackageFormat.h) for the content tools and tests.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/PackageFormat.h"

namespace engine {

class PackageWriter {
public:
    explicit PackageWriter(PackageLimits limits = {}) : mLimits(limits) {}

    // False (logged) for a refused or repeated name, or when the archive would
    // pass the limits.
    bool Add(const std::string& name, std::span<const std::uint8_t> bytes);
    std::size_t Count() const { return mEntries.size(); }
    // The archive bytes; nullopt when it would pass the size limit.
    std::optional<std::vector<std::uint8_t>> Finish() const;

    // Writes entries exactly as given, with no checks: tests build hostile archives with it.
    static std::vector<std::uint8_t> BuildUnchecked(
        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries);

private:
    PackageLimits mLimits;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> mEntries;
};

}  // namespace engine
