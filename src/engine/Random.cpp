/*
 * Takes its numbers from one shared generator, created at first use and reset by Seed; it has no
 * lock, so threads must not draw at once.
 */
#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(Generator()));
}

float Random::Value() {
    // A 32-bit draw divided by its maximum reaches both 0 and 1.
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    const float t = Value();
    // Returns max itself, as min + (max - min) may round to a neighbouring value.
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

}  // namespace engine
