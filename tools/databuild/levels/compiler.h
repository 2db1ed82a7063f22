// The level compiler: turns a level source (content/levels/levelN.lvl, our own readable format,
// described in content/levels/README.md) into every file of the game's level directory, and
// refuses a level that the game could not play, naming the file and line.
#pragma once

#include "formats/level_tables.h"
#include "levels/land.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace databuild::level {

// The game's fixed tables; the layouts of its two binary files are formats::LevelObject and
// formats::CollisionBox.
using formats::kCollisionSlots;
using formats::kKindFade;
using formats::kKindHazard;
using formats::kKindLiftDown;
using formats::kKindLiftUp;
using formats::kObjectNameBytes;
using formats::kObjectSlots;
constexpr int kMaxObjects = kObjectSlots - 1; // slot 0 is no object; slot 1 holds the count
constexpr int kMaxBoxes = kCollisionSlots - 1;
constexpr int kMaxLifts = 100;
constexpr int kMaxEnemies = 100;
constexpr int kMaxPickups = 200; // placed ones and enemy drops share the table
constexpr int kMaxPopups = 100;
constexpr int kMaxListedPictures = 150; // numbers from 151 on are the fixed groups
// The highest a level may stand: snow falls from 28 and the backdrop wall ends at 55.
constexpr float kMaxAltitude = 20.0f;

// A refused level: every message reads "file:line: what is wrong".
class CompileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Everything the level directory holds, plus what the picture builder needs to draw the
// level's own landscape, water and backdrop pictures.
struct CompiledLevel {
  std::string InfoMgi, Textures, MergedObj, CollisionObj, LandMgl, CpuMgi, GoodiesMgi, PopupMgi;
  HeightGrid Land;
  std::string SkyStyle, LandStyle, DetailStyle, WaterStyle; // WaterStyle empty: no water
  float WaterHeight = 0;
  float Altitude = 0;                 // the height the level's source heights are measured from
  float FogR = 1, FogG = 1, FogB = 1; // the backdrop's horizon takes the fog's colour
  bool Snowing = false, Night = false;
  std::vector<std::string> PictureList; // the lines of "textures" ("+" for a reserved number)
  int ObjectCount = 0, BoxCount = 0, LiftCount = 0, EnemyCount = 0, PickupCount = 0, Goal = 0;
};

// fileName is used in messages only.
CompiledLevel CompileLevel(std::string_view source, const std::string& fileName);

} // namespace databuild::level
