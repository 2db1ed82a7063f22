// Little-endian writers for the level's binary tables (the game reads them on any host).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace databuild::level {

inline void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(char((v >> (8 * i)) & 0xFF));
}
inline void PutF32(std::string& out, float v) {
  PutU32(out, std::bit_cast<uint32_t>(v));
}

// Writers into a fixed slot at a byte offset.
inline void SetU8(std::string& buf, size_t at, uint8_t v) {
  buf[at] = char(v);
}
inline void SetI16(std::string& buf, size_t at, int16_t v) {
  const auto u = uint16_t(v);
  buf[at] = char(u & 0xFF);
  buf[at + 1] = char(u >> 8);
}
inline void SetU32(std::string& buf, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    buf[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}
inline void SetI32(std::string& buf, size_t at, int32_t v) {
  SetU32(buf, at, uint32_t(v));
}
inline void SetF32(std::string& buf, size_t at, float v) {
  SetU32(buf, at, std::bit_cast<uint32_t>(v));
}
inline void SetText(std::string& buf, size_t at, size_t size, const std::string& text) {
  std::memcpy(buf.data() + at, text.data(), std::min(size, text.size()));
}

} // namespace databuild::level
