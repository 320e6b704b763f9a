/*
 * Supplies local time as tick counts, with helpers that add and measure seconds.
 */
#include "gameplay/SkillClock.h"

#include <chrono>
#include <cmath>

#include "engine/Time.h"
#include "persist/DateTimeBinary.h"

namespace brindlex {

DateTime SkillClock::Now() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
    // Ticks since the Unix epoch are shifted to the DateTime origin below, then converted from UTC
    // to local.
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(engine::Time::Now().time_since_epoch()).count();
    return DateTime{UtcTicksToLocal(DateTime::UnixEpochTicks + sinceEpoch), DateTimeKind::Local};
}

DateTime SkillClock::AddSeconds(const DateTime& from, double seconds) {
    DateTime out = from;
    // Rounds to the nearest tick; negative seconds move back, and the kind is kept.
    out.Ticks += static_cast<std::int64_t>(std::llround(seconds * DateTime::TicksPerSecond));
    return out;
}

double SkillClock::SecondsBetween(const DateTime& from, const DateTime& to) {
    // Negative when `to` is earlier. Kinds are not compared, so both times should share one.
    return static_cast<double>(to.Ticks - from.Ticks) / DateTime::TicksPerSecond;
}

}  // namespace brindlex
