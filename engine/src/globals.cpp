// TVGlobals: colour packing, texture look-up by name and small maths helpers in degrees.
#include "core.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Rounds a 0..1 channel to a byte: 0.5 gives 127.5, hence 128. NaN becomes 0 first, since
// std::clamp passes it through and std::lround has no defined result for it.
uint32_t Channel(float v) {
  return static_cast<uint32_t>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255));
}

uint32_t Channel255(int v) {
  return static_cast<uint32_t>(std::clamp(v, 0, 255));
}

} // namespace

// Packs as 0xAARRGGBB: (1, 0.5, 0, 1) gives 0xFFFF8000. The channels are unsigned, so the shift by
// 24 can't overflow into a sign bit.
Color TVGlobals::MakeColor(float r, float g, float b, float a) const {
  return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

Color TVGlobals::MakeColor255(int r, int g, int b, int a) const {
  return Channel255(a) << 24 | Channel255(r) << 16 | Channel255(g) << 8 | Channel255(b);
}

// Gives 0 when there is no core or the name is empty.
int TVGlobals::GetTextureByName(const std::string& name) const {
  detail::Core* c = detail::TheCore();
  return c && !name.empty() ? c->textures.IdByName(name) : 0;
}

float TVGlobals::Distance2D(float x1, float y1, float x2, float y2) const {
  return std::hypot(x2 - x1, y2 - y1);
}

float TVGlobals::Cos(float degrees) const {
  return std::cos(degrees * kDegToRad);
}
float TVGlobals::Sin(float degrees) const {
  return std::sin(degrees * kDegToRad);
}

} // namespace tv
