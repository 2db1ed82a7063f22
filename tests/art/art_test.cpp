// The game's pictures as the data builder writes them: every file the game loads exists in the
// format its name says, with the proportions the game draws it at; the atlases name every
// caption and glyph the game asks for; the characters stand where the game puts their feet.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "world/campaign.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the data builder once into a temporary folder, then checks the pictures it wrote as the
// game would meet them. Load turns DDS, BMP and JPEG files into one RGBA layout, and FindInk
// measures where the visible pixels lie, which the tests for feet, captions and cut edges rely on.
// Other tests compare the XML atlases with their pictures, and the shipped splash and map files
// with what was built or with the campaign's level count. The tests only read the shared folder,
// so their order does not matter.
const char* const kLanguages[] = {"pl", "eng"};
// Each name becomes one run of the builder with --only. A picture whose builder is not listed here
// is never written, and the tests that look for it fail.
const char* const kBuilders[] = {"art_hero", "art_actors", "art_particles", "art_hud",
                                 "art_text", "art_menu",   "art_screens",   "art_tutorial"};

// The one layout all formats are turned into, so the tests need not know which file a picture came
// from. A and Px do not check their arguments: x and y must lie inside W and H.
struct Picture {
  int W = 0, H = 0;
  std::vector<uint8_t> Rgba; // straight alpha, rows top to bottom
  // The cast to size_t comes first, so the offset is worked out in the wide type rather than in
  // int. The alpha is the fourth byte of a pixel.
  uint8_t A(int x, int y) const { return Rgba[(size_t(y) * W + x) * 4 + 3]; }
  const uint8_t* Px(int x, int y) const { return &Rgba[(size_t(y) * W + x) * 4]; }
};

// A missing file and an empty one both give an empty string; Load reports them with one message.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Reads four bytes, lowest first, by starting from the highest: 7C 00 00 00 gives 124. The cast to
// uint8_t keeps bytes above 127 from turning negative. The caller makes sure that at + 3 is inside
// the string.
uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | uint8_t(b[at + i]);
  return v;
}

// Reads a picture the way its extension says, checking the format's own header; the game's
// DDS pictures are uncompressed 32-bit BGRA with alpha.
::testing::AssertionResult Load(const fs::path& path, Picture& out) {
  const std::string b = ReadAll(path);
  if (b.empty()) return ::testing::AssertionFailure() << path << " is missing or empty";
  const std::string ext = path.extension().string();
  if (ext == ".dds") {
    // The length is tested first, because the Le32 calls after it read without a check. A DDS file
    // states the size of its header, 124, and of the pixel format inside it, 32.
    if (b.size() < 128 || b.compare(0, 4, "DDS ") != 0 || Le32(b, 4) != 124 || Le32(b, 76) != 32)
      return ::testing::AssertionFailure() << path << " has no DDS header";
    // 0x41 is the pair of DDS flags for plain RGB with alpha, and 0x4 marks a compressed format.
    // The four masks fix the byte order: blue in the lowest byte, then green, red and alpha.
    const uint32_t flags = Le32(b, 80), bits = Le32(b, 88);
    if ((flags & 0x41) != 0x41 || (flags & 0x4) || bits != 32 || Le32(b, 92) != 0x00FF0000 ||
        Le32(b, 96) != 0x0000FF00 || Le32(b, 100) != 0x000000FF || Le32(b, 104) != 0xFF000000)
      return ::testing::AssertionFailure() << path << " is not 32-bit BGRA with alpha";
    // A DDS header stores the height before the width.
    out.H = int(Le32(b, 12));
    out.W = int(Le32(b, 16));
    // The file must hold exactly one image and no smaller copies: a 4 x 4 picture is 128 + 64 =
    // 192 bytes.
    if (out.W <= 0 || out.H <= 0 || b.size() != 128 + size_t(out.W) * out.H * 4)
      return ::testing::AssertionFailure() << path << " size does not match its header";
    out.Rgba.resize(size_t(out.W) * out.H * 4);
    for (size_t i = 0; i < out.Rgba.size(); i += 4) {
      // Blue and red change places: the file's bytes 10 20 30 FF become 30 20 10 FF.
      out.Rgba[i] = uint8_t(b[128 + i + 2]);
      out.Rgba[i + 1] = uint8_t(b[128 + i + 1]);
      out.Rgba[i + 2] = uint8_t(b[128 + i]);
      out.Rgba[i + 3] = uint8_t(b[128 + i + 3]);
    }
    return ::testing::AssertionSuccess();
  }
  const bool bmp = ext == ".bmp", jpg = ext == ".jpg";
  // Byte 28 of a BMP header is the low byte of its bits per pixel; the length check before it
  // keeps the read inside the file.
  if (bmp && (b.compare(0, 2, "BM") != 0 || b.size() < 54 || uint8_t(b[28]) != 24))
    return ::testing::AssertionFailure() << path << " is not a 24-bit BMP";
  // A JPEG starts with FF D8 FF, whatever follows.
  if (jpg &&
      (b.size() < 3 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8 || uint8_t(b[2]) != 0xFF))
    return ::testing::AssertionFailure() << path << " is not a JPEG";
  if (!bmp && !jpg) return ::testing::AssertionFailure() << path << ": unexpected extension";
  int n = 0;
  // Asks for four channels whatever the file holds. These formats carry no alpha, so every pixel
  // comes back with alpha 255.
  uint8_t* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(b.data()), int(b.size()),
                                      &out.W, &out.H, &n, 4);
  if (!px) return ::testing::AssertionFailure() << path << " does not decode";
  // The pixels are copied before the decoder's buffer is freed, so the Picture owns its own.
  out.Rgba.assign(px, px + size_t(out.W) * out.H * 4);
  stbi_image_free(px);
  return ::testing::AssertionSuccess();
}

// Opaque bounds of a picture: the lowest row and the left/right columns holding alpha > 127.
struct Ink {
  // -1 means that no pixel was found. Rows and columns are counted in the whole picture, not from
  // the corner of the searched rectangle.
  int Top = -1, Bottom = -1, Left = -1, Right = -1;
  bool TouchesEdge = false;
};
// Searches the rectangle of w by h pixels at x0, y0, which must lie inside the picture. Pixels
// with alpha 127 or less, such as soft edges and faint shadows, do not count.
Ink FindInk(const Picture& p, int x0, int y0, int w, int h) {
  Ink ink;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      if (p.A(x, y) <= 127) continue;
      // Rows are scanned downwards, so the first hit fixes the top and each later one moves the
      // bottom.
      if (ink.Top < 0) ink.Top = y;
      ink.Bottom = y;
      // The left side needs the test for -1, which would otherwise win every min; on the right
      // side -1 simply loses the max.
      ink.Left = ink.Left < 0 ? x : std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      // The edge is that of the searched rectangle, so for a caption it is the border of its part
      // and not of the sheet.
      if (x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1) ink.TouchesEdge = true;
    }
  return ink;
}

// Holds the built pictures for the whole suite. They are static because the build runs once before
// the first test, not once for each.
class Art : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process id keeps two runs at the same time out of each other's folder. Ids come round
    // again, so a leftover folder of that name is removed before building.
    Root = fs::temp_directory_path() / ("bw_art_" + std::to_string(getpid()));
    fs::remove_all(Root);
    for (const char* b : kBuilders) {
      // The paths are quoted because they may contain spaces.
      const std::string cmd = std::string("\"") + BW_DATABUILD + "\" --content \"" + BW_CONTENT +
                              "\" --out \"" + Root.string() + "\" --only " + b;
      // Goes on after a failure, so the message names every builder that failed and not just the
      // first.
      if (std::system(cmd.c_str()) != 0) BuildError += std::string(b) + " failed; ";
    }
  }
  static void TearDownTestSuite() { fs::remove_all(Root); }
  // A fatal failure here keeps the test body from running, so a broken build shows as its own
  // message instead of a list of missing files.
  void SetUp() override { ASSERT_TRUE(BuildError.empty()) << BuildError; }

  static fs::path Root;
  static std::string BuildError;
};
fs::path Art::Root;
std::string Art::BuildError;

// Width : height as the game draws each picture (0 = drawn over the whole screen, any shape).
struct Expect {
  std::string Path;
  double Aspect;
};

// Names each picture outside the hero's and the enemies' frames, which have tests of their own for
// where the feet stand.
std::vector<Expect> BaseAndFrontEndPictures() {
  std::vector<Expect> v = {
      {"gfx/menu/test.jpg", 0},
      {"gfx/menu/cd1.dds", 1},
      {"gfx/menu/cd2.dds", 1},
      {"gfx/mossgate_onblack.dds", 1},
      {"gfx/www.dds", 8},
      {"gfx/playlogo.dds", 1},
      {"gfx/logo.dds", 1},
      {"gfx/loga.dds", 1},
      {"gfx/menu/mainmenu.jpg", 0},
      {"gfx/menu/menubutton0.dds", 0},
      {"gfx/menu/menubutton1.dds", 0},
      {"gfx/menu/btn_ok0.dds", 1},
      {"gfx/menu/btn_ok1.dds", 1},
      {"gfx/menu/btn_del0.dds", 1},
      {"gfx/menu/btn_del1.dds", 1},
      {"gfx/menu/end_mission.dds", 1},
      {"gfx/menu/world.dds", 2},
      {"gfx/menu/level_mark_empty.dds", 1},
      {"gfx/menu/level_mark_current.dds", 1},
      {"gfx/menu/level_mark_full.dds", 1},
      {"gfx/sun.dds", 1},
      {"gfx/cursor_arrow.dds", 1},
      {"gfx/hud/shield.dds", 4},
      {"gfx/hud/cubegreen.dds", 1},
      {"gfx/hud/heart.dds", 1},
      {"gfx/hud/snow.dds", 1},
      {"gfx/kula.dds", 1},
      {"gfx/particles/pBubble.dds", 1},
      {"gfx/particles/snowpar.bmp", 1},
      {"gfx/particles/snowpar2.bmp", 1},
      {"gfx/particles/pFlare.dds", 1},
      {"gfx/particles/pSmoke.dds", 1},
      {"gfx/particles/p10.dds", 1},
      {"gfx/particles/p100.dds", 1},
      {"gfx/fonts/font1.bmp", 0},
      {"gfx/fonts/scorefont.dds", 0},
  };
  for (const char* lang : kLanguages) {
    const std::string l = lang;
    v.push_back({"gfx/menu/menu_select_" + l + ".dds", 0});
    v.push_back({"gfx/menu/game_over_" + l + ".dds", 1});
    v.push_back({"gfx/menu/author_" + l + ".dds", 2});
    // These stems already end in an underscore, so the language follows directly, as in
    // text1_pl.dds; the tutorial stems below get theirs when joined.
    for (const char* t : {"text1_", "text2_", "text3_", "m0_info_"})
      v.push_back({"gfx/text/" + std::string(t) + l + ".dds", 0});
    for (const char* t :
         {"tut_walk", "tut_jump", "tut_throw", "tut_stomp", "tut_lift", "tut_spring", "tut_gifts"})
      v.push_back({"gfx/tut/" + std::string(t) + "_" + l + ".dds", 1});
    v.push_back({"gfx/tut/ctf_start_" + l + ".dds", 4});
  }
  // The story pictures carry no language, so one file serves both.
  for (const char* story : {"intro1", "intro2", "intro3", "midway", "end"})
    v.push_back({"gfx/splash/" + std::string(story) + ".jpg", 0});
  for (int k = 1; k <= 4; ++k)
    v.push_back({"gfx/goodies/goodie" + std::to_string(k) + ".dds", 1});
  v.push_back({"gfx/goodies/goodie1ref.dds", 1});
  return v;
}

// The numbers leave gaps between groups that start at 0, 20, 30 and 40; only the numbers listed
// are looked for.
const int kPlayerFrames[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 20, 21, 22, 23, 24,
                             30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 48};

struct EnemyKind {
  const char* Name;
  // Counts of frames, not last numbers. Walking frames are numbered from 0 and stunned ones from
  // 10, so Walk can be at most 10 before the two overlap.
  int Walk, Stunned;
  double FeetAbove; // share of the picture below the feet (the game's FootOffset / Scale)
};
const EnemyKind kEnemies[] = {
    {"mis", 6, 4, 0.01},     {"waz", 6, 7, 0.01},      {"ptak", 8, 4, 0.08}, {"duch", 8, 5, 0.17},
    {"pinguin", 7, 5, 0.01}, {"jaszczur", 8, 4, 0.01}, {"wtf", 7, 4, 0.01},
};

// Turns the two counts into file numbers: 6 walking and 4 stunned frames give 0 to 5 and 10 to 13.
std::vector<int> EnemyFrames(const EnemyKind& e) {
  std::vector<int> f;
  for (int i = 0; i < e.Walk; ++i)
    f.push_back(i);
  for (int i = 10; i < 10 + e.Stunned; ++i)
    f.push_back(i);
  return f;
}

TEST_F(Art, EveryPictureIsARealFileOfItsFormatDrawnInItsShape) {
  for (const Expect& e : BaseAndFrontEndPictures()) {
    Picture p;
    ASSERT_TRUE(Load(Root / e.Path, p));
    // An aspect of 0 skips the shape check, but the file must still load and show something.
    if (e.Aspect > 0) {
      EXPECT_NEAR(double(p.W) / p.H, e.Aspect, 0.01) << e.Path;
    }
    bool anyInk = false;
    // Starts at the first alpha byte and goes from pixel to pixel; one that is not fully
    // transparent is enough.
    for (size_t i = 3; i < p.Rgba.size() && !anyInk; i += 4)
      anyInk = p.Rgba[i] > 0;
    EXPECT_TRUE(anyInk) << e.Path << " is empty";
  }
}

TEST_F(Art, HeroFramesStandOnTheBottomEdgeCentred) {
  for (int f : kPlayerFrames) {
    const fs::path path = Root / "gfx/player" / ("brum0_" + std::to_string(f) + ".dds");
    Picture p;
    ASSERT_TRUE(Load(path, p));
    EXPECT_EQ(p.W, p.H) << path << " (drawn on a 5 x 5 billboard)";
    const Ink ink = FindInk(p, 0, 0, p.W, p.H);
    EXPECT_FALSE(ink.TouchesEdge) << path << " is cut by the picture's edge";
    // Feet 1-2 % above the bottom edge (the game's FootOffset 2.45 of a half height 2.5).
    EXPECT_GE(ink.Bottom, int(p.H * 0.975)) << path;
    // The feet belong at (2.5 + 2.45) / 5 = 0.99 of the height. In a picture 256 pixels high the
    // lowest solid row may be 249 to 254, and row 255 would already touch the edge.
    EXPECT_LE(ink.Bottom, int(p.H * 0.995)) << path;
    // The hero's mass sits over the picture's middle.
    double sum = 0, weight = 0;
    // The mean column, weighted by alpha, so faint pixels pull less than solid ones. It may be off
    // the middle by 8 % of the width, about 20 pixels in 256, which leaves room for an
    // outstretched arm or leg.
    for (int y = 0; y < p.H; ++y)
      for (int x = 0; x < p.W; ++x)
        sum += x * double(p.A(x, y)), weight += p.A(x, y);
    EXPECT_NEAR(sum / weight, p.W / 2.0, p.W * 0.08) << path;
  }
}

TEST_F(Art, EnemyFramesStandOnTheirFeetLines) {
  for (const EnemyKind& e : kEnemies) {
    for (int f : EnemyFrames(e)) {
      const fs::path path = Root / "gfx/enemy" / (e.Name + std::to_string(f) + ".dds");
      Picture p;
      ASSERT_TRUE(Load(path, p));
      EXPECT_EQ(p.W, p.H) << path;
      const Ink ink = FindInk(p, 0, 0, p.W, p.H);
      EXPECT_FALSE(ink.TouchesEdge) << path;
      // Bottom + 1 is the number of rows down to the feet. With 100 rows and the lowest solid row
      // at 82, 1 - 83 / 100 leaves 0.17 below the feet.
      EXPECT_NEAR(1.0 - double(ink.Bottom + 1) / p.H, e.FeetAbove, 0.03) << path;
    }
  }
}

// Indexes an atlas by part name; of two parts with the same name the later one stays. The nodes
// are handles into doc, so doc must outlive the map.
std::map<std::string, pugi::xml_node> Parts(const pugi::xml_document& doc) {
  std::map<std::string, pugi::xml_node> m;
  for (pugi::xml_node n : doc.child("atlas").children("part"))
    m[n.attribute("name").value()] = n;
  return m;
}

// The world map names each of the campaign's levels and writes its teaser under the name.
std::vector<std::string> LevelCaptions() {
  std::vector<std::string> names;
  for (int level = 0; level < game::kCampaignLevels; ++level)
    for (const char* kind : {"l", "d"})
      names.push_back(kind + std::to_string(level));
  return names;
}

TEST_F(Art, TextAtlasesHoldEveryCaptionAtTheSameRectangleInBothLanguages) {
  // Each sheet with the caption names it must hold. A sheet has one XML file and a picture for
  // each language, so a name must mean the same rectangle in both.
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"text1",
       {"m1", "m2", "m4", "m5", "m_nowagra", "m_anuluj", "m_usun", "m_wybierz", "ml_info",
        "m_opcje"}},
      {"text2", {"pm0", "pm1", "pm2", "pm3", "pm4"}},
      {"text3",
       {"o_tytul", "o_muzyka", "o_efekty", "o_ekran", "o_jezyk", "o_sterowanie", "o_powrot",
        "o_tak", "o_nie", "o_polski", "o_english", "o_lewo", "o_prawo", "o_skok", "o_stoj",
        "o_rzut", "o_pauza", "o_nacisnij", "o_domyslne"}},
      {"m0_info", LevelCaptions()},
  };
  for (const auto& [sheet, names] : wanted) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((Root / "gfx/text" / (sheet + ".xml")).c_str())) << sheet;
    const pugi::xml_node atlas = doc.child("atlas");
    const int tw = atlas.attribute("texture-width").as_int();
    const int th = atlas.attribute("texture-height").as_int();
    const auto parts = Parts(doc);
    for (const char* lang : kLanguages) {
      Picture p;
      ASSERT_TRUE(Load(Root / "gfx/text" / (sheet + "_" + lang + ".dds"), p));
      // The rectangles are in pixels of the size the XML states, so a picture of another size
      // would put every caption in the wrong place.
      EXPECT_EQ(p.W, tw) << sheet << " " << lang;
      EXPECT_EQ(p.H, th) << sheet << " " << lang;
      for (const std::string& name : names) {
        ASSERT_TRUE(parts.count(name)) << sheet << ".xml lacks " << name;
        const pugi::xml_node n = parts.at(name);
        const int x = n.attribute("x").as_int(), y = n.attribute("y").as_int();
        ASSERT_EQ(n.attribute("w").as_int(), 512) << name;
        ASSERT_EQ(n.attribute("h").as_int(), 32) << name;
        // Stops the test here, because FindInk reads the rectangle without checking it.
        ASSERT_TRUE(x >= 0 && y >= 0 && x + 512 <= tw && y + 32 <= th) << name;
        // Written, and kept inside its rectangle so no neighbour bleeds into it.
        const Ink ink = FindInk(p, x, y, 512, 32);
        // A blank part has -1 for both rows and so a difference of 0, which fails; 12 asks for ink
        // across at least 13 of the 32 rows.
        EXPECT_GE(ink.Bottom - ink.Top, 12) << name << " " << lang << " has no legible text";
        EXPECT_FALSE(ink.TouchesEdge) << name << " " << lang << " reaches its part's edge";
      }
    }
  }
}

TEST_F(Art, FontsHoldTheGlyphsTheGameWritesOnA26PixelLine) {
  struct FontCase {
    std::string File, Picture, Text;
  };
  // Text is what must be writable in each font: font1 needs the letter, point and space of a
  // version string besides the digits, the score font digits alone.
  const FontCase fonts[] = {
      {"font1.xml", "font1.bmp", "v.1.0.0 0123456789"},
      {"scorefont.xml", "scorefont.dds", "0123456789"},
  };
  for (const FontCase& fc : fonts) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((Root / "gfx/fonts" / fc.File).c_str())) << fc.File;
    const pugi::xml_node atlas = doc.child("atlas");
    EXPECT_EQ(atlas.attribute("line-height").as_int(), 26) << fc.File;
    Picture p;
    ASSERT_TRUE(Load(Root / "gfx/fonts" / fc.Picture, p));
    EXPECT_EQ(atlas.attribute("texture-width").as_int(), p.W) << fc.File;
    EXPECT_EQ(atlas.attribute("texture-height").as_int(), p.H) << fc.File;
    std::map<uint32_t, pugi::xml_node> glyphs;
    for (pugi::xml_node g : atlas.children("glyph"))
      glyphs[g.attribute("code").as_uint()] = g;
    std::set<int> digitAdvances;
    for (char ch : fc.Text) {
      // The cast makes the code the unsigned value the atlas uses, also for characters above 127.
      ASSERT_TRUE(glyphs.count(uint8_t(ch))) << fc.File << " lacks '" << ch << "'";
      const pugi::xml_node g = glyphs[uint8_t(ch)];
      const int x = g.attribute("x").as_int(), y = g.attribute("y").as_int();
      const int w = g.attribute("w").as_int(), h = g.attribute("h").as_int();
      // A width of 0 is allowed, as a space needs no pixels, but the advance must still move the
      // pen on.
      EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= p.W && y + h <= p.H && h <= 26) << ch;
      EXPECT_GT(g.attribute("advance").as_int(), 0) << ch;
      if (ch >= '0' && ch <= '9') digitAdvances.insert(g.attribute("advance").as_int());
    }
    // One distinct advance means that all ten digits take the same room, so a score keeps its
    // width while its digits change. font1 is free to vary.
    if (fc.File == "scorefont.xml") {
      EXPECT_EQ(digitAdvances.size(), 1u) << "score digits jitter";
    }
  }
  // font1 is keyed on black: its ground is pure black and its letters are not.
  Picture f1;
  ASSERT_TRUE(Load(Root / "gfx/fonts/font1.bmp", f1));
  const uint8_t* corner = f1.Px(f1.W - 1, f1.H - 1);
  EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
  int white = 0;
  // Each comparison adds 0 or 1, so this counts the pixels that are bright in both red and blue.
  for (size_t i = 0; i < f1.Rgba.size(); i += 4)
    white += f1.Rgba[i] > 240 && f1.Rgba[i + 2] > 240;
  EXPECT_GT(white, 500);
}

TEST_F(Art, KeyedSnowflakesStandOnPureBlack) {
  for (const char* name : {"snowpar.bmp", "snowpar2.bmp"}) {
    Picture p;
    ASSERT_TRUE(Load(Root / "gfx/particles" / name, p));
    // All four corners are tested, as black is the colour that is left out when the flake is
    // drawn.
    for (auto [x, y] : {std::pair{0, 0}, {p.W - 1, 0}, {0, p.H - 1}, {p.W - 1, p.H - 1}}) {
      const uint8_t* c = p.Px(x, y);
      EXPECT_EQ(c[0] + c[1] + c[2], 0) << name;
    }
    const uint8_t* mid = p.Px(p.W / 2, p.H / 2);
    EXPECT_GT(mid[0], 200) << name << " has no bright centre";
  }
}

// Every shipped splash description shows a picture the builder draws.
TEST_F(Art, EverySplashNamesADrawnPicture) {
  int splashes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(BW_CONTENT) / "splash")) {
    if (entry.path().extension() != ".mgs") continue;
    ++splashes;
    std::istringstream in(ReadAll(entry.path()));
    std::string line, tex;
    // The last line that starts with tex= wins; the same text further along a line does not count.
    while (std::getline(in, line))
      if (line.rfind("tex=", 0) == 0) tex = line.substr(4);
    // Files with Windows line ends leave a carriage return after getline, which would become part
    // of the file name. With it gone and the backslashes turned, gfx\splash\intro1.jpg is found as
    // gfx/splash/intro1.jpg.
    if (!tex.empty() && tex.back() == '\r') tex.pop_back();
    std::replace(tex.begin(), tex.end(), '\\', '/');
    ASSERT_FALSE(tex.empty()) << entry.path();
    Picture p;
    EXPECT_TRUE(Load(Root / tex, p)) << entry.path();
  }
  // Without a lower bound an empty folder would pass, since the loop would then check nothing.
  EXPECT_GE(splashes, 5);
}

// The world map's places (lvl/global.mgi): one for each campaign level, on the picture, far
// enough apart that the markers (86 pixels across at most) do not cover one another.
TEST_F(Art, EveryCampaignLevelHasItsOwnPlaceOnTheMap) {
  std::map<std::string, double> keys;
  std::istringstream in(ReadAll(fs::path(BW_CONTENT) / "config" / "global.mgi"));
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    // Lines without an equals sign, such as section headings, are skipped, and a repeated key
    // keeps its last value. atof stops at the first character that is not part of a number, so a
    // trailing carriage return does no harm.
    if (eq != std::string::npos) keys[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
  }
  constexpr double kMapW = 1024, kMapH = 512, kMarkerPx = 86;
  std::vector<std::pair<double, double>> places;
  for (int level = 0; level < game::kCampaignLevels; ++level) {
    std::string l = "l";
    l += std::to_string(level);
    ASSERT_TRUE(keys.count(l + "_x") && keys.count(l + "_y")) << l << " has no place";
    const double x = keys[l + "_x"], y = keys[l + "_y"];
    // Half a marker is 43 pixels, so x may run from 43 to 981 and y from 43 to 469 without the
    // marker leaving the picture.
    EXPECT_TRUE(x >= kMarkerPx / 2 && x <= kMapW - kMarkerPx / 2) << l;
    EXPECT_TRUE(y >= kMarkerPx / 2 && y <= kMapH - kMarkerPx / 2) << l;
    // Comparing with the earlier places alone covers each pair once. Places are added in level
    // order, so the index is also the level number in the message.
    for (size_t other = 0; other < places.size(); ++other)
      EXPECT_GE(std::hypot(x - places[other].first, y - places[other].second), kMarkerPx)
          << l << " and l" << other;
    places.emplace_back(x, y);
  }
}

} // namespace
