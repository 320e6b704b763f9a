/*
 * Helpers for text and bytes: hashes and DES over nettle, hex and base64, number parsing, path
 * checks, and cuts counted in UTF-16 units. Most string overloads view their text as bytes and
 * pass it to the span versions, where the work is done. Bad input is answered with nullopt, an
 * empty string or a fixed value, so callers have to know which one a method uses.
 */
#include "resources/StringUtil.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "persist/TextCodec.h"

namespace brindlex {

namespace {

// Only a view: the string must outlive the span and stay unchanged meanwhile.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Looks at the last path component only: "a/b.txt" has an extension, "a.b/c" and "a/b." have none,
// and ".cfg" counts as having one. CheckDirectory and ChkPathIsExist use this to tell files from
// folders without touching the disk.
bool HasExtension(const std::string& pathStr) {
    const std::filesystem::path p(pathStr);
    const std::string name = p.filename().string();
    const auto dot = name.rfind('.');
    return dot != std::string::npos && dot + 1 < name.size();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// DES-CBC with PKCS7 padding over nettle; nullopt on bad sizes, weak keys or padding.
std::optional<StringUtil::Bytes> DesCbc(bool encrypt, std::span<const std::uint8_t> data,
                                        std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) return std::nullopt;
    des_ctx ctx{};
    if (!des_set_key(&ctx, key.data())) return std::nullopt;  // weak key
    std::uint8_t chain[DES_BLOCK_SIZE];
    // CBC overwrites its chaining block as it goes, so it works on a copy and the caller's IV
    // stays as it was.
    std::memcpy(chain, iv.data(), DES_BLOCK_SIZE);
    if (encrypt) {
        // The padding is 1 to 8 bytes, each holding the count: 5 bytes of data get three bytes of
        // 3, and 8 bytes get a whole extra block of 8s. Decryption can therefore always expect
        // padding.
        const std::size_t pad = DES_BLOCK_SIZE - data.size() % DES_BLOCK_SIZE;
        StringUtil::Bytes in(data.begin(), data.end());
        in.insert(in.end(), pad, static_cast<std::uint8_t>(pad));
        StringUtil::Bytes out(in.size());
        cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, chain, in.size(),
                    out.data(), in.data());
        return out;
    }
    if (data.empty() || data.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    StringUtil::Bytes out(data.size());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, chain, data.size(),
                out.data(), data.data());
    const std::size_t pad = out.back();
    // The last byte tells the padding length. Checking its range first keeps the subtraction below
    // from going under zero, as the output holds at least one block.
    if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace

void StringUtil::XorBytes(Bytes* iValueAy, std::uint8_t xorCode, std::int32_t aySize) {
    if (iValueAy == nullptr) return;
    XorBytes(std::span<std::uint8_t>(*iValueAy), xorCode, aySize);
}

// A positive aySize limits the work to that many leading bytes, capped at the real size; zero or
// less means all of them. Applying the same code and size twice restores the data.
void StringUtil::XorBytes(std::span<std::uint8_t> iValueAy, std::uint8_t xorCode, std::int32_t aySize) {
    std::size_t n = iValueAy.size();
    if (aySize > 0 && static_cast<std::size_t>(aySize) < n) n = static_cast<std::size_t>(aySize);
    for (std::size_t i = 0; i < n; ++i) iValueAy[i] = static_cast<std::uint8_t>(iValueAy[i] ^ xorCode);
}

std::string StringUtil::ToMD5(const Bytes* iValueAy, std::int32_t valLen) {
    // Null gives 32 zeros, as long as a real digest in hex, whereas an empty vector is hashed
    // normally. valLen follows the same rule as aySize in XorBytes.
    if (iValueAy == nullptr) return std::string(32, '0');
    std::size_t n = iValueAy->size();
    if (valLen > 0 && static_cast<std::size_t>(valLen) < n) n = static_cast<std::size_t>(valLen);
    return ToMD5(std::span<const std::uint8_t>(iValueAy->data(), n));
}

std::string StringUtil::ToMD5(std::span<const std::uint8_t> bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), bytes.data());
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    return ToHex(digest);
}

std::string StringUtil::ToMD5(const std::string& iValue) { return ToMD5(AsBytes(iValue)); }

void StringUtil::CheckDirectory(const std::string& pathStr) {
    if (pathStr.empty()) return;
    // "save/a.dat" makes sure of "save", while "save/slot" is taken as a folder itself.
    const std::string dir = HasExtension(pathStr) ? engine::fs_util::ParentDirectory(pathStr) : pathStr;
    engine::fs_util::EnsureDirectory(dir);
}

bool StringUtil::ChkPathIsExist(const std::string& pathStr) {
    return HasExtension(pathStr) ? engine::fs_util::FileExists(pathStr) : engine::fs_util::DirectoryExists(pathStr);
}

// Upper-case digits, high half first: 0x3F becomes "3F". The MD5 and SHA-1 texts get their form
// from here, so changing the case changes them as well.
std::string StringUtil::ToHex(std::span<const std::uint8_t> iValueAy) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out;
    out.reserve(iValueAy.size() * 2);
    for (const std::uint8_t b : iValueAy) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

std::string StringUtil::ToHex(const std::string& iValue) { return ToHex(AsBytes(iValue)); }

// Takes digits of either case, "3f" giving 3 * 16 + 15 = 63. Empty text gives an empty vector;
// nullopt is kept for an odd length or a character that is not a hex digit.
std::optional<StringUtil::Bytes> StringUtil::HexToBytes(const std::string& hexValue) {
    if (hexValue.size() % 2 != 0) return std::nullopt;
    Bytes out(hexValue.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = HexValue(hexValue[2 * i]);
        const int lo = HexValue(hexValue[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

std::string StringUtil::ToSHA1Hex(std::span<const std::uint8_t> iValueAy) {
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, iValueAy.size(), iValueAy.data());
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&ctx, SHA1_DIGEST_SIZE, digest);
    return ToHex(digest);
}

std::string StringUtil::ToSHA1Hex(const std::string& iValue) { return ToSHA1Hex(AsBytes(iValue)); }

std::string StringUtil::ToHMACSHA1Base64(const Bytes* iValueAy, const std::string& enKey) {
    // Null gives "0", which cannot be mistaken for a real result: a 20-byte digest always takes 28
    // base64 characters.
    if (iValueAy == nullptr) return "0";
    hmac_sha1_ctx ctx;
    const auto key = AsBytes(enKey);
    hmac_sha1_set_key(&ctx, key.size(), key.data());
    hmac_sha1_update(&ctx, iValueAy->size(), iValueAy->data());
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    hmac_sha1_digest(&ctx, SHA1_DIGEST_SIZE, digest);
    return ToBase64(digest);
}

std::string StringUtil::ToHMACSHA1Base64(const std::string& iValue, const std::string& enKey) {
    const Bytes data = ToByteArray(iValue);
    return ToHMACSHA1Base64(&data, enKey);
}

std::string StringUtil::ToBase64(std::span<const std::uint8_t> bytes) {
    // The raw encoder writes exactly this many characters and no terminator: 5 bytes take 8,
    // padding included.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::optional<StringUtil::Bytes> StringUtil::FromBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // The spare byte keeps the buffer non-empty even for empty text. Afterwards n holds the number
    // of bytes really decoded, hence the resize.
    Bytes out(BASE64_DECODE_LENGTH(text.size()) + 1);
    std::size_t n = out.size();
    if (!base64_decode_update(&ctx, &n, out.data(), text.size(), text.data()) || !base64_decode_final(&ctx))
        return std::nullopt;
    out.resize(n);
    return out;
}

std::string StringUtil::ToCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                   std::span<const std::uint8_t> cryptIV) {
    const auto out = DesCbc(true, iValueAy, cryptKey, cryptIV);
    // An empty string means failure only, since even empty input is padded to 8 bytes and gives 12
    // characters.
    return out ? ToBase64(*out) : std::string();
}

std::string StringUtil::ToCryptDes(const std::string& iValue, const std::string& cryptKey,
                                   const std::string& cryptIV) {
    return ToCryptDes(AsBytes(iValue), AsBytes(cryptKey), AsBytes(cryptIV));
}

std::string StringUtil::FromCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                     std::span<const std::uint8_t> cryptIV) {
    const auto out = DesCbc(false, iValueAy, cryptKey, cryptIV);
    // Here an empty string may be a failure or an encrypted empty text. The result passes through
    // SanitizeUtf8, so this is for text, not arbitrary bytes.
    return out ? ToString(*out) : std::string();
}

std::string StringUtil::FromCryptDes(const std::string& iValue, const std::string& cryptKey,
                                     const std::string& cryptIV) {
    const auto data = FromBase64(iValue);
    if (!data) return {};
    return FromCryptDes(*data, AsBytes(cryptKey), AsBytes(cryptIV));
}

std::string StringUtil::ToString(std::span<const std::uint8_t> iValueAy, bool /*boolFlag*/) {
    return SanitizeUtf8({reinterpret_cast<const char*>(iValueAy.data()), iValueAy.size()});
}

// Copies the bytes as they are, whereas ToUTF8ByteArray sanitizes them first.
StringUtil::Bytes StringUtil::ToByteArray(const std::string& iValue) { return {iValue.begin(), iValue.end()}; }

StringUtil::Bytes StringUtil::ToUTF8ByteArray(const std::string& iValue) {
    const std::string clean = SanitizeUtf8(iValue);
    return {clean.begin(), clean.end()};
}

std::int32_t StringUtil::ToInt(const std::string* iValue) { return iValue ? ToInt(*iValue) : 0; }

// Spaces around the number and one sign are accepted, so " -42 " gives -42. Anything else, such as
// "12a", an empty text or a value out of range, gives 0, which callers cannot tell from a real
// zero.
std::int32_t StringUtil::ToInt(const std::string& iValue) {
    std::size_t i = 0;
    std::size_t end = iValue.size();
    while (i < end && std::isspace(static_cast<unsigned char>(iValue[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(iValue[end - 1]))) --end;
    bool negative = false;
    if (i < end && (iValue[i] == '+' || iValue[i] == '-')) negative = iValue[i++] == '-';
    if (i == end) return 0;
    std::int64_t value = 0;
    for (; i < end; ++i) {
        const char c = iValue[i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through because it is valid after a minus sign; the range check after
        // the loop rejects it when positive. Stopping here also keeps long digit runs from
        // overflowing the 64-bit value.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return 0;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(value);
}

std::int32_t StringUtil::ToInt(const std::string& iValue, const std::string& chkStr) {
    // An empty chkStr would match everywhere without moving i forward, and the loop would never
    // end.
    if (chkStr.empty()) return ToInt(iValue);
    std::string cleaned;
    cleaned.reserve(iValue.size());
    // Removes each match in one pass: "1,234,567" without "," gives 1234567. Text joined by a
    // removal is not searched again, so taking "ab" out of "1aabb2" leaves "1ab2", which parses as
    // 0.
    for (std::size_t i = 0; i < iValue.size();) {
        if (iValue.compare(i, chkStr.size(), chkStr) == 0) {
            i += chkStr.size();
        } else {
            cleaned.push_back(iValue[i++]);
        }
    }
    return ToInt(cleaned);
}

// 7 at width 3 gives "007"; a number already wider is not cut.
std::string StringUtil::PadLeftZero(std::int32_t num, std::uint8_t totalwidth) {
    std::string text = std::to_string(num);
    if (text.size() < totalwidth) text.insert(0, totalwidth - text.size(), '0');
    return text;
}

std::string StringUtil::Get8Char(const std::string& iValue) {
    const std::u16string units = Utf8ToUtf16(iValue);
    return Utf16ToUtf8(std::u16string_view(units).substr(0, 8));
}

std::string StringUtil::GetLengthCharFromEnd(const std::string& iValue, std::int32_t length) {
    if (length <= 0) return {};
    const std::u16string units = Utf8ToUtf16(iValue);
    // Text that is short enough is returned in its original bytes, without the trip through
    // UTF-16.
    if (units.size() <= static_cast<std::size_t>(length)) return iValue;
    return Utf16ToUtf8(std::u16string_view(units).substr(units.size() - static_cast<std::size_t>(length)));
}

// Cuts at the last match of chkStr. For "a/b/c.png" and "/", a negative subKind gives "a/b", 0
// gives "/c.png" and 1 gives "c.png": the offset counts from the start of the match, not its end.
// No match, a match at the very start or an offset past the end gives an empty string.
std::string StringUtil::GetSubString(const std::string& pathStr, const std::string& chkStr, std::int32_t subKind) {
    const std::u16string text = Utf8ToUtf16(pathStr);
    const std::u16string key = Utf8ToUtf16(chkStr);
    if (key.empty()) return {};
    const std::size_t i = text.rfind(key);
    if (i == std::u16string::npos || i == 0) return {};
    if (subKind < 0) return Utf16ToUtf8(std::u16string_view(text).substr(0, i));
    const std::size_t from = i + static_cast<std::size_t>(subKind);
    if (from >= text.size()) return {};
    return Utf16ToUtf8(std::u16string_view(text).substr(from));
}

// Counts UTF-16 units, not bytes: an accented letter counts 1, a character beyond the basic plane
// 2.
std::int32_t StringUtil::GetASCIILength(const std::string& pathStr) {
    return static_cast<std::int32_t>(Utf8ToUtf16(pathStr).size());
}

}  // namespace brindlex
