#pragma once
// The 64-bit stored form of a date-time: bits 62-63 hold the kind, bits 0-61
// the 100-ns ticks since 0001-01-01. A local date-time is stored as its UTC
// ticks with bit 63 set and comes back as the same local date-time.

#include <cstdint>

#include "rules/DateTime.h"

namespace brindlex {

std::int64_t DateTimeToBinary(const DateTime& value);
DateTime DateTimeFromBinary(std::int64_t stored);

// Local wall-clock ticks <-> UTC ticks for the machine's time zone.
std::int64_t LocalTicksToUtc(std::int64_t localTicks);
std::int64_t UtcTicksToLocal(std::int64_t utcTicks);

}  // namespace brindlex
