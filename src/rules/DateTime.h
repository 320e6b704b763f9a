#pragma once
// A calendar date-time as the save format knows it: 100-ns ticks since
// 0001-01-01 00:00:00 plus a kind. The zero value is "never".

#include <compare>
#include <cstdint>

namespace brindlex {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    constexpr bool IsZero() const { return Ticks == 0; }
    // Kinds are not compared: two stamps are ordered by their ticks only.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks <=> b.Ticks; }
};

}  // namespace brindlex
