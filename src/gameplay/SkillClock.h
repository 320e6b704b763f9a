#pragma once
// The wall clock as the skill records keep it: local date-times. Cool-down
// ends are written with it so that they survive a restart.

#include "rules/DateTime.h"

namespace brindlex {

class SkillClock {
public:
    // The current frame's wall clock (the world's clock, injectable in tests).
    static DateTime Now();
    static DateTime AddSeconds(const DateTime& from, double seconds);
    // Seconds from `from` to `to` (negative when `to` is earlier).
    static double SecondsBetween(const DateTime& from, const DateTime& to);
    // "None": the minimum date.
    static constexpr DateTime MinDate() { return DateTime{}; }
};

}  // namespace brindlex
