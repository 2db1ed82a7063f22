// The campaign's own levels, compiled from content/levels as the data builder compiles them:
// they stand high enough that the particles (landing dust, lift and end smoke, sparkles) live
// over every bit of ground the hero walks on, and low enough that the snow falls onto them.
#include "level_reader.h"
#include "levels/compiler.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace levels_test;
using databuild::level::CompiledLevel;
using databuild::level::CompileLevel;

namespace {

constexpr float kParticleFloorY = 8.0f;    // the game frees every particle below this height
constexpr float kLowestWalkY = 10.0f;      // dust rises from the feet: keep the path well above
constexpr float kSnowSpawnY = 28.0f;       // snowflakes start at this height
constexpr float kHeroTall = 2.45f + 1.35f; // feet to head
constexpr float kPlayBandNearZ = 18.0f, kPlayBandFarZ = 32.0f;
constexpr size_t bY = 8, bHeight = 16, bTrim = 28;
constexpr int kCampaignLevels = 6;

struct Land {
  uint32_t Cols = 0, Rows = 0;
  float OriginX = 0, OriginZ = 0, Dx = 1, Dz = 1;
  std::string Bytes;
  float At(uint32_t col, uint32_t row) const {
    return F32(Bytes, 28 + 4 * (size_t(row) * Cols + col));
  }
};

Land ReadLand(const std::string& mgl) {
  Land l;
  l.Bytes = mgl;
  l.Cols = U32(mgl, 4);
  l.Rows = U32(mgl, 8);
  l.OriginX = F32(mgl, 12);
  l.OriginZ = F32(mgl, 16);
  l.Dx = F32(mgl, 20);
  l.Dz = F32(mgl, 24);
  return l;
}

class CampaignLevel : public testing::TestWithParam<int> {};

} // namespace

TEST_P(CampaignLevel, StandsBetweenTheParticleFloorAndTheSnow) {
  const std::string name = "level" + std::to_string(GetParam()) + ".lvl";
  const CompiledLevel lv =
      CompileLevel(ReadFile(std::string(LEVELS_CAMPAIGN_SOURCES) + "/" + name), name);
  const auto ini = ParseIni(lv.InfoMgi);
  const auto& info = ini.at("main");
  const float minX = std::stof(info.at("min_x")), maxX = std::stof(info.at("max_x"));
  const bool water = info.at("water_enabled") == "1";
  const float waterY = std::stof(info.at("water_height"));
  if (water) EXPECT_GT(waterY, kParticleFloorY) << name << ": splashes rise from the water";
  EXPECT_GT(std::stof(info.at("start_y")) - 2.45f, kLowestWalkY) << name;

  // The whole landscape, foreground dips and lake beds included, lies above the floor; the
  // path (the play band between the limits) at 10 or more wherever it is dry.
  const Land land = ReadLand(lv.LandMgl);
  ASSERT_EQ(land.Bytes.size(), 28u + 4u * size_t(land.Cols) * land.Rows);
  float lowest = 1e9f, lowestPath = 1e9f, highestPath = -1e9f;
  int pathSamples = 0;
  for (uint32_t row = 0; row < land.Rows; ++row)
    for (uint32_t col = 0; col < land.Cols; ++col) {
      const float h = land.At(col, row);
      lowest = std::min(lowest, h);
      const float x = land.OriginX + land.Dx * float(col), z = land.OriginZ + land.Dz * float(row);
      if (z < kPlayBandNearZ || z > kPlayBandFarZ || x < minX || x > maxX) continue;
      highestPath = std::max(highestPath, h);
      if (water && h < waterY) continue;
      lowestPath = std::min(lowestPath, h);
      ++pathSamples;
    }
  ASSERT_GT(pathSamples, 100) << name;
  EXPECT_GT(lowest, kParticleFloorY) << name;
  EXPECT_GE(lowestPath, kLowestWalkY) << name;
  EXPECT_LT(highestPath + kHeroTall, kSnowSpawnY) << name << ": snow must start above the hero";

  // Every top the hero stands on (a sinking lift at its lowest) is as high as the path.
  ASSERT_GT(lv.BoxCount, 0);
  for (int slot = 1; slot <= lv.BoxCount; ++slot) {
    const std::string& b = lv.CollisionObj;
    const float top = F32(b, Box(slot, bY)) + F32(b, Box(slot, bHeight)) - F32(b, Box(slot, bTrim));
    EXPECT_GE(top, kLowestWalkY) << name << " box " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignLevel, testing::Range(0, kCampaignLevels));
