/*
 * Writes analytics events as single lines of JSON and reads them back. Each parameter's type name
 * is stored beside its value, since JSON alone cannot tell a float from a double, and the reader
 * uses that name to restore the same kind of value. Writing appends to one string by hand, while
 * reading uses the JSON parser and refuses an incomplete event with a reason. The remaining
 * helpers widen floats, find a parameter and format the time stamp.
 */
#include "services/AnalyticsEvent.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "persist/TextCodec.h"

namespace brindlex {

namespace {

// The order must match the alternatives of AnalyticsValue, because the variant's index picks the
// name. The reader compares against the same words, so a change here needs one there.
constexpr const char* kTypeNames[] = {"int", "float", "double", "string"};

void AppendEscaped(std::string& out, std::string_view text) {
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // A reader refuses broken UTF-8, so a broken id must not spoil its line.
    const std::string clean = ascii ? std::string() : SanitizeUtf8(text);
    // text now points into clean, which is declared outside any inner block so that it lives until
    // the loop below is done.
    if (!ascii) text = clean;
    out.push_back('"');
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            // A raw line break would split the event over two lines of the file.
            out += "\\n";
        } else if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

template <class T>
void AppendNumber(std::string& out, T value, std::string_view key) {
    if constexpr (std::is_floating_point_v<T>) {
        // JSON has no form for NaN or infinity. The key serves only to name the value in the log.
        if (!std::isfinite(value)) {
            engine::Log::Warning("Analytics value ", key, " is not a finite number; written as null");
            out += "null";
            return;
        }
    }
    char buffer[40];
    // Writes the shortest digits that read back as the same value of type T, so the float 1.1f
    // gives 1.1. The buffer is not null-terminated; result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendValue(std::string& out, const AnalyticsValue& value, std::string_view key) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                AppendEscaped(out, v);
            } else {
                AppendNumber(out, v, key);
            }
        },
        value);
}

// The number as the type it was written with; null stands for a non-finite one.
template <class T>
bool ReadNumber(const nlohmann::json& j, T& out) {
    // Only floating types accept null; for an integer it falls through and is refused below.
    if (j.is_null() && std::is_floating_point_v<T>) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return false;
        // Past the signed range the value would come back as another number.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
    } else {
        if (!j.is_number()) return false;
        if constexpr (std::is_same_v<T, float>) {
            // A float cannot hold it: read as the non-finite value the writer
            // turns into null, so the line still reads back as written.
            const double wide = j.get<double>();
            // From this limit on, halfway between the largest float and 2^128, a cast would no
            // longer round to a finite float. So 1e39 becomes NaN, while a value just above the
            // largest float still rounds down to it. The negated comparison catches NaN as well.
            if (!(std::fabs(wide) < 0x1.ffffffp+127)) {
                out = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            out = static_cast<float>(wide);
            return true;
        }
    }
    out = j.get<T>();
    return true;
}

}  // namespace

double WidenFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    // Goes through text: the float's shortest digits are read again as a double. A direct cast
    // would carry the float's rounding error into the double's extra digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double wide = 0;
    std::from_chars(buffer, result.ptr, wide);
    return wide;
}

AnalyticsParameters WidenFloats(AnalyticsParameters parameters) {
    // The list was taken by value, so the caller's own stays as it was. Each new value is computed
    // before the assignment ends the float that f points to.
    for (auto& p : parameters)
        if (const float* f = std::get_if<float>(&p.value)) p.value = WidenFloat(*f);
    return parameters;
}

const char* AnalyticsServiceName(AnalyticsService service) {
    return service == AnalyticsService::Firebase ? "firebase" : "custom";
}

const char* AnalyticsValueTypeName(const AnalyticsValue& value) { return kTypeNames[value.index()]; }

const AnalyticsValue* FindAnalyticsValue(const AnalyticsParameters& parameters, std::string_view key) {
    // If a key occurs twice, the first one wins. The pointer leads into the caller's list and
    // holds only while that list is unchanged.
    for (const auto& p : parameters)
        if (p.key == key) return &p.value;
    return nullptr;
}

std::string FormatUtcTime(engine::WallTime time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Division rounds toward zero, so times before 1970 leave a negative remainder. For -1 ms,
    // seconds 0 and millis -1 become -1 and 999, which prints as 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buffer;
}

std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event) {
    std::string out;
    // An estimate that saves regrowing, not a limit: three parameters reserve 272 bytes.
    out.reserve(128 + event.parameters.size() * 48);
    out += "{\"service\":";
    AppendEscaped(out, AnalyticsServiceName(event.service));
    out += ",\"event\":";
    AppendEscaped(out, event.name);
    out += ",\"parameters\":[";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        const auto& p = event.parameters[i];
        if (i > 0) out.push_back(',');
        out += "{\"key\":";
        AppendEscaped(out, p.key);
        // Needs no escaping, since the type names are fixed plain words.
        out += ",\"type\":\"";
        out += AnalyticsValueTypeName(p.value);
        out += "\",\"value\":";
        AppendValue(out, p.value, p.key);
        out.push_back('}');
    }
    out += "],\"time\":";
    AppendEscaped(out, event.time);
    out += ",\"user\":";
    AppendEscaped(out, event.userId);
    if (!event.id.empty()) {
        out += ",\"id\":";
        AppendEscaped(out, event.id);
    }
    out += "}\n";
    return out;
}

std::optional<AnalyticsEvent> AnalyticsEventFromJsonLine(std::string_view line, std::string& why) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // The last argument turns exceptions off, so bad JSON gives a discarded value, which is tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // Fails both for a missing key and for a value that is not a string, and leaves out untouched
    // then. An empty string passes.
    auto text = [&](const char* key, std::string& out) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    AnalyticsEvent event;
    std::string service;
    if (!text("service", service) || (service != "firebase" && service != "custom")) {
        why = "no known service";
        return std::nullopt;
    }
    event.service = service == "firebase" ? AnalyticsService::Firebase : AnalyticsService::Custom;
    if (!text("event", event.name) || !text("time", event.time) || !text("user", event.userId)) {
        why = "event, time or user missing";
        return std::nullopt;
    }
    // The id may be absent, as the writer leaves out an empty one, but if present it must be a
    // string.
    if (j.contains("id") && !text("id", event.id)) {
        why = "id is not a string";
        return std::nullopt;
    }
    const auto params = j.find("parameters");
    if (params == j.end() || !params->is_array()) {
        why = "parameters missing";
        return std::nullopt;
    }
    for (const auto& p : *params) {
        // These lookups may run before the is_object test below, because find on a JSON value that
        // is not an object returns end().
        const auto key = p.find("key");
        const auto type = p.find("type");
        const auto value = p.find("value");
        if (!p.is_object() || key == p.end() || !key->is_string() || type == p.end() || !type->is_string() ||
            value == p.end()) {
            why = "a parameter lacks key, type or value";
            return std::nullopt;
        }
        AnalyticsParameter parameter{key->get<std::string>(), {}};
        const std::string typeName = type->get<std::string>();
        // Stays false for an unknown type name, so such a parameter is refused like one whose
        // value does not fit.
        bool ok = false;
        if (typeName == "int") {
            // Each branch reads into a local of its own type, so the variant ends up with exactly
            // the alternative that was named, even for a whole number such as 2 under "double".
            std::int64_t v = 0;
            ok = ReadNumber(*value, v);
            parameter.value = v;
        } else if (typeName == "float") {
            float v = 0;
            ok = ReadNumber(*value, v);
            parameter.value = v;
        } else if (typeName == "double") {
            double v = 0;
            ok = ReadNumber(*value, v);
            parameter.value = v;
        } else if (typeName == "string") {
            ok = value->is_string();
            if (ok) parameter.value = value->get<std::string>();
        }
        if (!ok) {
            why = "parameter " + parameter.key + " does not hold a " + typeName;
            // One bad parameter rejects the whole event, so a caller never gets a partly filled
            // one.
            return std::nullopt;
        }
        event.parameters.push_back(std::move(parameter));
    }
    return event;
}

}  // namespace brindlex
