#pragma once
// The game's roundings and number texts. Arithmetic is in doubles; the
// roundings are exact about ties because they decide displayed and paid values.

#include <array>
#include <string>

namespace brindlex {

// R: nearest whole number, a tie (fraction exactly 0.5) to the even neighbour.
double RoundWhole(double x);
// R2: two decimals, ceil(100y - 0.5) / 100 for y >= 0, floor(100y + 0.5) / 100
// below; a tie goes toward zero.
double RoundTwoDecimals(double y);
// RA: nearest whole number, halves away from zero.
double RoundHalfAway(double x);

// A finite double as its 15-significant-digit decimal form d0.d1...d14 x 10^exponent.
struct Decimal15 {
    bool negative = false;
    std::array<char, 15> digits{};  // '0'..'9'
    int exponent = 0;
};
Decimal15 ToDecimal15(double v);
// Rounds to the first `keep` significant digits (1..15), halves away from
// zero; the digits after them become '0'. A carry past the first digit raises
// the exponent.
void RoundSignificant(Decimal15& d, int keep);

// The general number form: up to `precision` significant digits, no trailing
// zeros, scientific ("1E+15") only for very large or small magnitudes.
std::string FormatGeneral(double v, int precision = 15);
// The general form of a float: up to 7 significant digits.
std::string FormatGeneralFloat(float v);
// At most `decimals` decimals, rounded half away from zero on the 15-digit
// form, trailing zeros and a bare point dropped, all integer digits kept.
std::string FormatFixedTrimmed(double v, int decimals);
// An integer with at least `minDigits` digits, zero-padded after the sign.
std::string FormatIntPadded(long long v, int minDigits);

}  // namespace brindlex
