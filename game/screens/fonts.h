// Fonts and text pictures: the text and font textures, one parts atlas over each, and
// drawing a text picture or a string from them.
#pragma once

#include <tv/tv.h>

#include <string>

namespace game {

// The atlases over the text pictures. Built by LoadFonts, released by FreeFonts; null before
// and after.
struct FontAtlases {
  tv::TVBitmapParts* Font1 = nullptr;     // bitmap font: the menu's version label, debug numbers
  tv::TVBitmapParts* Score = nullptr;     // the HUD's digits
  tv::TVBitmapParts* Info = nullptr;      // one caption per level, "l0", "l1", ...
  tv::TVBitmapParts* MenuText1 = nullptr; // menu captions
  tv::TVBitmapParts* MenuText2 = nullptr; // pause-menu captions
  tv::TVBitmapParts* MenuText3 = nullptr; // options-screen captions
};

extern FontAtlases Fonts;

// Loads the textures (at full quality) in the game's language and builds the atlases; at
// engine set-up, and again when the options screen changes the language.
void LoadFonts();
// Deletes the textures and releases the atlases; at shutdown.
void FreeFonts();

// The named 512 × 32 text picture of the atlas centred on (cx, cy), scale screen pixels per
// picture pixel. A part the atlas lacks draws nothing.
void DrawTextPart(const std::string& name, tv::Color colour, const tv::TVBitmapParts* atlas,
                  float cx, float cy, float scale);
// A string whose 26-pixel line is vertically centred on cy; factor multiplies the opacity.
void DrawFontText(const std::string& text, const tv::TVBitmapParts* font, float x, float cy,
                  float scale, float factor);
// How far DrawFontText draws the string right of x at this scale; 0 without a font.
float FontTextWidth(const std::string& text, const tv::TVBitmapParts* font, float scale);
// A string at (x, y) with spacing extra pixels between glyphs.
void DrawFontTextAt(const std::string& text, const tv::TVBitmapParts* font, float x, float y,
                    float scale, float spacing, float factor);

} // namespace game
