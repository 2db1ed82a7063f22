// 2D helpers: one engine call each, textures looked up by name on every call.
#include "screens/draw2d.h"

#include "app/engine_handles.h"
#include "screens/menu_focus.h"

#include <cmath>

namespace game {

// Turns rectangles given by centre and size into engine draw calls. DrawTex resolves a name and
// hands the id to DrawTexId, which keeps fractional edges, while the buttons round their edges to
// whole pixels, so the picture and the pointer test share one rectangle.
int RoundHalfEven(double v) {
  const double below = std::floor(v);
  const double fraction = v - below;
  double r = below;
  // On an exact half the parity of the floor decides: 3.5 has floor 3 and goes to 4. fmod keeps
  // the sign of its first argument, so the test is against 0, not 1: for -0.5 it gives -1 and the
  // result is 0.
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

bool MenuButtonRect(const std::string& name, float cx, float cy, float w, float h, int item) {
  const int normal = Globals->GetTextureByName(name + "0");
  const int highlighted = Globals->GetTextureByName(name + "1");
  // Each edge is rounded by itself, so the width can differ from w: cx 100 and w 25 give 87.5 → 88
  // and 112.5 → 112, 24 pixels.
  const int x1 = RoundHalfEven(cx - w / 2.0), y1 = RoundHalfEven(cy - h / 2.0);
  const int x2 = RoundHalfEven(cx + w / 2.0), y2 = RoundHalfEven(cy + h / 2.0);
  if (!KeysLead()) return Screen2D->DrawButtonHover(normal, highlighted, x1, y1, x2, y2);
  int mx = 0, my = 0;
  bool b1 = false, b2 = false, b3 = false;
  InputEngine->GetMouseState(mx, my, b1, b2, b3);
  const bool inside = mx >= x1 && mx <= x2 && my >= y1 && my <= y2;
  const tv::Color white = 0xFFFFFFFF;
  Screen2D->DrawTexture(Highlighted(item, inside) ? highlighted : normal, static_cast<float>(x1),
                        static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                        white, white, white, white);
  // The pointer's position, even when the highlight is on another item.
  return inside;
}

bool MenuButton(const std::string& name, float cx, float cy, float size, int item) {
  return MenuButtonRect(name, cx, cy, size, size, item);
}

} // namespace game
