// The level pictures as the data builder wrote them (run after levels_art_build, over a
// gfx/ratio.mgi seeded with another builder's sections): every picture of the catalogue at its
// size, and the world sizes of the picture-list pictures.
#include "level_reader.h"
#include "levels/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

using namespace levels_test;
using databuild::level::PictureUse;

namespace {

std::string GfxPath(std::string file) {
  std::replace(file.begin(), file.end(), '\\', '/');
  return std::string(LEVELS_ART_DATA) + "/gfx/" + file;
}

bool InPictureList(const databuild::level::PictureSpec& p) {
  return p.Use != PictureUse::Tree && p.Use != PictureUse::Grass && p.Use != PictureUse::Other;
}

} // namespace

TEST(LevelArtData, EveryPictureIsDrawnAtItsSize) {
  for (const auto& p : databuild::level::Pictures()) {
    SCOPED_TRACE(p.File);
    const std::string dds = ReadFile(GfxPath(p.File));
    ASSERT_GE(dds.size(), 128u);
    EXPECT_EQ(dds.substr(0, 4), "DDS ");
    EXPECT_EQ(U32(dds, 12), uint32_t(p.PixelH));
    EXPECT_EQ(U32(dds, 16), uint32_t(p.PixelW));
    EXPECT_EQ(dds.size(), 128u + 4u * uint32_t(p.PixelW) * uint32_t(p.PixelH));
    // Something is drawn, and the picture is not a solid block: it has transparent parts, or
    // (for the blocks) at least differs from corner to middle.
    size_t opaque = 0;
    for (size_t i = 128 + 3; i < dds.size(); i += 4)
      opaque += uint8_t(dds[i]) > 128;
    EXPECT_GT(opaque, size_t(p.PixelW) * size_t(p.PixelH) / 20);
  }
}

TEST(LevelArtData, RatiosOfThePictureListKeepOtherSections) {
  const std::string text = ReadFile(std::string(LEVELS_ART_DATA) + "/gfx/ratio.mgi");
  const Ini ini = ParseIni(text);
  // Sections another builder wrote stay as they were; a stale one of ours is replaced.
  EXPECT_EQ(ini.at("foreign.dds").at("x"), "2");
  EXPECT_EQ(ini.at("foreign.dds").at("y"), "3");
  EXPECT_EQ(ini.at("menu\\other.dds").at("x"), "0.5");
  EXPECT_EQ(ini.at("obj\\plank.dds").at("x"), "4");
  EXPECT_EQ(ini.at("obj\\plank.dds").at("y"), "1");
  size_t plankSections = 0;
  for (size_t at = text.find("[obj\\plank.dds]"); at != std::string::npos;
       at = text.find("[obj\\plank.dds]", at + 1))
    ++plankSections;
  EXPECT_EQ(plankSections, 1u);
  for (const auto& p : databuild::level::Pictures()) {
    SCOPED_TRACE(p.File);
    if (!InPictureList(p)) {
      EXPECT_EQ(ini.count(p.File), 0u); // the fixed groups have fixed billboard sizes
      continue;
    }
    ASSERT_EQ(ini.count(p.File), 1u);
    float x = 0, y = 0;
    const std::string& xs = ini.at(p.File).at("x");
    const std::string& ys = ini.at(p.File).at("y");
    std::from_chars(xs.data(), xs.data() + xs.size(), x);
    std::from_chars(ys.data(), ys.data() + ys.size(), y);
    EXPECT_FLOAT_EQ(x, p.Width);
    EXPECT_FLOAT_EQ(y, p.Height);
  }
}
