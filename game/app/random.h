// The game's one random generator: seeded from the clock at start-up, or from --seed, so that
// runs with a fixed seed repeat exactly.
#pragma once

#include <cstdint>

namespace game {

void Randomize(uint32_t seed);
int Random(int n);   // 0 .. n - 1 (0 when n <= 0)
float RandomFloat(); // 0 <= x < 1

} // namespace game
