/*
 * Rounds doubles and writes numbers as text. The fixed-decimal path goes through ToDecimal15, then
 * RoundSignificant, and lays the digits out by hand, so ties are decided on 15 decimal digits and
 * not on the binary value. The general form leaves digit selection to std::to_chars. Both forms
 * send NaN and infinities to NonFinite first.
 */
#include "rules/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace brindlex {

double RoundWhole(double x) {
    double whole = 0;
    // modf cuts toward zero and the fraction keeps the sign of x, so -3.5 splits into -3 and -0.5.
    // As -3 is odd, the result is -4, while 2.5 stays at 2.
    const double fraction = std::modf(x, &whole);
    const bool oddWhole = std::fmod(whole, 2.0) != 0.0;
    if (x >= 0) {
        if (fraction != 0.5) return std::floor(x + 0.5);
        return oddWhole ? whole + 1 : whole;
    }
    if (fraction != -0.5) return std::ceil(x - 0.5);
    return oddWhole ? whole - 1 : whole;
}

double RoundTwoDecimals(double y) {
    // 0.125 gives ceil(12.5 - 0.5) = 12 and so 0.12, while 0.126 gives ceil(12.1) = 13 and so
    // 0.13.
    if (y >= 0) return std::ceil(100.0 * y - 0.5) / 100.0;
    return std::floor(100.0 * y + 0.5) / 100.0;
}

double RoundHalfAway(double x) { return std::round(x); }

Decimal15 ToDecimal15(double v) {
    Decimal15 d;
    char buf[48];
    // Same digits as printf's %.14e, without its locale and parsing overhead.
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 14);
    *res.ptr = '\0';
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int n = 0;
    for (; *p != '\0' && *p != 'e' && n < 15; ++p) {
        // Skips the decimal point, so only digits are stored.
        if (*p >= '0' && *p <= '9') d.digits[static_cast<std::size_t>(n++)] = *p;
    }
    for (; n < 15; ++n) d.digits[static_cast<std::size_t>(n)] = '0';
    while (*p != '\0' && *p != 'e') ++p;
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

void RoundSignificant(Decimal15& d, int keep) {
    // With 15 or more digits kept there is nothing to round. A keep below 1 has no digit to raise;
    // FormatFixedTrimmed handles that case itself.
    if (keep >= 15 || keep < 1) return;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    for (int i = keep; i < 15; ++i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (!up) return;
    int i = keep - 1;
    while (i >= 0) {
        char& c = d.digits[static_cast<std::size_t>(i)];
        if (c == '9') {
            c = '0';
            --i;
        } else {
            ++c;
            return;
        }
    }
    // 9.99.. rounded up to 10: one more integer digit.
    for (int k = 14; k > 0; --k) d.digits[static_cast<std::size_t>(k)] = d.digits[static_cast<std::size_t>(k - 1)];
    // The carry has turned all digits into '0' by now: 9.996 kept to 3 digits becomes 0.00, then
    // 1.00 with the exponent raised to 1, which is 10.0.
    d.digits[0] = '1';
    ++d.exponent;
}

namespace {

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
}

}  // namespace

std::string FormatGeneral(double v, int precision) {
    if (!std::isfinite(v)) return NonFinite(v);
    // Also catches negative zero, which would otherwise print as "-0".
    if (v == 0) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

// Seven digits hide the noise of widening: 0.1f shows as 0.1 and not 0.100000001490116.
std::string FormatGeneralFloat(float v) { return FormatGeneral(static_cast<double>(v), 7); }

std::string FormatFixedTrimmed(double v, int decimals) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (decimals < 0) decimals = 0;
    Decimal15 d = ToDecimal15(v);
    if (v == 0) return "0";
    // For 1234.5678 with 2 decimals the exponent is 3, so 6 digits are kept and the text is
    // 1234.57.
    const int keep = d.exponent + 1 + decimals;  // significant digits up to the last decimal
    if (keep <= 0) {
        // Everything is below the last decimal; only a leading digit >= 5 right
        // under it rounds up to one unit of that decimal.
        if (keep < 0 || d.digits[0] < '5') return "0";
        // 0.006 with 2 decimals has exponent -3 and keep 0; its 6 rounds up to a single 1 at
        // exponent -2, giving 0.01.
        d.digits.fill('0');
        d.digits[0] = '1';
        d.exponent += 1;
    } else {
        RoundSignificant(d, keep);
    }
    // Lay the digits out around the decimal point.
    std::string intPart;
    std::string fracPart;
    for (int pos = std::max(d.exponent, 0); pos >= -decimals; --pos) {
        const int idx = d.exponent - pos;  // index into digits for 10^pos
        // Positions outside the 15 digits read as '0'. This supplies the zeros after the point in
        // 0.05 and the tail of integers longer than 15 digits.
        const char c = (idx >= 0 && idx < 15) ? d.digits[static_cast<std::size_t>(idx)] : '0';
        if (pos >= 0) {
            intPart += c;
        } else {
            fracPart += c;
        }
    }
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
    std::string out = intPart.empty() ? "0" : intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    if (d.negative && out != "0") out = "-" + out;
    return out;
}

std::string FormatIntPadded(long long v, int minDigits) {
    char buf[32];
    // Negating in unsigned arithmetic keeps the smallest long long valid, whose magnitude does not
    // fit in a signed one.
    const unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::snprintf(buf, sizeof buf, "%s%0*llu", v < 0 ? "-" : "", minDigits, mag);
    return buf;
}

}  // namespace brindlex
