// Number texts shown to the player and the sound and music file names.
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "rules/GConst.h"
#include "rules/GFunction.h"
#include "rules/NumberFormat.h"

namespace brindlex {
namespace {

// The scientific form with 5 decimals and a signed exponent of at least three digits.
std::string ScientificE5(const Decimal15& d) {
    std::string out;
    if (d.negative) out += '-';
    out += d.digits[0];
    out += '.';
    out.append(d.digits.data() + 1, 5);
    out += d.exponent < 0 ? "e-" : "e+";
    const std::string exp = FormatIntPadded(std::abs(d.exponent), 3);
    out += exp;
    return out;
}

}  // namespace

std::string GFunction::ShowDoubleInShortString(double doubleValue) {
    if (std::isnan(doubleValue)) return "???";
    if (std::isinf(doubleValue)) return FormatGeneral(doubleValue, 3);
    Decimal15 d = ToDecimal15(doubleValue);
    RoundSignificant(d, 6);
    try {
        const int e = d.exponent;
        if (e > 2) {
            const int lead = e % 3 + 1;  // digits before the point
            std::string out;
            out.reserve(12);
            if (d.negative) out += '-';
            out.append(d.digits.data(), static_cast<std::size_t>(lead));
            out += '.';
            out.append(d.digits.data() + lead, 2);
            if (e < 6) {
                out += 'K';
            } else if (e < 9) {
                out += 'M';
            } else if (e < 12) {
                out += 'B';
            } else if (e < 15) {
                out += 'T';
            } else {
                out += NumberToAlpha(e / 3);
            }
            return out;
        }
        if (doubleValue < 1) {
            const int hundredths = static_cast<int>(doubleValue * 100.0);
            return FormatGeneralFloat(static_cast<float>(hundredths) / 100.0f);
        }
        return FormatGeneral(std::floor(doubleValue));
    } catch (const std::exception& ex) {
        engine::Log::Error("ShowDoubleInShortString failed: ", ex.what());
        return ScientificE5(d);
    }
}

std::string GFunction::NumberToAlpha(int numberValue) {
    if (numberValue >= 30) {
        // Past "ay" the two-letter rule would repeat itself; continue the
        // sequence instead so that each magnitude keeps its own suffix.
        const int a = numberValue - 5;
        std::string out;
        out += static_cast<char>('a' + (a / 26) % 26);
        out += static_cast<char>('a' + a % 26);
        return out;
    }
    const int a = numberValue - 4;
    std::string out;
    out += a / 26 == 0 ? 'a' : static_cast<char>(a / 26 + 96);
    out += a % 26 == 0 ? 'a' : static_cast<char>(a % 26 + 96);
    return out;
}

std::string GFunction::GetDisplayStrOfValue(double value, unsigned countofhash) {
    // Both display patterns keep every integer digit and at most countofhash decimals.
    return FormatFixedTrimmed(value, static_cast<int>(std::min(countofhash, 15u)));
}

std::string GFunction::GetBGMFileName(int bgmID) { return "BGM" + FormatIntPadded(bgmID, 3); }

std::string GFunction::GetSoundFileName(int seID) { return "Sound" + FormatIntPadded(seID, 3); }

bool GFunction::ChkTimeOut(float& aTime, float deltaTime, float checkTime) {
    const float sum = aTime + deltaTime;
    if (sum >= checkTime) {
        aTime = 0;
        return true;
    }
    aTime = sum;
    return false;
}

}  // namespace brindlex
