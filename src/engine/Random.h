#pragma once
// The one random source of the engine. Seed it in tests for repeatable runs.

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Uniform integer in [min, max): the upper bound is never drawn.
    // max <= min gives min.
    static int Range(int min, int max);
    // Uniform float in [min, max]: both ends can be drawn. Bounds may be swapped.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
};

}  // namespace engine
