#pragma once
// Little-endian value reader for the binary data tables. Every read is
// bounds-checked: a read past the end fails, consumes nothing and leaves
// the target unchanged, so a truncated or damaged table can never read
// outside its bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace brindlex {

class BinaryReader {
public:
    BinaryReader() = default;
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

    std::size_t Position() const { return mPos; }
    std::size_t Remaining() const { return mBytes.size() - mPos; }
    bool AtEnd() const { return mPos >= mBytes.size(); }

    // Copies n bytes out; false (nothing consumed) when fewer remain.
    bool ReadBytes(void* out, std::size_t n) {
        if (n > Remaining()) return false;
        if (n > 0) std::memcpy(out, mBytes.data() + mPos, n);
        mPos += n;
        return true;
    }

private:
    std::span<const std::uint8_t> mBytes;
    std::size_t mPos = 0;
};

struct GDataReader {
    // Reads one value of T; returns false and leaves valueObj unchanged when the
    // bytes run out. Types other than the listed primitives are left unchanged.
    template <class T>
    static bool ReadValue(BinaryReader& reader, T& valueObj) {
        if constexpr (std::is_same_v<T, bool>) {
            std::uint8_t b = 0;
            if (!reader.ReadBytes(&b, 1)) return false;
            valueObj = b != 0;
            return true;
        } else if constexpr (std::is_arithmetic_v<T> && sizeof(T) <= 8) {
            std::uint8_t raw[sizeof(T)];
            if (!reader.ReadBytes(raw, sizeof(T))) return false;
            using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                      std::conditional_t<sizeof(T) == 2, std::uint16_t,
                      std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
            U bits = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(raw[i]) << (8 * i));
            std::memcpy(&valueObj, &bits, sizeof(T));
            return true;
        } else {
            return true;
        }
    }

    // Sets strObj to "", then reads a uint16 byte count and that many UTF-8 bytes.
    // Invalid UTF-8 is replaced, never trusted. False when the bytes run out.
    static bool ReadString(BinaryReader& reader, std::string& strObj);
};

}  // namespace brindlex
