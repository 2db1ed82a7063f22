// The compiler's working model of a level: the settings its statements give and the records they
// place, with the measures of the hero that both the checks and the encoders use.
#pragma once

#include "formats/actors.h"
#include "levels/land.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace databuild::level {

constexpr float kFootOffset = formats::kHeroFootOffset;
constexpr float kStartDrop = 0.5f; // the hero starts this far above the ground and drops

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Pick-ups: the key t of goodies.mgi (and the drop kind g of cpu.mgi).
constexpr int kPickupPoints = 1, kPickupGift = 2, kPickupAmmo = 3, kPickupBigGift = 4;
constexpr int kBigGiftGoal = 100; // a big gift takes this much off the goal count

struct ObjectRec {
  float X = 0, Y = 0, Z = 0, RotX = 0, RotY = 0, RotZ = 0, Scale = 1;
  int Mesh = 0;
  std::string Name;
  uint32_t Colour = kOpaqueWhite;
  bool RenderSwitch = false;
  int MinDetail = 0;
  int Kind = 0;
  int LiftBoxLine = 0; // a lift statement's own box (its line), 0 for other objects
  int Line = 0;
};

struct BoxRec {
  float X = 0, Y = 0, Height = 0, Left = 0, Right = 0, TopTrim = 0;
  int Surface = 0;
  bool Pass = false;
  bool Wall = false; // not meant to be stood on: left out of the reach check
  int LiftKind = 0;  // the kind of the lift this box moves with, 0 for none
  int Line = 0;
  float Top() const { return Y + Height - TopTrim; }
};

struct EnemyRec {
  float X = 0, Y = 0;
  int Facing = 1, Kind = 1, Patrol = 0, Drop = 0;
  int Line = 0;
};

struct PickupRec {
  float X = 0, Y = 0; // Y 0: on the ground, placed by the game
  float ReachY = 0;   // the height it floats at, for the reach check
  int Kind = 1;
  int Line = 0;
};

struct PopupRec {
  float Left = 0, Right = 0;
  std::string Tex;
  int Line = 0;
};

struct Level {
  // info.mgi
  std::string Music = "music_level0", Ambient;
  // The level stands this high in the world: every height its source gives as a number (the
  // profile, water, start, plain tops and bases) is measured from here.
  float Altitude = 0;
  float StartX = 0, EndX = 0, MinX = 0, MaxX = 0;
  std::optional<float> StartY;
  int Goal = 0;
  bool GoalAuto = true;
  int Ammo = 0;
  float FogR = 1, FogG = 1, FogB = 1, FogStart = 60, FogEnd = 100;
  bool MoveSky = false, Snowing = false, Night = false, Ctf = false;
  bool Water = false;
  float WaterHeight = 0;
  int GroupFirst[3] = {1, 1, 1};
  uint64_t Seed = 1;
  // the pictures the level draws with
  std::string SkyStyle = "meadow", LandStyle = "meadow", DetailStyle = "meadow", WaterStyle;
  std::vector<std::string> PictureList;
  // landscape
  LandRules Land;
  HeightGrid Grid;
  // placed
  std::vector<ObjectRec> Objects;
  std::vector<BoxRec> Boxes;
  std::map<std::string, size_t> BoxIds;
  std::vector<EnemyRec> Enemies;
  std::vector<PickupRec> Pickups;
  std::vector<PopupRec> Popups;
  std::map<std::string, int> Seen; // settings given once: word -> line
};

// The shortest text that reads back as the same float, for messages and the INI files.
inline std::string FormatFloat(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The hero's start height: as given, or dropped onto the ground at the start.
inline float StartY(const Level& lv) {
  return lv.StartY ? *lv.StartY : lv.Grid.HeightAt(lv.StartX, kPlayZ) + kFootOffset + kStartDrop;
}

} // namespace databuild::level
