// Reading back what the level compiler wrote, the way the game reads it: fixed slots at byte
// offsets, little-endian; INI sections of key=value lines.
#pragma once

#include <bit>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace levels_test {

inline uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | uint8_t(b.at(at + size_t(i)));
  return v;
}
inline int32_t I32(const std::string& b, size_t at) {
  return int32_t(U32(b, at));
}
inline int16_t I16(const std::string& b, size_t at) {
  return int16_t(uint16_t(uint8_t(b.at(at)) | uint8_t(b.at(at + 1)) << 8));
}
inline uint8_t U8(const std::string& b, size_t at) {
  return uint8_t(b.at(at));
}
inline float F32(const std::string& b, size_t at) {
  return std::bit_cast<float>(U32(b, at));
}
// A NUL-ended text field of `size` bytes.
inline std::string Text(const std::string& b, size_t at, size_t size) {
  const std::string field = b.substr(at, size);
  return field.substr(0, field.find('\0'));
}

// The game's two tables: slot k of merged.obj at 124 × k, of collision.obj at 36 × k.
constexpr size_t kObjectSlot = 124, kBoxSlot = 36;
inline size_t Obj(int slot, size_t field) {
  return kObjectSlot * size_t(slot) + field;
}
inline size_t Box(int slot, size_t field) {
  return kBoxSlot * size_t(slot) + field;
}

using Ini = std::map<std::string, std::map<std::string, std::string>>;
inline Ini ParseIni(const std::string& text) {
  Ini ini;
  std::istringstream in(text);
  std::string line, section;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      ini[section];
      continue;
    }
    const size_t eq = line.find('=');
    ini[section][line.substr(0, eq)] = line.substr(eq + 1);
  }
  return ini;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

} // namespace levels_test
