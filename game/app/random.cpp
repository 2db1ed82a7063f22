// A small fixed generator (same numbers on every platform for the same seed).
#include "app/random.h"

#include <random>

namespace game {

namespace {
std::mt19937 generator{1};
}

void Randomize(uint32_t seed) {
  generator.seed(seed);
}

int Random(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(generator() % static_cast<uint32_t>(n));
}

float RandomFloat() {
  return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

} // namespace game
