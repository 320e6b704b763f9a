// One line of the analytics event file: whatever the bytes, it reads as an
// event or is refused with a reason; an event read writes back as a line that
// reads as the same event, and that line writes back unchanged.
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "services/AnalyticsEvent.h"

namespace {

// NaN stands for a value that was not a finite number; it equals itself here.
bool SameValue(const brindlex::AnalyticsValue& a, const brindlex::AnalyticsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return (std::isnan(*f) && std::isnan(g)) || *f == g;
    }
    if (const double* d = std::get_if<double>(&a)) {
        const double e = std::get<double>(b);
        return (std::isnan(*d) && std::isnan(e)) || *d == e;
    }
    return a == b;
}

bool SameEvent(const brindlex::AnalyticsEvent& a, const brindlex::AnalyticsEvent& b) {
    if (a.service != b.service || a.name != b.name || a.time != b.time || a.userId != b.userId || a.id != b.id ||
        a.parameters.size() != b.parameters.size())
        return false;
    for (std::size_t i = 0; i < a.parameters.size(); ++i)
        if (a.parameters[i].key != b.parameters[i].key || !SameValue(a.parameters[i].value, b.parameters[i].value))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    std::string why;
    const auto event = brindlex::AnalyticsEventFromJsonLine(fuzzsupport::Text(data, size), why);
    if (!event) {
        fuzzsupport::Require(!why.empty(), "refused line without a reason");
        return 0;
    }
    const std::string line = brindlex::AnalyticsEventToJsonLine(*event);
    fuzzsupport::Require(!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1,
                         "written event is not one line");
    const auto again = brindlex::AnalyticsEventFromJsonLine(line, why);
    fuzzsupport::Require(again.has_value(), "written event does not read back");
    fuzzsupport::Require(SameEvent(*event, *again), "written event reads back different");
    fuzzsupport::Require(brindlex::AnalyticsEventToJsonLine(*again) == line, "event line not stable");
    return 0;
}
