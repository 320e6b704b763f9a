#pragma once
// Writes the value encodings GDataReader reads: little-endian primitives and
// strings as a uint16 byte count followed by UTF-8 bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brindlex {

struct GDataWriter {
    template <class T>
    static void SaveValue(std::vector<std::uint8_t>& out, T value) {
        static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 8);
        if constexpr (std::is_same_v<T, bool>) {
            out.push_back(value ? 1 : 0);
        } else {
            using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                      std::conditional_t<sizeof(T) == 2, std::uint16_t,
                      std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
            U bits = 0;
            std::memcpy(&bits, &value, sizeof(T));
            for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    // False (nothing written) when the text is longer than the 16-bit count allows.
    static bool SaveString(std::vector<std::uint8_t>& out, std::string_view utf8);

    // Writes the whole array to a file, creating its folder; false on any failure.
    static bool SaveBytesToFile(const std::string& fPath, const std::vector<std::uint8_t>& dataBytes);
};

}  // namespace brindlex
