// Little-endian writers for the level's height field samples (the game reads them on any host).
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace databuild::level {

inline void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(char((v >> (8 * i)) & 0xFF));
}
inline void PutF32(std::string& out, float v) {
  PutU32(out, std::bit_cast<uint32_t>(v));
}

} // namespace databuild::level
