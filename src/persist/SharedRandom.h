#pragma once
// The run's shared pseudo-random generator, known to the rules as
// GData::mRandomSeed. The packet layer draws its XOR keys from it; play
// itself (critical rolls, rewards) uses the engine's random source instead.

#include <random>

namespace brindlex {

// Seeded on first use with the low 32 bits of the local date-time in 100-ns
// ticks; tests may reseed it.
std::mt19937& SharedRandom();

}  // namespace brindlex
