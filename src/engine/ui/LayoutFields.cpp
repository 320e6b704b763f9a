/*
 * Reads typed values out of one JSON object and turns a mismatch into an exception that names the
 * place. A getter with a fallback returns it only when the key is missing; a present value of the
 * wrong type, an explicit null included, goes to Fail, which throws LayoutError. Strings are not
 * converted, so "5" is no number. Code after a Fail call can therefore rely on the value being
 * valid.
 */
#include "engine/ui/LayoutFields.h"

#include <cmath>

namespace engine {

namespace {
// Escapes a key for use in a JSON pointer, where "/" separates levels: "a/b~c" becomes "a~1b~0c".
// Going character by character keeps an added "~" from being escaped again.
std::string EscapeKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// The type test must come first: get on a non-number throws the JSON library's own exception,
// which lacks the pointer.
bool IsFiniteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
}  // namespace

// An empty key blames the object itself; otherwise the key is appended, as in
// "/root/children/0/size".
void LayoutFields::Fail(const std::string& key, const std::string& problem) const {
    throw LayoutError(key.empty() ? mPointer : mPointer + "/" + EscapeKey(key), problem);
}

// The key must exist, so check Has first; at() throws the library's exception otherwise. The
// reference points into the document and is valid only as long as that is.
const nlohmann::json& LayoutFields::Raw(const std::string& key) const { return mObject.at(key); }

std::string LayoutFields::String(const std::string& key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = mObject.at(key);
    if (!v.is_string()) Fail(key, "expected a string");
    return v.get<std::string>();
}

// Requires presence, not content: an empty string passes.
std::string LayoutFields::RequiredString(const std::string& key) const {
    if (!Has(key)) Fail(key, "missing (a string is required)");
    return String(key, "");
}

float LayoutFields::Number(const std::string& key, float fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = mObject.at(key);
    if (!IsFiniteNumber(v)) Fail(key, "expected a number");
    return v.get<float>();
}

int LayoutFields::Integer(const std::string& key, int fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = mObject.at(key);
    // Tested as unsigned first, because a value above the long long range would wrap:
    // 18446744073709551615 would read as -1 and pass the range check. A value written as 3.0 is a
    // floating-point number and is refused.
    const bool huge = v.is_number_unsigned() && v.get<unsigned long long>() > 1000000ULL;
    if (!v.is_number_integer() || huge || v.get<long long>() < -1000000 || v.get<long long>() > 1000000)
        Fail(key, "expected a whole number between -1000000 and 1000000");
    return v.get<int>();
}

bool LayoutFields::Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = mObject.at(key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
}

Vec3 LayoutFields::Vector3(const std::string& key, const Vec3& fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = mObject.at(key);
    // The size is tested before the elements because indexing past the end of a const JSON array
    // is undefined.
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !IsFiniteNumber(v[0]) || !IsFiniteNumber(v[1]) ||
        (v.size() == 3 && !IsFiniteNumber(v[2])))
        Fail(key, "expected [x, y] or [x, y, z] numbers");
    // A two-number value takes z from the fallback, so [2, 2] with a fallback of (1, 1, 1) gives
    // (2, 2, 1).
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z};
}

Point2 LayoutFields::Vector2(const std::string& key, const Point2& fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = mObject.at(key);
    if (!v.is_array() || v.size() != 2 || !IsFiniteNumber(v[0]) || !IsFiniteNumber(v[1]))
        Fail(key, "expected [x, y] numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

std::optional<Color> ColorFromJson(const nlohmann::json& v) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>());
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return std::nullopt;
    // Alpha starts at 1, so [r, g, b] is opaque.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!IsFiniteNumber(v[i])) return std::nullopt;
        c[i] = v[i].get<float>();
        // Components are fractions: 1 is the maximum and 255 is refused.
        if (c[i] < 0.0f || c[i] > 1.0f) return std::nullopt;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

Color LayoutFields::ColorValue(const std::string& key, const Color& fallback) const {
    if (!Has(key)) return fallback;
    const auto c = ColorFromJson(mObject.at(key));
    if (!c) Fail(key, "expected a colour: \"rrggbb\", \"rrggbbaa\" or [r, g, b, a] from 0 to 1");
    return *c;
}

std::vector<std::string> LayoutFields::Methods(const std::string& key) const {
    std::vector<std::string> out;
    if (!Has(key)) return out;
    const auto& v = mObject.at(key);
    if (v.is_string()) {
        out.push_back(v.get<std::string>());
    } else if (v.is_array()) {
        for (const auto& item : v) {
            if (!item.is_string()) Fail(key, "expected method names");
            out.push_back(item.get<std::string>());
        }
    } else {
        Fail(key, "expected a method name or a list of them");
    }
    // Checked once for both forms, so "" and ["open", ""] both fail. An empty list is accepted and
    // means no methods.
    for (const auto& m : out)
        if (m.empty()) Fail(key, "empty method name");
    return out;
}

}  // namespace engine
