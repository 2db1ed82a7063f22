// Text pictures and bitmap fonts (gfx/text/, gfx/fonts/): the menu, pause-menu and level-name
// captions (with each level's one-line teaser) for each language with their shared atlases (every
// part 512 × 32 at the same rectangle in every language), the font "font1" (white on black, black
// is its transparent key) and the HUD's digit font "scorefont" (outlined, with alpha).
#include "art/draw.h"
#include "databuild.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace art {
namespace {

constexpr int kPartW = 512, kPartH = 32;
constexpr int kLineHeight = 26; // the fonts' glyphs stand on a 26-pixel line

struct Caption {
  const char* Name;
  const char* Pl;
  const char* Eng;
  bool Teaser = false; // a line of smaller plain letters under a level's name
};

struct TextSheet {
  const char* File; // gfx/text/FILE_LANG.dds and gfx/text/FILE.xml
  int Width, Height;
  bool Storybook; // level names use the serif face
  std::vector<Caption> Parts;
};

const TextSheet kSheets[] = {
    {"text1",
     1024,
     256,
     false,
     {
         {"m1", "Graj", "Play"},
         {"m2", "Nowa gra", "New game"},
         {"m4", "Autorzy", "Credits"},
         {"m5", "Wyjście", "Quit"},
         {"m_nowagra", "Rozpocząć nową grę?", "Start a new game?"},
         {"m_anuluj", "Anuluj", "Cancel"},
         {"m_usun", "Usuń postęp", "Delete progress"},
         {"m_wybierz", "Graj", "Play"},
         {"ml_info", "Następny poziom", "Next level"},
         {"m_opcje", "Opcje", "Options"},
     }},
    {"text2",
     512,
     256,
     false,
     {
         {"pm0", "Pauza", "Pause"},
         {"pm1", "Powrót do gry", "Resume"},
         {"pm2", "Wyjdź do menu", "Quit to menu"},
         {"pm3", "Zacznij od nowa", "Restart level"},
         {"pm4", "Opcje", "Options"},
     }},
    {"text3",
     1024,
     512,
     false,
     {
         {"o_tytul", "Opcje", "Options"},
         {"o_muzyka", "Głośność muzyki", "Music volume"},
         {"o_efekty", "Głośność efektów", "Effects volume"},
         {"o_ekran", "Pełny ekran", "Full screen"},
         {"o_jezyk", "Język", "Language"},
         {"o_sterowanie", "Sterowanie", "Controls"},
         {"o_powrot", "Powrót", "Back"},
         {"o_tak", "Tak", "On"},
         {"o_nie", "Nie", "Off"},
         {"o_polski", "Polski", "Polski"},
         {"o_english", "English", "English"},
         {"o_lewo", "W lewo", "Left"},
         {"o_prawo", "W prawo", "Right"},
         {"o_skok", "Skok", "Jump"},
         {"o_stoj", "Stój w miejscu", "Stay put"},
         {"o_rzut", "Rzut", "Throw"},
         {"o_pauza", "Pauza", "Pause"},
         {"o_nacisnij", "Naciśnij klawisz", "Press a key"},
         {"o_domyslne", "Domyślne klawisze", "Default keys"},
     }},
    {"m0_info",
     512,
     512,
     true,
     {
         {"l0", "Łąkowe Wzgórza", "Meadow Hills"},
         {"l1", "Mgliste Jeziora", "Misty Lakes"},
         {"l2", "Mroźne Szczyty", "Frozen Peaks"},
         {"l3", "Zmierzchowy Gąszcz", "Duskwood Hollow"},
         {"l4", "Zamarznięte Wodospady", "Frozen Falls"},
         {"l5", "Szczyt Zorzy", "Aurora Summit"},
         {"d0", "Pagórki pod wioską i pierwsze prezenty do odnalezienia.",
          "Rolling hills by the village, and the first gifts to find.", true},
         {"d1", "Mgła nad cichymi jeziorami i lód, który jeszcze trzyma.",
          "Mist over still lakes, and ice that holds... for now.", true},
         {"d2", "Latarnie wskazują drogę wśród lodowych turni.",
          "Lanterns light the way between the icy crags.", true},
         {"d3", "Kładki w koronach drzew, ciernie w dole, duchy we mgle.",
          "Planks in the treetops, thorns below, ghosts in the fog.", true},
         {"d4", "Wodospad skuty lodem nad szklistym jeziorem.",
          "A waterfall frozen in mid-fall over a glassy lake.", true},
         {"d5", "Ostatnia wspinaczka pod tańczącą zorzą polarną.",
          "The last climb, under the dancing northern lights.", true},
     }},
};

struct Rect {
  int X, Y, W, H;
};

Rect PartRect(const TextSheet& sheet, size_t i) {
  const int perRow = sheet.Width / kPartW;
  return {int(i % perRow) * kPartW, int(i / perRow) * kPartH, kPartW, kPartH};
}

std::string AtlasXml(const TextSheet& sheet) {
  std::ostringstream x;
  x << "<atlas texture-width=\"" << sheet.Width << "\" texture-height=\"" << sheet.Height
    << "\" line-height=\"" << kPartH << "\">\n";
  for (size_t i = 0; i < sheet.Parts.size(); ++i) {
    const Rect r = PartRect(sheet, i);
    x << "  <part name=\"" << sheet.Parts[i].Name << "\" x=\"" << r.X << "\" y=\"" << r.Y
      << "\" w=\"" << r.W << "\" h=\"" << r.H << "\"/>\n";
  }
  x << "</atlas>\n";
  return x.str();
}

// White captions with a dark outline: the menus tint them (cyan when highlighted).
void DrawCaption(cairo_t* cr, const std::string& text, Rect r, bool storybook, bool teaser) {
  TextStyle s;
  // Sized so accented capitals and descenders ("Ś", "ę", "j") stay inside the 32 rows; a
  // teaser's whole sentence fits the width in smaller plain letters.
  s.Size = teaser ? 17 : 20.5;
  s.Serif = storybook && !teaser;
  s.Bold = !teaser;
  s.Fill = pal::White;
  s.FillBottom = Hex(0xDCE8F6);
  s.Stroke = Hex(0x101A36);
  s.StrokePx = teaser ? 2 : 2.5;
  cairo_save(cr);
  cairo_rectangle(cr, r.X, r.Y, r.W, r.H);
  cairo_clip(cr);
  DrawTextFit(cr, text, r.X + r.W / 2.0, r.Y + (teaser ? 21.5 : 22.5), s, r.W - 8);
  cairo_restore(cr);
}

void BuildTextSheets(const databuild::Paths& paths) {
  const auto dir = paths.Out / "gfx" / "text";
  for (const TextSheet& sheet : kSheets) {
    databuild::WriteFile(dir / (std::string(sheet.File) + ".xml"), AtlasXml(sheet));
    for (const bool pl : {true, false})
      SavePicture(dir / (std::string(sheet.File) + (pl ? "_pl.dds" : "_eng.dds")), sheet.Width,
                  sheet.Height, [&](cairo_t* cr) {
                    for (size_t i = 0; i < sheet.Parts.size(); ++i)
                      DrawCaption(cr, pl ? sheet.Parts[i].Pl : sheet.Parts[i].Eng,
                                  PartRect(sheet, i), sheet.Storybook, sheet.Parts[i].Teaser);
                  });
  }
}

// ---- bitmap fonts ----

struct Glyph {
  uint32_t Code;
  int X, Y, W, H, Advance;
};

std::string Utf8(uint32_t code) {
  std::string s;
  if (code < 0x80) {
    s.push_back(char(code));
  } else {
    s.push_back(char(0xC0 | (code >> 6)));
    s.push_back(char(0x80 | (code & 0x3F)));
  }
  return s;
}

std::string FontXml(int w, int h, const std::vector<Glyph>& glyphs) {
  std::ostringstream x;
  x << "<atlas texture-width=\"" << w << "\" texture-height=\"" << h << "\" line-height=\""
    << kLineHeight << "\">\n";
  for (const Glyph& g : glyphs)
    x << "  <glyph code=\"" << g.Code << "\" x=\"" << g.X << "\" y=\"" << g.Y << "\" w=\"" << g.W
      << "\" h=\"" << g.H << "\" advance=\"" << g.Advance << "\"/>\n";
  x << "</atlas>\n";
  return x.str();
}

// Lays the glyphs out in rows of 26-pixel cells; each cell holds one glyph standing on the
// line's baseline, so a glyph's rectangle is drawn with its top on the top of the line.
std::vector<Glyph> RenderFont(cairo_t* cr, int texW, const std::vector<uint32_t>& codes,
                              const TextStyle& style, double baseline, int pad, bool tabular) {
  double fixed = 0;
  if (tabular) {
    for (uint32_t c : codes)
      fixed = std::max(fixed, TextWidth(cr, Utf8(c), style));
  }
  std::vector<Glyph> glyphs;
  int x = 0, y = 0;
  for (uint32_t code : codes) {
    const std::string s = Utf8(code);
    const double adv = tabular ? fixed : TextWidth(cr, s, style);
    const int w = int(std::ceil(adv)) + 2 * pad;
    if (x + w > texW) {
      x = 0;
      y += kLineHeight;
    }
    if (code != ' ') {
      cairo_save(cr);
      cairo_rectangle(cr, x, y, w, kLineHeight);
      cairo_clip(cr);
      DrawText(cr, s, x + w / 2.0, y + baseline, style);
      cairo_restore(cr);
    }
    glyphs.push_back({code, x, y, w, kLineHeight, w - pad});
    x += w + 1;
  }
  return glyphs;
}

void BuildFonts(const databuild::Paths& paths) {
  const auto dir = paths.Out / "gfx" / "fonts";
  {
    // font1: printable ASCII and the Polish letters, white on a black (transparent) ground.
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c < 127; ++c)
      codes.push_back(c);
    for (uint32_t c : {0x104u, 0x105u, 0x106u, 0x107u, 0x118u, 0x119u, 0x141u, 0x142u, 0x143u,
                       0x144u, 0xD3u, 0xF3u, 0x15Au, 0x15Bu, 0x179u, 0x17Au, 0x17Bu, 0x17Cu})
      codes.push_back(c);
    constexpr int kW = 256, kH = 256;
    TextStyle s;
    s.Size = 18;
    s.Fill = pal::White;
    s.FillBottom = Hex(0xD8E6F8);
    s.Stroke = Hex(0x1A2234); // dark but not black, so the key leaves it standing
    s.StrokePx = 1.5;
    std::vector<Glyph> glyphs;
    SavePicture(dir / "font1.bmp", kW, kH, [&](cairo_t* cr) {
      SetColour(cr, pal::Black);
      cairo_paint(cr);
      glyphs = RenderFont(cr, kW, codes, s, 19.5, 2, false);
    });
    databuild::WriteFile(dir / "font1.xml", FontXml(kW, kH, glyphs));
  }
  {
    // scorefont: bold outlined digits of one width, so a changing score does not jitter.
    std::vector<uint32_t> codes;
    for (uint32_t c = '0'; c <= '9'; ++c)
      codes.push_back(c);
    for (uint32_t c :
         {uint32_t(' '), uint32_t('+'), uint32_t('-'), uint32_t('x'), uint32_t('/'), uint32_t(':')})
      codes.push_back(c);
    constexpr int kW = 256, kH = 64;
    TextStyle s;
    s.Size = 23;
    s.Fill = Hex(0xFFFDF0);
    s.FillBottom = pal::Gold;
    s.Stroke = Hex(0x14203E);
    s.StrokePx = 3;
    std::vector<Glyph> glyphs;
    SavePicture(dir / "scorefont.dds", kW, kH,
                [&](cairo_t* cr) { glyphs = RenderFont(cr, kW, codes, s, 21.5, 3, true); });
    databuild::WriteFile(dir / "scorefont.xml", FontXml(kW, kH, glyphs));
  }
}

void BuildText(const databuild::Paths& paths) {
  BuildTextSheets(paths);
  BuildFonts(paths);
}

databuild::Registrar reg("art_text", 24, BuildText);

} // namespace
} // namespace art
