/*
 * Packs a DateTime into one 64-bit number and back: the top two bits tell the kind, the lower 62
 * hold the ticks. Local times are stored as UTC ticks and shifted back on reading by the zone then
 * in force, so noon saved at UTC+8 reads as 13:00 at UTC+9.
 */
#include "persist/DateTimeBinary.h"

#include <ctime>

namespace brindlex {

namespace {

constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFll;
constexpr std::uint64_t kLocalFlag = 0x8000000000000000ull;
constexpr std::uint64_t kUtcFlag = 0x4000000000000000ull;
// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999ll;

// Rounds down where plain division rounds towards zero, so a moment before 1970 falls in the right
// second: -1 tick gives second -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t Clamp(std::int64_t ticks) { return ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks); }

// Offset of local time from UTC, in seconds, at the given UTC second.
std::int64_t OffsetAtUtc(std::time_t utc) {
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) return 0;
    // timegm reads the local fields as if they were UTC, so the difference is the offset: eight
    // hours ahead, second 0 gives 28800.
    return static_cast<std::int64_t>(timegm(&local)) - static_cast<std::int64_t>(utc);
}

}  // namespace

std::int64_t UtcTicksToLocal(std::int64_t utcTicks) {
    const std::int64_t unixSec = FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
    return Clamp(utcTicks + OffsetAtUtc(static_cast<std::time_t>(unixSec)) * DateTime::TicksPerSecond);
}

std::int64_t LocalTicksToUtc(std::int64_t localTicks) {
    const std::int64_t localSec = FloorDiv(localTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
    // Two passes settle the offset around a daylight-saving change.
    std::int64_t offset = OffsetAtUtc(static_cast<std::time_t>(localSec));
    // The first guess takes local time for UTC. Where clocks go from UTC+1 to UTC+2 at 01:00 UTC,
    // local 01:30 first gives 2 hours, is looked up again at 23:30 and gets the right 1 hour.
    offset = OffsetAtUtc(static_cast<std::time_t>(localSec - offset));
    return Clamp(localTicks - offset * DateTime::TicksPerSecond);
}

std::int64_t DateTimeToBinary(const DateTime& value) {
    // Ticks within the clamped range stay below bit 62, which leaves the two kind bits free for
    // the flags.
    const std::int64_t ticks = Clamp(value.Ticks);
    switch (value.Kind) {
        case DateTimeKind::Local:
            if (ticks == 0) return 0;  // "never" stays 0
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(LocalTicksToUtc(ticks)) | kLocalFlag);
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kUtcFlag);
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks;
}

DateTime DateTimeFromBinary(std::int64_t stored) {
    const auto bits = static_cast<std::uint64_t>(stored);
    // 62 bits can hold more than kMaxTicks, so a larger stored value is cut to the last moment.
    const std::int64_t ticks = Clamp(stored & kTicksMask);
    const unsigned kind = static_cast<unsigned>(bits >> 62);
    // 2 and 3 both mean Local: once the top bit is set, the one below it does not matter.
    if (kind >= 2) return {UtcTicksToLocal(ticks), DateTimeKind::Local};
    if (kind == 1) return {ticks, DateTimeKind::Utc};
    return {ticks, DateTimeKind::Unspecified};
}

}  // namespace brindlex
