// The atlas XML parser: parts and glyphs as the data builder writes them, repeated names, and
// every way a description can be wrong.
#include "decode_test_util.h"

#include <cstring>

using namespace decodetest;
using tv::detail::AtlasData;
using tv::detail::ParseAtlasXml;

namespace {

// Passes the length explicitly, so the parser's input ends where the string does and the
// terminating zero is not part of it.
bool Parse(const std::string& xml, AtlasData& atlas, std::string& err) {
  return ParseAtlasXml(xml.data(), xml.size(), atlas, err);
}

// Parts and glyphs are mixed in the XML but collected in two separate lists, each in document
// order. The unknown note element is skipped without an error.
TEST(Atlas, ReadsPartsAndGlyphs) {
  // The second part ends exactly on the texture's borders, 512 + 512 = 1024 and 480 + 32 = 512, so
  // touching the edge has to be accepted. Its name uses numeric character references, which must
  // come out as UTF-8.
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a font and two parts -->
<atlas texture-width="1024" texture-height="512" line-height="26">
  <part name="m1" x="0" y="0" w="512" h="32"/>
  <glyph code="65" x="10" y="0" w="14" h="26" advance="15"/>
  <part name="Tr&#xF3;jk&#x105;t" x="512" y="480" w="512" h="32"/>
  <glyph code="261" x="24" y="0" w="14" h="26" advance="15"/>
  <note>ignored</note>
</atlas>)";
  AtlasData atlas;
  std::string err;
  // Stops the test when parsing fails. The size checks further down do the same, so that no index
  // reaches into a list that is too short.
  ASSERT_TRUE(Parse(xml, atlas, err)) << err;
  EXPECT_EQ(atlas.TextureWidth, 1024);
  EXPECT_EQ(atlas.TextureHeight, 512);
  EXPECT_EQ(atlas.LineHeight, 26);
  ASSERT_EQ(atlas.Parts.size(), 2u);
  EXPECT_EQ(atlas.Parts[0].Name, "m1");
  EXPECT_EQ(atlas.Parts[0].W, 512);
  EXPECT_EQ(atlas.Parts[1].Name, "Trójkąt");
  EXPECT_EQ(atlas.Parts[1].X, 512);
  EXPECT_EQ(atlas.Parts[1].Y, 480);
  EXPECT_EQ(atlas.Parts[1].H, 32);
  ASSERT_EQ(atlas.Glyphs.size(), 2u);
  EXPECT_EQ(atlas.Glyphs[0].Code, 65u);
  EXPECT_EQ(atlas.Glyphs[0].X, 10);
  EXPECT_EQ(atlas.Glyphs[0].Advance, 15);
  EXPECT_EQ(atlas.Glyphs[1].Code, 261u); // ą
}

// Repeats are dropped rather than refused. Every x is different, so the checks can tell which
// element was kept: a has 1 and not 3, glyph 32 has 4 and not 5. The dropped part leaves no gap,
// and b stays at index 1.
TEST(Atlas, TheFirstOfARepeatedNameOrCodeWins) {
  const std::string xml = R"(<atlas texture-width="64" texture-height="64" line-height="8">
  <part name="a" x="1" y="0" w="8" h="8"/>
  <part name="b" x="2" y="0" w="8" h="8"/>
  <part name="a" x="3" y="0" w="8" h="8"/>
  <glyph code="32" x="4" y="0" w="8" h="8" advance="8"/>
  <glyph code="32" x="5" y="0" w="8" h="8" advance="8"/>
</atlas>)";
  AtlasData atlas;
  std::string err;
  ASSERT_TRUE(Parse(xml, atlas, err)) << err;
  ASSERT_EQ(atlas.Parts.size(), 2u);
  EXPECT_EQ(atlas.Parts[0].X, 1);
  EXPECT_EQ(atlas.Parts[1].Name, "b");
  ASSERT_EQ(atlas.Glyphs.size(), 1u);
  EXPECT_EQ(atlas.Glyphs[0].X, 4);
}

TEST(Atlas, BadDescriptionsAreRefused) {
  // A valid opening tag for a 64 x 64 atlas. Cases built on it get past the root element, so the
  // refusal has to come from what follows.
  const std::string head = R"(<atlas texture-width="64" texture-height="64" line-height="8">)";
  struct Case {
    const char* Name;
    std::string Xml;
  };
  // The edge cases look at position plus size: x 60 with w 8 ends at 68, past 64, though each
  // number fits alone. Glyphs get the same check, with h 65 from y 0. Code 1114112 is 0x110000,
  // one more than the last Unicode code point, 0x10FFFF. A number has to fill its attribute
  // completely, so "1px" and "1.5" fail instead of being read as 1.
  const Case cases[] = {
      {"empty", ""},
      {"not XML", "texture-width=64"},
      {"unclosed element", head + R"(<part name="a" x="0" y="0" w="8" h="8">)"},
      {"cut off in a tag", head + R"(<part name="a" x="0)"},
      {"wrong root", R"(<atlases texture-width="64" texture-height="64" line-height="8"/>)"},
      {"atlas without texture-width", R"(<atlas texture-height="64" line-height="8"/>)"},
      {"atlas without line-height", R"(<atlas texture-width="64" texture-height="64"/>)"},
      {"negative texture-height",
       R"(<atlas texture-width="64" texture-height="-1" line-height="8"/>)"},
      {"part without a name", head + R"(<part x="0" y="0" w="8" h="8"/></atlas>)"},
      {"part without h", head + R"(<part name="a" x="0" y="0" w="8"/></atlas>)"},
      {"negative x", head + R"(<part name="a" x="-1" y="0" w="8" h="8"/></atlas>)"},
      {"not a whole number", head + R"(<part name="a" x="1.5" y="0" w="8" h="8"/></atlas>)"},
      {"trailing letters", head + R"(<part name="a" x="1px" y="0" w="8" h="8"/></atlas>)"},
      {"empty number", head + R"(<part name="a" x="" y="0" w="8" h="8"/></atlas>)"},
      {"number past int", head + R"(<part name="a" x="99999999999" y="0" w="8" h="8"/></atlas>)"},
      {"part past the right edge", head + R"(<part name="a" x="60" y="0" w="8" h="8"/></atlas>)"},
      {"part past the bottom edge", head + R"(<part name="a" x="0" y="60" w="8" h="8"/></atlas>)"},
      {"glyph without advance", head + R"(<glyph code="65" x="0" y="0" w="8" h="8"/></atlas>)"},
      {"glyph code past Unicode",
       head + R"(<glyph code="1114112" x="0" y="0" w="8" h="8" advance="8"/></atlas>)"},
      {"glyph past the edge",
       head + R"(<glyph code="65" x="0" y="0" w="8" h="65" advance="8"/></atlas>)"},
  };
  for (const Case& c : cases) {
    // Adds the case's name to the failure messages below, which would otherwise not tell the table
    // entries apart.
    SCOPED_TRACE(c.Name);
    AtlasData atlas;
    // A marker value that no description here contains. A failed parse has to set it back to 0 and
    // leave no parts, so a caller cannot mistake old or half-read contents for a result.
    atlas.TextureWidth = 5;
    std::string err;
    EXPECT_FALSE(Parse(c.Xml, atlas, err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(atlas.TextureWidth, 0);
    EXPECT_TRUE(atlas.Parts.empty());
  }
}

// Takes the same parser input through a file on disk. The single part covers the whole 8 x 8
// texture, which is allowed.
TEST(Atlas, LoadsFromAFileAndReportsAMissingOne) {
  const std::string path = TempPath("atlas.xml");
  const std::string xml = R"(<atlas texture-width="8" texture-height="8" line-height="8">
  <part name="x" x="0" y="0" w="8" h="8"/></atlas>)";
  // The bytes are copied from the string's iterators, so no terminating zero ends up in the file.
  WriteBytes(path, {xml.begin(), xml.end()});
  AtlasData atlas;
  std::string err;
  ASSERT_TRUE(tv::detail::LoadAtlasXml(path, atlas, err)) << err;
  EXPECT_EQ(atlas.Parts.size(), 1u);
  // The missing file must give both a false result and a message. What happens to the atlas loaded
  // above is not checked here.
  EXPECT_FALSE(tv::detail::LoadAtlasXml(TempPath("no-such-atlas.xml"), atlas, err));
  EXPECT_FALSE(err.empty());
}

} // namespace
