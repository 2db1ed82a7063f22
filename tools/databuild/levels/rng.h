// The level compiler's seeded random source (a splitmix64 stream): the same source always scatters
// the same hills and objects, on any host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace databuild::level {

class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform(float lo, float hi) {
    const double unit = double(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + float(unit) * (hi - lo);
  }
  size_t Pick(size_t n) { return size_t(Next() % n); }

private:
  uint64_t state_;
};

} // namespace databuild::level
