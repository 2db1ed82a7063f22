// Fonts, text pictures and the 2D helpers: loading per language, the geometry of text parts,
// font lines and buttons on a 1280 × 1024 surface, and rounding halves to even.
#include "app/engine_handles.h"
#include "app/settings.h"
#include "app/view.h"
#include "screens/draw2d.h"
#include "screens/fonts.h"

#include "fixture.h"

#include <fstream>

namespace game {
namespace {

using unitstest::EngineTest;

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  // A tie goes to the even side, so 607.5 and 608.5 both give 608, while 2.4999 is no tie and
  // gives 2. 1e6 + 0.5 is exact in a double, so it is a true tie as well.
  const struct {
    double In;
    int Out;
  } cases[] = {{0.5, 0},     {1.5, 2},     {2.5, 2},    {3.5, 4},
               {-0.5, 0},    {-1.5, -2},   {-2.5, -2},  {153.6, 154},
               {9.6, 10},    {9.4, 9},     {0.0, 0},    {-2.6, -3},
               {607.5, 608}, {608.5, 608}, {2.4999, 2}, {1e6 + 0.5, 1000000}};
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c.In), c.Out) << c.In;
}

// This one description serves the 512-wide and the 256-wide pictures alike; its part sizes are the
// ones text is laid out by.
const char* const kTextXml = R"(<atlas texture-width="512" texture-height="128" line-height="26">
  <part name="m1" x="0" y="0" w="512" h="32"/>
  <part name="l0" x="0" y="32" w="512" h="32"/>
  <part name="pm0" x="0" y="64" w="512" h="32"/>
</atlas>)";

// Codes 49 and 50 are the characters "1" and "2". The font has no others, which is why the tests
// draw "12" and "21".
const char* const kFontXml = R"(<atlas texture-width="64" texture-height="32" line-height="26">
  <glyph code="49" x="0" y="0" w="10" h="26" advance="11"/>
  <glyph code="50" x="12" y="0" w="10" h="26" advance="11"/>
</atlas>)";

// SetUp writes the pictures and their descriptions to the test directory but loads none of them. A
// test calls LoadFonts itself, after choosing any settings that affect the loading.
class FontsTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* lang : {"pl", "eng"}) {
      const int w = std::string(lang) == "pl" ? 512 : 256; // tell the languages apart by size
      for (const char* f : {"text1_", "text2_", "m0_info_"})
        Dir->WritePicture(std::string("gfx/text/") + f + lang + ".dds", w, 128);
    }
    for (const char* f : {"text1.xml", "text2.xml", "m0_info.xml"})
      Dir->Write(std::string("gfx/text/") + f, kTextXml);
    Dir->WritePicture("gfx/fonts/font1.bmp", 64, 32);
    Dir->WritePicture("gfx/fonts/scorefont.dds", 64, 32);
    Dir->Write("gfx/fonts/font1.xml", kFontXml);
    Dir->Write("gfx/fonts/scorefont.xml", kFontXml);
  }
  void TearDown() override {
    // The fonts are released while the engine they were loaded through is still up. The loading
    // test has already freed them by this point, so FreeFonts must also cope with nothing being
    // loaded.
    FreeFonts();
    EngineTest::TearDown();
  }

  static int Width(const std::string& texture) {
    int w = 0, h = 0;
    TexFactory->GetTextureSize(Globals->GetTextureByName(texture), w, h);
    return w;
  }

  static std::vector<tv::TraceEntry> Only(const std::vector<tv::TraceEntry>& trace,
                                          const std::string& what) {
    // Entries keep their order, so an index into the result is the order of drawing.
    std::vector<tv::TraceEntry> out;
    for (const tv::TraceEntry& e : trace)
      if (e.What == what) out.push_back(e);
    return out;
  }
};

TEST_F(FontsTest, LoadsTheLanguagesPicturesAndSharedDescriptions) {
  for (const char* lang : {"pl", "eng"}) {
    SCOPED_TRACE(lang);
    game::Settings.Language = lang;
    game::View.LowDetail = true; // text stays at full size whatever the detail
    // The second pass loads again after FreeFonts, so it also shows that a changed language takes
    // effect and that no texture of the first one lingers under the same name.
    LoadFonts();
    const int expected = game::Settings.Language == "pl" ? 512 : 256;
    EXPECT_EQ(Width("menutext1"), expected);
    EXPECT_EQ(Width("MenuText2"), expected);
    EXPECT_EQ(Width("m0_info"), expected);
    EXPECT_EQ(Width("font1"), 64);
    EXPECT_EQ(Width("scorefont"), 64);
    for (tv::TVBitmapParts* atlas : {game::Fonts.Font1, game::Fonts.Score, game::Fonts.Info,
                                     game::Fonts.MenuText1, game::Fonts.MenuText2})
      ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(game::Fonts.MenuText1->GetTexture(), Globals->GetTextureByName("menutext1"));
    EXPECT_EQ(game::Fonts.Info->GetTexture(), Globals->GetTextureByName("m0_info"));
    EXPECT_EQ(game::Fonts.Score->GetTexture(), Globals->GetTextureByName("scorefont"));
    EXPECT_GE(game::Fonts.Info->GetPartIndex("l0"), 0);
    // A part name the atlas lacks gives -1, since 0 is a valid index.
    EXPECT_EQ(game::Fonts.Info->GetPartIndex("l9"), -1);
    FreeFonts();
    // A lookup returns 0 for a name that is no longer registered.
    EXPECT_EQ(Globals->GetTextureByName("menutext1"), 0);
    EXPECT_EQ(Globals->GetTextureByName("scorefont"), 0);
    EXPECT_EQ(game::Fonts.MenuText1, nullptr);
  }
  const std::string log = Log();
  size_t at = 0;
  for (const char* line : {"wgrywam font1.xml", "wgrywam scorefont.xml", "wgrywam m0_info.xml",
                           "wgrywam text1.xml", "wgrywam text2.xml"}) {
    // Each search starts at the previous hit, so a line counts only if it comes after the one
    // before it.
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST_F(FontsTest, TextPartIsCentredByItsAuthoredSize) {
  LoadFonts();
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  // 0.6 of the picture on a 1280-wide surface: 307.2 × 19.2 pixels, corner at (cx - 154, cy - 10).
  const auto trace = Only(Frame([&] {
                            // DrawTextPart multiplies the scale by RefScaleX, so dividing by it
                            // here leaves exactly 0.6: 512 × 0.6 = 307.2 and 32 × 0.6 = 19.2. The
                            // halves, 153.6 and 9.6, are rounded to 154 and 10 to place the
                            // corner, while width and height keep their fractions.
                            DrawTextPart("m1", white, game::Fonts.MenuText1, 640, 300,
                                         0.6f / game::View.RefScaleX);
                            DrawTextPart("missing", white, game::Fonts.MenuText1, 640, 300, 0.6f);
                          }),
                          "atlas");
  ASSERT_EQ(trace.size(), 1u); // a part the atlas lacks draws nothing
  EXPECT_FLOAT_EQ(trace[0].X, 640 - 154);
  EXPECT_FLOAT_EQ(trace[0].Y, 300 - 10);
  EXPECT_NEAR(trace[0].W, 307.2f, 1e-3f);
  EXPECT_NEAR(trace[0].H, 19.2f, 1e-3f);
  EXPECT_EQ(trace[0].Colour, white);
}

TEST_F(FontsTest, FontLinesAreCentredWithEvenRounding) {
  LoadFonts();
  // Half of a 26-pixel line at scale 0.5 is 6.5, which rounds to 6.
  auto trace = Only(Frame([&] {
                      // Only y is treated as a centre: 200 - 6 = 194. x is where the line starts
                      // and stays 100.
                      DrawFontText("12", game::Fonts.Font1, 100, 200, 0.5f, 0.5f);
                      DrawFontTextAt("21", game::Fonts.Score, 30, 40, 1.5f, -1.5f, 0.9f);
                    }),
                    "atlas");
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0].Text, "12");
  EXPECT_EQ(trace[0].Texture, "font1");
  EXPECT_FLOAT_EQ(trace[0].X, 100);
  EXPECT_FLOAT_EQ(trace[0].Y, 194);
  // For a line of text the trace's W holds the scale, not a width in pixels.
  EXPECT_FLOAT_EQ(trace[0].W, 0.5f);
  // 0.5 × 255 is 127.5, which is stored as 128, or 0x80.
  EXPECT_EQ(trace[0].Colour >> 24, 0x80u); // the factor is an opacity
  EXPECT_EQ(trace[1].Text, "21");
  EXPECT_EQ(trace[1].Texture, "scorefont");
  // DrawFontTextAt uses the position as given, without the half-line shift of DrawFontText.
  EXPECT_FLOAT_EQ(trace[1].X, 30);
  EXPECT_FLOAT_EQ(trace[1].Y, 40);
  // The two size arguments were 1.5 and -1.5; the height reaches the trace as a positive 1.5.
  EXPECT_FLOAT_EQ(trace[1].H, 1.5f);
}

// The textures are registered here under mixed-case names, and the tests ask for some of them in
// lower case, so lookups must ignore case. A button is asked for by its stem: "btnok" becomes
// BtnOK0 at rest and BtnOK1 under the pointer.
class Menu2DTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* f : {"BtnOK0", "BtnOK1", "CursorArrowTex"}) {
      Dir->WritePicture(std::string("gfx/") + f + ".dds", 8, 8);
      TexFactory->LoadTexture(Dir->Abs(std::string("gfx/") + f + ".dds"), f, -1, -1, tv::kKeyAlpha);
    }
  }

  // Moves the pointer as a player would, through the engine's scripted input.
  void PointerTo(int x, int y) {
    const std::string script = Dir->Abs("pointer.txt");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // engine loads it. The line carries the current frame number, which makes the move due at the
    // PumpEvents call below.
    std::ofstream(script) << Engine->GetFrameCount() << " mouse " << x << " " << y << "\n";
    ASSERT_TRUE(Engine->LoadInputScript(script));
    Engine->PumpEvents();
  }
};

TEST_F(Menu2DTest, ButtonCoversTheRoundedSquareAndHighlightsUnderThePointer) {
  // 64 reference pixels on a 1024-high surface centred on (640, 512): (608, 480)..(672, 544).
  bool over = true;
  // over starts as true so that the false expected below must come from MenuButton itself. The
  // size is divided by RefScaleY because MenuButton multiplies by it, which leaves 64 surface
  // pixels.
  auto trace = Frame([&] { over = MenuButton("btnok", 640, 512, 64 / game::View.RefScaleY, 0); });
  EXPECT_FALSE(over);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].Texture, "BtnOK0");
  EXPECT_FLOAT_EQ(trace[0].X, 608);
  EXPECT_FLOAT_EQ(trace[0].Y, 480);
  EXPECT_FLOAT_EQ(trace[0].W, 64);
  EXPECT_FLOAT_EQ(trace[0].H, 64);

  PointerTo(650, 500);
  // (650, 500) lies 10 right of the centre and 12 above it, well within the button.
  trace = Frame([&] { over = MenuButton("btnok", 640, 512, 64, 0); });
  EXPECT_TRUE(over);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].Texture, "BtnOK1");

  // Edges round halves to even: 100 ± 7.5 → 92 and 108 (not 93 and 108).
  trace = Frame([&] { MenuButtonRect("btnok", 100, 50, 15, 5, 0); });
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_FLOAT_EQ(trace[0].X, 92);
  EXPECT_FLOAT_EQ(trace[0].W, 16);
  // The two edges are rounded and the size is their difference: 50 ± 2.5 gives 47.5 and 52.5,
  // which become 48 and 52, so the height is 4 rather than 5.
  EXPECT_FLOAT_EQ(trace[0].Y, 48);
  EXPECT_FLOAT_EQ(trace[0].H, 4);
}

TEST_F(Menu2DTest, TexturesAreCentredWithoutRounding) {
  const tv::Color tint = Globals->MakeColor(1, 1, 1, 0.9f);
  const auto trace = Frame([&] {
    // The corner is the centre less half the size, fractions kept: 100.5 - 15.5 = 85 and 50.25 -
    // 7.5 = 42.75.
    DrawTex("cursorarrowtex", tint, 100.5f, 50.25f, 31, 15);
    DrawTexId(Globals->GetTextureByName("BtnOK0"), tint, 10, 10, 4, 4);
    DrawTexRotated("CursorArrowTex", tint, 300, 200, 10, 75, 75);
  });
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].Texture, "CursorArrowTex");
  EXPECT_FLOAT_EQ(trace[0].X, 85.0f);
  EXPECT_FLOAT_EQ(trace[0].Y, 42.75f);
  EXPECT_FLOAT_EQ(trace[0].W, 31);
  EXPECT_FLOAT_EQ(trace[0].H, 15);
  EXPECT_EQ(trace[0].Colour, tint);
  EXPECT_EQ(trace[1].Texture, "BtnOK0");
  EXPECT_FLOAT_EQ(trace[1].X, 8);
  EXPECT_EQ(trace[2].Texture, "CursorArrowTex");
  // The trace gives the size passed in, not the larger box that the turned picture would cover.
  EXPECT_FLOAT_EQ(trace[2].W, 75);
}

} // namespace
} // namespace game
