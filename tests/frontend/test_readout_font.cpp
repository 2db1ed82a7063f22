// The debug read-out in the console font the data builder bakes: every letter it writes has a
// glyph, and no two of its lines ink the same pixels or run off the screen (a line step smaller
// than the font once hid the hook of "ą" in "Trójkątów:" under the next line).
#include "app/session.h"
#include "app/view.h"
#include "frontend_fixture.h"

#include "actors/hero.h"
#include "screens/hud.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

// stb's static functions this test does not call would each warn at the end of the file.
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace frontendtest {
namespace {

constexpr int kStrongInk = 128; // of 255: tinted coverage a reader sees as the letter

struct Glyph {
  int X = 0, Y = 0, W = 0, H = 0, Advance = 0;
};

struct ConsoleFont {
  std::map<uint32_t, Glyph> Glyphs;
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;
  // The glyph's own (tintable, white) ink, not its dark shadow.
  bool Strong(const Glyph& g, int x, int y) const {
    const uint8_t* p = &Rgba[(static_cast<size_t>(g.Y + y) * Width + g.X + x) * 4];
    return p[0] * p[3] / 255 >= kStrongInk;
  }
};

::testing::AssertionResult LoadConsoleFont(ConsoleFont& font) {
  const std::filesystem::path dir = std::filesystem::path(BW_BIN_DIR) / "gfx" / "fonts";
  pugi::xml_document doc;
  if (!doc.load_file((dir / "console.xml").c_str()))
    return ::testing::AssertionFailure() << "no console.xml in " << dir;
  for (pugi::xml_node n : doc.child("atlas").children("glyph"))
    font.Glyphs[n.attribute("code").as_uint()] = {
        n.attribute("x").as_int(), n.attribute("y").as_int(), n.attribute("w").as_int(),
        n.attribute("h").as_int(), n.attribute("advance").as_int()};
  int n = 0;
  uint8_t* px = stbi_load((dir / "console.png").c_str(), &font.Width, &font.Height, &n, 4);
  if (!px) return ::testing::AssertionFailure() << "console.png does not decode";
  font.Rgba.assign(px, px + static_cast<size_t>(font.Width) * font.Height * 4);
  stbi_image_free(px);
  return ::testing::AssertionSuccess();
}

std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t cp = extra ? b & (0x3Fu >> extra) : b;
    for (int k = 1; k <= extra && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The screen pixels a line inks strongly, as a box [X0, X1) × [Y0, Y1).
struct Box {
  int X0 = 1 << 30, Y0 = 1 << 30, X1 = -(1 << 30), Y1 = -(1 << 30);
  bool Overlaps(const Box& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
};

TEST_F(FrontEndTest, DebugReadoutLinesInkApartAndOnScreen) {
  ConsoleFont font;
  ASSERT_TRUE(LoadConsoleFont(font));
  // Long values: negative positions and speeds in full.
  game::Hero.X = -1234.5678f;
  game::Hero.Y = -12.3456f;
  game::Hero.VX = -0.123456789f;
  game::Hero.VY = 0.0123456789f;
  game::Hero.JumpTopY = -123.456789f;
  game::Session.FrameTimeMs = 16.6667f;
  game::Session.FpsAverage = 59.94f;

  const auto lines = game::DebugReadout();
  std::vector<Box> boxes;
  for (const auto& line : lines) {
    Box box;
    int pen = static_cast<int>(line.X);
    for (uint32_t cp : CodePoints(line.Text)) {
      const auto it = font.Glyphs.find(cp);
      ASSERT_NE(it, font.Glyphs.end()) << "no glyph " << cp << " for \"" << line.Text << '"';
      const Glyph& g = it->second;
      bool inked = cp == ' ';
      for (int y = 0; y < g.H; ++y)
        for (int x = 0; x < g.W; ++x) {
          if (!font.Strong(g, x, y)) continue;
          inked = true;
          box.X0 = std::min(box.X0, pen + x), box.X1 = std::max(box.X1, pen + x + 1);
          box.Y0 = std::min(box.Y0, static_cast<int>(line.Y) + y);
          box.Y1 = std::max(box.Y1, static_cast<int>(line.Y) + y + 1);
        }
      EXPECT_TRUE(inked) << "glyph " << cp << " of \"" << line.Text << "\" is blank";
      pen += g.Advance;
    }
    EXPECT_GE(box.X0, 0) << line.Text;
    EXPECT_LE(box.X1, game::View.Width) << line.Text;
    boxes.push_back(box);
  }
  for (size_t a = 0; a < lines.size(); ++a)
    for (size_t b = a + 1; b < lines.size(); ++b)
      EXPECT_FALSE(boxes[a].Overlaps(boxes[b]))
          << '"' << lines[a].Text << "\" and \"" << lines[b].Text << '"';
  game::Hero.X = game::Hero.Y = game::Hero.VX = game::Hero.VY = game::Hero.JumpTopY = 0;
}

} // namespace
} // namespace frontendtest
