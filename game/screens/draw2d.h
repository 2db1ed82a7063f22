// The 2D drawing helpers every screen uses: textured rectangles centred on a point, the rotated
// cursor picture, and two-state hover buttons. The caller opens and closes 2D drawing.
#pragma once

#include <tv/tv.h>

#include <string>

namespace game {

// Nearest integer, halves to the even neighbour (0.5 → 0, 1.5 → 2, 2.5 → 2), as the 2D layout
// has always rounded.
int RoundHalfEven(double v);

// The named texture (any letter case) over the rectangle centred on (cx, cy), w × h pixels.
void DrawTex(const std::string& name, tv::Color colour, float cx, float cy, float w, float h);
void DrawTexId(int textureId, tv::Color colour, float cx, float cy, float w, float h);
// Centred on (x, y), turned by angle degrees.
void DrawTexRotated(const std::string& name, tv::Color colour, float x, float y, float angle,
                    float w, float h);
// Draws name + "1" while the pointer is over the square button of the given size centred on
// (cx, cy), name + "0" otherwise; true while the pointer is over it. While the keyboard or a
// pad leads, the button of the focused item is the highlighted one instead.
bool MenuButton(const std::string& name, float cx, float cy, float size, int item);
bool MenuButtonRect(const std::string& name, float cx, float cy, float w, float h, int item);

} // namespace game
