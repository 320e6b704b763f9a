#pragma once
// Byte and string helpers of the content code (XOR, MD5 text, directories)
// and general ones (hex, SHA-1, HMAC-SHA1, DES, Base64, number parsing,
// substrings). Text is UTF-8; "characters" are UTF-16 code units. No helper
// throws: failures give the documented empty value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex {

class StringUtil {
public:
    using Bytes = std::vector<std::uint8_t>;

    // XOR the first aySize bytes in place (0 or more than the length = all).
    static void XorBytes(Bytes* iValueAy, std::uint8_t xorCode, std::int32_t aySize);
    static void XorBytes(std::span<std::uint8_t> iValueAy, std::uint8_t xorCode, std::int32_t aySize);

    // 32 upper-case hex digits; none gives 32 zeros; valLen 0 = all bytes.
    static std::string ToMD5(const Bytes* iValueAy, std::int32_t valLen);
    static std::string ToMD5(std::span<const std::uint8_t> bytes);
    static std::string ToMD5(const std::string& iValue);

    // Creates the directory (of a file path: its folder) with missing parents.
    static void CheckDirectory(const std::string& pathStr);
    // A path with an extension names a file, otherwise a directory.
    static bool ChkPathIsExist(const std::string& pathStr);

    static std::string ToHex(std::span<const std::uint8_t> iValueAy);
    static std::string ToHex(const std::string& iValue);
    // None for an odd length or a non-hex digit.
    static std::optional<Bytes> HexToBytes(const std::string& hexValue);

    static std::string ToSHA1Hex(std::span<const std::uint8_t> iValueAy);
    static std::string ToSHA1Hex(const std::string& iValue);
    // Base64 of HMAC-SHA1 keyed with the key's bytes; none gives "0".
    static std::string ToHMACSHA1Base64(const Bytes* iValueAy, const std::string& enKey);
    static std::string ToHMACSHA1Base64(const std::string& iValue, const std::string& enKey);

    // DES, CBC mode, PKCS7 padding, 8-byte key and IV from the caller; Base64
    // text out. "" on any failure (wrong key or IV size, weak key, bad padding).
    static std::string ToCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                  std::span<const std::uint8_t> cryptIV);
    static std::string ToCryptDes(const std::string& iValue, const std::string& cryptKey,
                                  const std::string& cryptIV);
    static std::string FromCryptDes(std::span<const std::uint8_t> iValueAy, std::span<const std::uint8_t> cryptKey,
                                    std::span<const std::uint8_t> cryptIV);
    // iValue is Base64 text.
    static std::string FromCryptDes(const std::string& iValue, const std::string& cryptKey,
                                    const std::string& cryptIV);

    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    // None for text that is not strict Base64.
    static std::optional<Bytes> FromBase64(const std::string& text);

    // Decodes bytes as text (invalid UTF-8 is replaced); the flag has no effect.
    static std::string ToString(std::span<const std::uint8_t> iValueAy, bool boolFlag = false);
    static Bytes ToByteArray(const std::string& iValue);
    static Bytes ToUTF8ByteArray(const std::string& iValue);
    template <class T>
    static std::vector<T> ToList(std::span<const T> iValueAy) {
        return {iValueAy.begin(), iValueAy.end()};
    }

    // Decimal int32 with optional sign and surrounding white space; 0 on failure.
    static std::int32_t ToInt(const std::string* iValue);
    static std::int32_t ToInt(const std::string& iValue);
    static std::int32_t ToInt(const std::string& iValue, const std::string& chkStr);
    // Decimal text padded on the left with "0" to totalwidth (never cut).
    static std::string PadLeftZero(std::int32_t num, std::uint8_t totalwidth);
    // The first 8 characters (the whole text when it is shorter).
    static std::string Get8Char(const std::string& iValue);
    static std::string GetLengthCharFromEnd(const std::string& iValue, std::int32_t length);
    // Around the last chkStr: subKind < 0 the text before it, otherwise the
    // text from its position + subKind; "" when it is missing or first.
    static std::string GetSubString(const std::string& pathStr, const std::string& chkStr, std::int32_t subKind);
    static std::int32_t GetASCIILength(const std::string& pathStr);
};

}  // namespace brindlex
