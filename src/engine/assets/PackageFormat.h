#pragma once
// Our package archive: named files in one block of bytes.
//
//   offset 0   8 bytes  magic "BRXPKG01"
//   offset 8   uint32   entry count
//   then per entry: uint16 name length, name (UTF-8), uint32 offset, uint32 size
//   then the data area; each entry's offset counts from the data area's start.
//
// All numbers little-endian. Names are relative paths with "/" separators that
// stay below the package (no leading "/", no "." or "..", no backslash, no NUL).

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct PackageLimits {
    std::size_t maxBytes = 11534336;  // the unpack buffer of a downloaded package
    std::uint32_t maxEntries = 4096;
    std::size_t maxNameBytes = 255;
};

inline constexpr char kPackageMagic[8] = {'B', 'R', 'X', 'P', 'K', 'G', '0', '1'};

// Why a name is refused, or "" when it is acceptable.
std::string PackageNameProblem(const std::string& name, const PackageLimits& limits = {});

}  // namespace engine
