// Fonts and text pictures: loading, freeing and the three drawing calls.
#include "screens/fonts.h"

#include "app/engine_handles.h"
#include "app/paths.h"
#include "app/settings.h"
#include "screens/draw2d.h"

namespace game {

namespace {

// Loads the textures of one table, then builds an atlas for each row of the other and ties it to
// its texture by name, so the textures have to come first. The atlases hang on the shared Fonts
// pointers, which callers hand back to the drawing calls; a null one draws nothing. Loading and
// freeing walk the same two tables, so a new row needs no further code in either.
constexpr int kFontQuality = 1;   // text stays sharp whatever the detail setting
constexpr float kPartWidth = 512; // a text picture, in picture pixels
constexpr float kPartHeight = 32;
constexpr float kFontLineHeight = 26; // the bitmap fonts' line at scale 1
constexpr float kFontSpacing = 1.0f;

struct FontTexture {
  const char* Name;
  const char* Path; // a trailing "_" takes the language code and ".dds"
  tv::Color Key;
  bool Compressed = false; // large captions, light on dark, that keep their look in blocks
};

const FontTexture kFontTextures[] = {
    {"menutext1", "gfx\\text\\text1_", tv::kKeyAlpha, true},
    {"menutext2", "gfx\\text\\text2_", tv::kKeyAlpha, true},
    {"menutext3", "gfx\\text\\text3_", tv::kKeyAlpha, true},
    {"m0_info", "gfx\\text\\m0_info_", tv::kKeyAlpha},
    {"font1", "gfx\\fonts\\font1.bmp", tv::kKeyBlack},
    {"scorefont", "gfx\\fonts\\scorefont.dds", tv::kKeyAlpha},
};

// Atlas is the address of the pointer in Fonts, so loading and freeing change it in place. Texture
// must match a Name in kFontTextures.
struct AtlasEntry {
  tv::TVBitmapParts** Atlas;
  const char* Description; // shared by every language
  const char* LogName;
  const char* Texture;
};

const AtlasEntry kAtlases[] = {
    {&Fonts.Font1, "gfx\\fonts\\font1.xml", "font1.xml", "font1"},
    {&Fonts.Score, "gfx\\fonts\\scorefont.xml", "scorefont.xml", "scorefont"},
    {&Fonts.Info, "gfx\\text\\m0_info.xml", "m0_info.xml", "m0_info"},
    {&Fonts.MenuText1, "gfx\\text\\text1.xml", "text1.xml", "menutext1"},
    {&Fonts.MenuText2, "gfx\\text\\text2.xml", "text2.xml", "menutext2"},
    {&Fonts.MenuText3, "gfx\\text\\text3.xml", "text3.xml", "menutext3"},
};

} // namespace

void LoadFonts() {
  TexFactory->SetTextureQuality(kFontQuality);
  for (const FontTexture& t : kFontTextures) {
    std::string rel = t.Path;
    // With the language code "en", "text1_" becomes "text1_en.dds"; the bitmap fonts have full
    // paths and stay the same in every language.
    if (rel.back() == '_') rel += Settings.Language + ".dds";
    const std::string path = DataPath(rel);
    if (path.empty()) continue;
    TexFactory->SetTextureCompression(t.Compressed);
    TexFactory->LoadTexture(path, t.Name, -1, -1, t.Key);
    // Compression is a state of the factory, not of one texture; left on, it would carry over to
    // textures loaded later.
    TexFactory->SetTextureCompression(false);
  }
  for (const AtlasEntry& a : kAtlases) {
    WriteLog(std::string("wgrywam ") + a.LogName);
    // On a reload this releases the previous atlas; on the first call the pointer is null and
    // delete does nothing. A copy of the old pointer dangles afterwards, so read it from Fonts
    // again.
    delete *a.Atlas;
    *a.Atlas = new tv::TVBitmapParts();
    (*a.Atlas)->LoadXML(DataPath(a.Description));
    (*a.Atlas)->SetTexture(Globals->GetTextureByName(a.Texture));
  }
}

void FreeFonts() {
  for (const FontTexture& t : kFontTextures) {
    const int id = Globals->GetTextureByName(t.Name);
    // An id of 0 means no texture has that name, as when its file was not found at loading.
    if (id != 0) TexFactory->DeleteTexture(id);
  }
  for (const AtlasEntry& a : kAtlases) {
    delete *a.Atlas;
    *a.Atlas = nullptr;
  }
}

void DrawTextPart(const std::string& name, tv::Color colour, const tv::TVBitmapParts* atlas,
                  float cx, float cy, float scale) {
  if (!atlas) return;
  const int index = atlas->GetPartIndex(name);
  // The half sizes are rounded, not the centre: scale 0.7 gives 179.2 → 179 across and 11.2 → 11
  // down, and a fractional cx stays fractional.
  const int dx = RoundHalfEven(kPartWidth * scale / 2.0);
  const int dy = RoundHalfEven(kPartHeight * scale / 2.0);
  Screen2D->DrawAtlasPart(atlas, index, cx - dx, cy - dy, scale, scale, colour, colour, colour,
                          colour);
}

void DrawFontText(const std::string& text, const tv::TVBitmapParts* font, float x, float cy,
                  float scale, float factor) {
  if (!font) return;
  const int half = RoundHalfEven(kFontLineHeight * scale / 2.0);
  Screen2D->DrawAtlasText(font, text, x, cy - half, scale, scale, factor, kFontSpacing);
}

// Measures with the same spacing as DrawFontText, so the result does not fit text drawn by
// DrawFontTextAt with another spacing.
float FontTextWidth(const std::string& text, const tv::TVBitmapParts* font, float scale) {
  return font ? font->TextWidth(text, scale, kFontSpacing) : 0.0f;
}

// Here y goes to the engine as it is, where DrawFontText first moves up by half a line, 13 pixels
// at scale 1.
void DrawFontTextAt(const std::string& text, const tv::TVBitmapParts* font, float x, float y,
                    float scale, float spacing, float factor) {
  if (!font) return;
  Screen2D->DrawAtlasText(font, text, x, y, scale, scale, factor, spacing);
}

} // namespace game
