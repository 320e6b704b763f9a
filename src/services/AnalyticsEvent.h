#pragma once
// One analytics event as both services receive it, and its form as one line
// of JSON in the local event file. Values keep their type: the custom-event
// service tells float from double, Firebase only knows integer, floating and
// string values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Clock.h"

namespace brindlex {

using AnalyticsValue = std::variant<std::int64_t, float, double, std::string>;

struct AnalyticsParameter {
    std::string key;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

enum class AnalyticsService { Firebase, Custom };

struct AnalyticsEvent {
    AnalyticsService service = AnalyticsService::Firebase;
    std::string name;
    AnalyticsParameters parameters;
    std::string time;  // UTC, ISO 8601 with milliseconds
    std::string userId;
    // Unique per event, kept when a batch is sent again, so that a collector
    // can drop a repeat; empty is allowed (not written).
    std::string id;
};

// The double that reads as the float's shortest decimal form (1.1f -> 1.1,
// not 1.100000023841858), for services that only take doubles.
double WidenFloat(float value);
// The list with every float value widened so.
AnalyticsParameters WidenFloats(AnalyticsParameters parameters);

// "firebase" / "custom".
const char* AnalyticsServiceName(AnalyticsService service);
// "int", "float", "double", "string".
const char* AnalyticsValueTypeName(const AnalyticsValue& value);
// The parameter of that key, or null.
const AnalyticsValue* FindAnalyticsValue(const AnalyticsParameters& parameters, std::string_view key);

// "2026-12-25T04:22:53.123Z".
std::string FormatUtcTime(engine::WallTime time);

// One line of JSON, ending in '\n'. A value that is not a finite number is
// written as null (and logged): the line stays valid JSON.
std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event);
// The event of one line (with or without its '\n'); nullopt, with the reason
// in `why`, when the line is not a complete event.
std::optional<AnalyticsEvent> AnalyticsEventFromJsonLine(std::string_view line, std::string& why);

}  // namespace brindlex
