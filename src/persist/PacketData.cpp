/*
 * Moves bytes, strings and whole files in and out of one growable buffer. Pushes reserve room
 * first and write at mPushIndex, gets read at mGetIndex, and the bytes between the two cursors are
 * still unread. The vector's size is capacity, so only mPushIndex tells how much is valid. Strings
 * go out as a 16-bit count followed by their units, and file saves can mask the valid bytes with a
 * one-byte key stored in front.
 */
#include "persist/PacketData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/FileSystem.h"
#include "persist/SharedRandom.h"
#include "persist/TextCodec.h"

namespace brindlex {

namespace {

std::uint8_t DrawXorKey() {
    // The standard distribution does not accept 8-bit types, so it draws an int and narrows it.
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(SharedRandom()));
}

}  // namespace

std::size_t Utf8ToUtf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if ((b & 0xC0) == 0x80) continue;  // continuation byte
        // Lead bytes F0 to F4 start a four-byte character, which needs a surrogate pair: F0 9F 98
        // 80 counts 2, while C3 A9 counts 1.
        units += (b >= 0xF0 && b <= 0xF4) ? 2 : 1;
    }
    // Exact for valid text; broken text is re-measured by the converter.
    return units;
}

// Keeps the part after the last "::", so brindlex::TTextData gives TTextData. A name that cannot
// be demangled is used in its mangled form.
std::string PacketTypeName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // The demangler allocates with malloc, so the caller frees the text, after it was copied into
    // name; null is fine here.
    std::free(readable);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Rewinds the cursors only; the bytes and the capacity stay for reuse.
void PacketData::Clear() {
    mPushIndex = 0;
    mGetIndex = 0;
    mOldGetIndex = 0;
}

void PacketData::Release() {
    Clear();
    mData = {};
}

// Grows the capacity but never shrinks it, and leaves the valid size alone.
void PacketData::AllocateSize(int dataSize) {
    if (dataSize <= 0) return;
    if (mData.size() < static_cast<std::size_t>(dataSize)) mData.resize(static_cast<std::size_t>(dataSize));
}

bool PacketData::Reserve(std::int64_t extra) {
    // Summed in 64 bits because an int could overflow: 2147483640 + 8 gives 2147483648, one over
    // the limit, and is refused.
    const std::int64_t needed = static_cast<std::int64_t>(mPushIndex) + extra;
    if (extra < 0 || needed > kMaxBufferBytes) {
        engine::Log::Error("PacketData push of ", extra, " bytes exceeds the buffer limit");
        return false;
    }
    AllocateSize(static_cast<int>(needed));
    return true;
}

void PacketData::PushBytes(std::span<const std::uint8_t> dataBytes) {
    PushBytes(dataBytes, 0, static_cast<int>(std::min<std::size_t>(dataBytes.size(), kMaxBufferBytes)));
}

void PacketData::PushBytes(std::span<const std::uint8_t> dataBytes, int dataIndex, int dataSize) {
    if (dataBytes.data() == nullptr || dataIndex < 0 || dataSize <= 0) return;
    // All or nothing: index 4 with size 3 in a 6-byte span ends at 7, so nothing is pushed.
    if (static_cast<std::int64_t>(dataIndex) + dataSize > static_cast<std::int64_t>(dataBytes.size())) return;
    if (!Reserve(dataSize)) return;
    std::memcpy(mData.data() + mPushIndex, dataBytes.data() + dataIndex, static_cast<std::size_t>(dataSize));
    mPushIndex += dataSize;
}

std::optional<std::vector<std::uint8_t>> PacketData::GetBytes(int dataSize) {
    // The read cursor can stand past the write cursor after a failed file read; the difference is
    // then negative and the get is refused.
    if (dataSize <= 0 || mGetIndex < 0 || mPushIndex - mGetIndex < dataSize) return std::nullopt;
    std::vector<std::uint8_t> out(mData.begin() + mGetIndex, mData.begin() + mGetIndex + dataSize);
    mGetIndex += dataSize;
    return out;
}

// Drops the bytes already read: with 10 written and 6 read, the last 4 move to the front and the
// cursors become 4 and 0.
void PacketData::MoveDataToHead() {
    if (mData.empty()) {
        mPushIndex = 0;
        mGetIndex = 0;
        return;
    }
    const int unread = std::max(0, mPushIndex - mGetIndex);
    if (unread > 0 && mGetIndex > 0)
        std::memmove(mData.data(), mData.data() + mGetIndex, static_cast<std::size_t>(unread));
    mPushIndex = unread;
    mGetIndex = 0;
}

void PacketData::LoadTextAstData(const std::vector<std::uint8_t>* textAst) {
    if (textAst == nullptr) return;
    PushBytes(*textAst);
}

void PacketData::PushString(std::string_view utf8) { PushUnits(Utf8ToUtf16(utf8)); }

void PacketData::PushString(std::u16string_view units) { PushUnits(units); }

// Writes the count, then each unit low byte first, so "A" becomes 01 00 41 00.
void PacketData::PushUnits(std::u16string_view units) {
    std::size_t n = units.size();
    if (n > static_cast<std::size_t>(kMaxStringUnits)) {
        // Cut at the limit rather than wrap the count, and never inside a pair.
        engine::Log::Error("PacketData string of ", n, " UTF-16 units cut to ", kMaxStringUnits);
        n = kMaxStringUnits;
        // A high surrogate in last place would lose its partner, so it goes too and 65534 units
        // remain.
        if (units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
    }
    // Room for count and units is taken together, so a refused string leaves no lone count behind
    // and the loop can write without further checks.
    if (!Reserve(2 + 2 * static_cast<std::int64_t>(n))) return;
    PushUShort(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        mData[static_cast<std::size_t>(mPushIndex)] = static_cast<std::uint8_t>(units[i] & 0xFF);
        mData[static_cast<std::size_t>(mPushIndex) + 1] = static_cast<std::uint8_t>(units[i] >> 8);
        mPushIndex += 2;
    }
}

void PacketData::PushUTF8String(std::string_view utf8) {
    // Cleaned before it is measured, since a replacement character takes three bytes and the count
    // must match what is written. Here the count is in bytes, not UTF-16 units.
    const std::string text = SanitizeUtf8(utf8);
    std::size_t n = text.size();
    if (n > static_cast<std::size_t>(kMaxStringUnits)) {
        engine::Log::Error("PacketData UTF-8 string of ", n, " bytes cut to ", kMaxStringUnits);
        n = Utf8PrefixLength(text, kMaxStringUnits);
    }
    if (!Reserve(2 + static_cast<std::int64_t>(n))) return;
    PushUShort(static_cast<std::uint16_t>(n));
    std::memcpy(mData.data() + mPushIndex, text.data(), n);
    mPushIndex += static_cast<int>(n);
}

std::u16string PacketData::GetStringUtf16() {
    // Also 0, with the cursor unmoved, when fewer than two bytes are left, so a missing string
    // looks like an empty one; TryGet tells them apart.
    const int n = GetUShort();
    if (n == 0) return {};
    if (mPushIndex - mGetIndex < 2 * n) return {};
    std::u16string units(static_cast<std::size_t>(n), u'\0');
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(mGetIndex) + 2 * static_cast<std::size_t>(i);
        units[static_cast<std::size_t>(i)] = static_cast<char16_t>(mData[at] | (mData[at + 1] << 8));
    }
    mGetIndex += 2 * n;
    return units;
}

std::string PacketData::GetString() { return Utf16ToUtf8(GetStringUtf16()); }

std::string PacketData::GetUTF8String() {
    const int n = GetUShort();
    if (n == 0) return {};
    if (mPushIndex - mGetIndex < n) return {};
    // A view into the buffer; the returned string is built from it before anything can change
    // mData.
    std::string_view raw(reinterpret_cast<const char*>(mData.data()) + mGetIndex, static_cast<std::size_t>(n));
    mGetIndex += n;
    return SanitizeUtf8(raw);
}

bool PacketData::SaveToFile(const std::string& fPath, bool isXor) {
    try {
        // With no buffer at all the file is empty even in the XOR form, without a key byte.
        if (mData.empty()) return engine::fs_util::WriteFileAtomic(fPath, {});
        if (!isXor) return engine::fs_util::WriteFileAtomic(fPath, Bytes());
        std::vector<std::uint8_t> out;
        out.reserve(static_cast<std::size_t>(mPushIndex) + 1);
        const std::uint8_t key = DrawXorKey();
        out.push_back(key);
        for (const std::uint8_t b : Bytes()) out.push_back(static_cast<std::uint8_t>(b ^ key));
        return engine::fs_util::WriteFileAtomic(fPath, out);
    } catch (const std::exception& e) {
        engine::Log::Error("PacketData cannot save ", fPath, ": ", e.what());
        return false;
    }
}

bool PacketData::ReadFromFile(const std::string& fPath, bool isXor) {
    // Reset first, so after a failed read the old bytes no longer count as valid.
    mPushIndex = 0;
    try {
        auto bytes = engine::fs_util::ReadWholeFile(fPath);
        if (!bytes) return false;
        mData = std::move(*bytes);
        mPushIndex = static_cast<int>(mData.size());
        if (isXor && !mData.empty()) {
            // Copied by value because the loop below also XORs the key byte with itself, turning
            // mData[0] into 0. Size still counts that byte.
            const std::uint8_t key = mData[0];
            for (auto& b : mData) b = static_cast<std::uint8_t>(b ^ key);
            mGetIndex = 1;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("PacketData cannot read ", fPath, ": ", e.what());
        mPushIndex = 0;
        return false;
    }
}

}  // namespace brindlex
