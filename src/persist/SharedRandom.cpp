/*
 * Builds one Mersenne Twister on the first call, seeded from the clock, and returns that same
 * object every time, so a draw by one caller moves the sequence for the others.
 */
#include "persist/SharedRandom.h"

#include <chrono>
#include <cstdint>

#include "persist/DateTimeBinary.h"

namespace brindlex {

std::mt19937& SharedRandom() {
    static std::mt19937 generator([] {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const std::int64_t utcTicks =
            std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100 + DateTime::UnixEpochTicks;
        return static_cast<std::uint32_t>(UtcTicksToLocal(utcTicks));
    }());
    return generator;
}

}  // namespace brindlex
