// 2D helpers: one engine call each, textures looked up by name on every call.
#include "screens/draw2d.h"

#include "app/engine_handles.h"

#include <cmath>

namespace game {

int RoundHalfEven(double v) {
  const double below = std::floor(v);
  const double fraction = v - below;
  double r = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) r += 1.0;
  return static_cast<int>(r);
}

void DrawTexId(int textureId, tv::Color colour, float cx, float cy, float w, float h) {
  Screen2D->DrawTexture(textureId, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, colour, colour,
                        colour, colour, 0, 0, 1, 1);
}

void DrawTex(const std::string& name, tv::Color colour, float cx, float cy, float w, float h) {
  DrawTexId(Globals->GetTextureByName(name), colour, cx, cy, w, h);
}

void DrawTexRotated(const std::string& name, tv::Color colour, float x, float y, float angle,
                    float w, float h) {
  Screen2D->DrawTextureRotated(Globals->GetTextureByName(name), x, y, w, h, angle, 0, 0, 1, 1,
                               colour, colour, colour, colour);
}

bool MenuButtonRect(const std::string& name, float cx, float cy, float w, float h) {
  const int normal = Globals->GetTextureByName(name + "0");
  const int highlighted = Globals->GetTextureByName(name + "1");
  return Screen2D->DrawButtonHover(normal, highlighted, RoundHalfEven(cx - w / 2.0),
                                   RoundHalfEven(cy - h / 2.0), RoundHalfEven(cx + w / 2.0),
                                   RoundHalfEven(cy + h / 2.0));
}

bool MenuButton(const std::string& name, float cx, float cy, float size) {
  return MenuButtonRect(name, cx, cy, size, size);
}

} // namespace game
