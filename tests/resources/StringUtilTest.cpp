/*
 * Checks the text and byte helpers against known results and at their edges. Most cases are
 * one-line calls whose expected value shows how null, empty, too short or malformed input is
 * answered. The helpers differ in that answer: some give an empty string or zero, which can also
 * be a genuine result, and others give an optional without a value. Only the last test touches the
 * disk, inside a temporary folder.
 */
#include "resources/StringUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../persist/TempDir.h"

namespace brindlex {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) { return {s.begin(), s.end()}; }

TEST(StringUtil, DigestsMatchTheStandardVectors) {
    const Bytes empty;
    EXPECT_EQ(StringUtil::ToMD5(&empty, 0), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(StringUtil::ToMD5(std::string("abc")), "900150983CD24FB0D6963F7D28E17F72");
    const Bytes abcd = B("abcd");
    EXPECT_EQ(StringUtil::ToMD5(&abcd, 3), "900150983CD24FB0D6963F7D28E17F72");  // first 3 bytes
    // A length beyond the end is cut to the buffer's size.
    EXPECT_EQ(StringUtil::ToMD5(&abcd, 99), StringUtil::ToMD5(std::string("abcd")));
    // Null gives 32 zeros, which differs from the digest of an empty buffer above.
    EXPECT_EQ(StringUtil::ToMD5(nullptr, 0), std::string(32, '0'));
    EXPECT_EQ(StringUtil::ToSHA1Hex(std::string("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(StringUtil::ToHMACSHA1Base64(std::string("what do ya want for nothing?"), "Jefe"),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    EXPECT_EQ(StringUtil::ToHMACSHA1Base64(nullptr, "k"), "0");
}

TEST(StringUtil, DesCbcWithPkcs7MatchesAReferenceAndRoundTrips) {
    const Bytes key = *StringUtil::HexToBytes("133457799BBCDFF1");
    const Bytes iv(8, 0);
    // The text fills one 8-byte block exactly, so PKCS7 adds a whole block of padding. That makes
    // 16 bytes, or 24 Base64 characters.
    EXPECT_EQ(StringUtil::ToCryptDes(B("Brindlex"), key, iv), "rogqEJiFM6aM02f2AE5G5A==");
    const std::string text = "office work: 企劃 / 程式";
    const std::string cipher = StringUtil::ToCryptDes(text, "k3y-8byt", "iv-8byte");
    ASSERT_FALSE(cipher.empty());
    EXPECT_EQ(StringUtil::FromCryptDes(cipher, "k3y-8byt", "iv-8byte"), text);
    // Failed decryption also gives the empty string, so a caller cannot tell the two apart by the
    // result.
    EXPECT_EQ(StringUtil::FromCryptDes(B(""), key, iv), "");
}

TEST(StringUtil, DesFailuresGiveTheEmptyString) {
    // A valid cipher text, so that the wrong-key case can fail only because of its key. CBC has no
    // checksum and a wrong key shows through bad padding, which another key could pass by chance.
    const std::string good = StringUtil::ToCryptDes("hello", "k3y-8byt", "iv-8byte");
    struct Case {
        const char* what;
        std::string result;
    };
    const Case cases[] = {
        {"short key", StringUtil::ToCryptDes("hello", "short", "iv-8byte")},
        {"long iv", StringUtil::ToCryptDes("hello", "k3y-8byt", "iv-9bytes")},
        {"weak key", StringUtil::ToCryptDes(Bytes{1}, Bytes(8, 0x01), Bytes(8, 0))},
        {"not base64", StringUtil::FromCryptDes("@@@@", "k3y-8byt", "iv-8byte")},
        {"wrong key", StringUtil::FromCryptDes(good, "other-ky", "iv-8byte")},
        {"partial block", StringUtil::FromCryptDes(Bytes(7, 1), B("k3y-8byt"), B("iv-8byte"))},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, "") << c.what;
}

TEST(StringUtil, HexBothWays) {
    EXPECT_EQ(StringUtil::ToHex(Bytes{0x00, 0xAB, 0x0F}), "00AB0F");
    EXPECT_EQ(StringUtil::ToHex(std::string("A")), "41");
    // Both letter cases are accepted. Odd length or a character that is not hex gives no value,
    // whereas empty input gives an empty array.
    EXPECT_EQ(StringUtil::HexToBytes("00ab0F"), (Bytes{0x00, 0xAB, 0x0F}));
    EXPECT_FALSE(StringUtil::HexToBytes("ABC").has_value());
    EXPECT_FALSE(StringUtil::HexToBytes("zz").has_value());
    EXPECT_EQ(StringUtil::HexToBytes(""), Bytes{});
}

TEST(StringUtil, XorBytesClampsItsLengthAndUndoesItself) {
    Bytes a{1, 2, 3};
    // The length 5 is cut to the 3 bytes present, and 1 ^ 0xFF is 0xFE. With length 2, further
    // down, the third byte stays as it is.
    StringUtil::XorBytes(&a, 0xFF, 5);
    EXPECT_EQ(a, (Bytes{0xFE, 0xFD, 0xFC}));
    StringUtil::XorBytes(&a, 0xFF, 5);
    EXPECT_EQ(a, (Bytes{1, 2, 3}));
    StringUtil::XorBytes(&a, 0x01, 2);
    EXPECT_EQ(a, (Bytes{0, 3, 3}));
    StringUtil::XorBytes(nullptr, 0x01, 0);  // none is left alone
}

TEST(StringUtil, ToIntParsesDecimalInt32OrGivesZero) {
    // The whole text must be a number, apart from spaces around it. One step past the int32 range
    // gives 0 and does not wrap, so 0 may mean either zero or unreadable text.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"42", 42}, {" -17 ", -17}, {"+8", 8}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", 0}, {"99999999999999999999", 0}, {"", 0}, {"-", 0}, {"12a", 0}, {"1 2", 0}, {"0x10", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(StringUtil::ToInt(text), value) << text;
    // The cast selects the overload that takes a pointer.
    EXPECT_EQ(StringUtil::ToInt(static_cast<const std::string*>(nullptr)), 0);
    EXPECT_EQ(StringUtil::ToInt("1,234,567", ","), 1234567);
    EXPECT_EQ(StringUtil::ToInt("v12v", ""), 0);
}

TEST(StringUtil, SubstringHelpers) {
    // The last separator counts. A negative mode returns what precedes it; otherwise the number is
    // added to its position. In a/b/c it stands at 3, so 1 starts at 4 and gives c, while an
    // offset past the end gives nothing.
    EXPECT_EQ(StringUtil::GetSubString("a/b/c", "/", -1), "a/b");
    EXPECT_EQ(StringUtil::GetSubString("a/b/c", "/", 1), "c");
    EXPECT_EQ(StringUtil::GetSubString("a/b/c", "/", 0), "/c");
    EXPECT_EQ(StringUtil::GetSubString("/abc", "/", -1), "");
    EXPECT_EQ(StringUtil::GetSubString("abc", "/", 1), "");
    EXPECT_EQ(StringUtil::GetSubString("a/b", "/", 9), "");
    EXPECT_EQ(StringUtil::Get8Char("0123456789"), "01234567");
    EXPECT_EQ(StringUtil::Get8Char("short"), "short");
    EXPECT_EQ(StringUtil::GetLengthCharFromEnd("abcdef", 2), "ef");
    EXPECT_EQ(StringUtil::GetLengthCharFromEnd("ab", 5), "ab");
    // Characters are counted, not bytes: this one takes three bytes in UTF-8.
    EXPECT_EQ(StringUtil::GetLengthCharFromEnd("辦公室", 1), "室");
    EXPECT_EQ(StringUtil::PadLeftZero(7, 3), "007");
    // Padding only ever lengthens; a number wider than asked keeps all its digits.
    EXPECT_EQ(StringUtil::PadLeftZero(12345, 3), "12345");
    EXPECT_EQ(StringUtil::GetASCIILength("ab辦"), 3);
}

TEST(StringUtil, TextAndBytes) {
    // 0xFF cannot occur in UTF-8, so it is replaced by U+FFFD, the three bytes expected here.
    EXPECT_EQ(StringUtil::ToString(Bytes{'o', 'k', 0xFF}), "ok\xEF\xBF\xBD");
    EXPECT_EQ(StringUtil::ToUTF8ByteArray("é"), (Bytes{0xC3, 0xA9}));
    EXPECT_EQ(StringUtil::ToByteArray("ab"), (Bytes{'a', 'b'}));
    const int values[] = {3, 1, 2};
    EXPECT_EQ(StringUtil::ToList<int>(values), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(StringUtil::FromBase64(StringUtil::ToBase64(Bytes{0, 1, 2, 250})), (Bytes{0, 1, 2, 250}));
    EXPECT_FALSE(StringUtil::FromBase64("abc").has_value());
}

TEST(StringUtil, DirectoriesFromFileOrFolderPaths) {
    test::TempDir dir;
    // A last part with an extension is taken for a file, so only its parent folders are made.
    // Without an extension, as in three/four, the whole path becomes folders.
    StringUtil::CheckDirectory(dir.File("one/two/file.pkg"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("one/two")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("one/two/file.pkg")));
    StringUtil::CheckDirectory(dir.File("three/four"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("three/four")));
    EXPECT_TRUE(StringUtil::ChkPathIsExist(dir.File("three/four")));
    EXPECT_FALSE(StringUtil::ChkPathIsExist(dir.File("one/two/file.pkg")));
    test::WriteBytes(dir.File("one/two/file.pkg"), {1});
    EXPECT_TRUE(StringUtil::ChkPathIsExist(dir.File("one/two/file.pkg")));
}

}  // namespace
}  // namespace brindlex
