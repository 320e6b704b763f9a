/*
 * Pins how numbers turn into text in three formats with different rounding: the short form with
 * unit suffixes cuts digits, the display form rounds to a given number of decimals, and the
 * general form keeps up to fifteen significant digits. The functions are called with plain values
 * and need no player or tables, so the tests do without the fixture.
 */
#include <cmath>
#include <limits>
#include <set>

#include "RulesFixture.h"
#include "rules/NumberFormat.h"

namespace brindlex::testing {
namespace {

TEST(ShortNumber, KnownValues) {
    // From 1 up to 999 the fraction is dropped (5.5 gives 5), while below 1 two decimals are kept.
    // 0.57 gives 0.56 because 0.57 x 100 falls just short of 57 in binary and is then cut.
    const std::vector<std::pair<double, std::string>> cases = {
        {999, "999"}, {1000, "1.00K"}, {1234, "1.23K"}, {12345, "12.34K"}, {123456, "123.45K"},
        {1234567, "1.23M"}, {999999.6, "1.00M"}, {0.57, "0.56"}, {0.999, "0.99"}, {0, "0"}, {0.5, "0.5"},
        {999.99, "999"}, {5.5, "5"}, {1e15, "1.00aa"}, {1.5e15, "1.50aa"}, {2.5e18, "2.50ab"},
        {1e9, "1.00B"}, {-1234, "-1.23K"}, {-0.5, "-0.5"}, {12345678901234.0, "12.34T"}, {1e87, "1.00ay"}, {0.004, "0"}, {1.0, "1"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(GFunction::ShowDoubleInShortString(v), text) << v;
}

TEST(ShortNumber, SixDigitsRoundHalfAwayOnTheFifteenDigitForm) {
    // A seventh digit of 5 rounds the sixth up (and may carry into a new unit);
    // the kept digits are then cut, not rounded again.
    EXPECT_EQ(GFunction::ShowDoubleInShortString(123456.5), "123.45K");
    // 999999.5 becomes 1000000 at six digits and moves up to M; 999999.4 becomes 999999 and is cut
    // to 999.99K.
    EXPECT_EQ(GFunction::ShowDoubleInShortString(999999.5), "1.00M");
    EXPECT_EQ(GFunction::ShowDoubleInShortString(999999.4), "999.99K");
}

TEST(ShortNumber, NotANumberAndInfinity) {
    EXPECT_EQ(GFunction::ShowDoubleInShortString(std::numeric_limits<double>::quiet_NaN()), "???");
    EXPECT_EQ(GFunction::ShowDoubleInShortString(std::numeric_limits<double>::infinity()), "\xE2\x88\x9E");
}

TEST(ShortNumber, HugeMagnitudesKeepDistinctSuffixes) {
    std::set<std::string> suffixes;
    // The argument counts groups of three digits, so 1e15 is group 5 and 1e87 group 29. Group 102
    // covers the largest doubles, as 1.7e308 is 170 x 10^306.
    for (int n = 5; n <= 102; ++n) EXPECT_TRUE(suffixes.insert(GFunction::NumberToAlpha(n)).second) << n;
    EXPECT_EQ(GFunction::NumberToAlpha(5), "aa");
    EXPECT_EQ(GFunction::NumberToAlpha(29), "ay");
    EXPECT_EQ(GFunction::ShowDoubleInShortString(1.7e308).substr(0, 5), "170.0");
}

// Ties go away from zero on the decimal digits: 1.005 gives 1.01 here, while RoundTwoDecimals
// gives 1.0.
TEST(DisplayValue, TwoDecimalsKeptTrimmedAndAllIntegerDigits) {
    const std::vector<std::pair<double, std::string>> cases = {
        {55.555, "55.56"}, {100, "100"}, {0.5, "0.5"}, {0, "0"}, {1.005, "1.01"}, {12.3, "12.3"},
        {99.999, "100"}, {123456789.125, "123456789.13"}, {0.004, "0"}, {0.005, "0.01"}, {1, "1"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(GFunction::GetDisplayStrOfValue(v, 2), text) << v;
    EXPECT_EQ(GFunction::GetDisplayStrOfValue(2.71828, 3), "2.718");
    EXPECT_EQ(GFunction::GetDisplayStrOfValue(2.5, 0), "3");
}

TEST(GeneralFormat, UpToFifteenDigitsWithoutTrailingZeros) {
    const std::vector<std::pair<double, std::string>> cases = {
        {2.5, "2.5"}, {3, "3"}, {0.1 + 0.2, "0.3"}, {1e15, "1E+15"}, {123456789012345.0, "123456789012345"},
        {1e-5, "1E-05"}, {0.0001, "0.0001"}, {-0.0, "0"}, {-2.5, "-2.5"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(FormatGeneral(v), text) << v;
}

// The sign does not count towards the three digits, and longer numbers are not cut.
TEST(FileNames, ZeroPaddedToThreeDigits) {
    EXPECT_EQ(GFunction::GetBGMFileName(1), "BGM001");
    EXPECT_EQ(GFunction::GetBGMFileName(1234), "BGM1234");
    EXPECT_EQ(GFunction::GetBGMFileName(-5), "BGM-005");
    EXPECT_EQ(GFunction::GetSoundFileName(7), "Sound007");
    EXPECT_EQ(GFunction::GetSoundFileName(22), "Sound022");
}

}  // namespace
}  // namespace brindlex::testing
