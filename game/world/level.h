// The loaded level: its description values, the object and collision tables exactly as they
// lie in merged.obj and collision.obj, the lift table and the world-map spots.
#pragma once

#include "formats/level_tables.h"

#include <tv/tv.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

// The tables exactly as they lie in merged.obj and collision.obj.
using formats::CollisionBox;
using formats::kCollisionSlots;
using formats::kObjectSlots;
using formats::LevelObject;

constexpr int kMaxLifts = 100;
constexpr int kLiftKindFirst = formats::kKindLiftUp + 1; // kinds 101..199 rise
constexpr int kLiftKindDown = formats::kKindLiftDown;    // 200 and more sink

struct Lift {
  int ObjectSlot = 0;
  int CollisionSlot = -1;
  float BaseY = 0, Travel = 0, Direction = 1;
};

// World-map position and picture of each level, from lvl\global.mgi.
struct WorldMapSpot {
  float X = 0.0f, Y = 0.0f;
  std::string Pic;
};
constexpr int kWorldMapSpotCount = 101; // levels 0..100

constexpr int kKeyBufferSize = 4;

// The loaded level. Level loading fills it and resets it; the lift step moves the lifts and the
// frame loop counts the drawn objects. Start-up reads the world-map spots.
struct WorldState {
  int LoadedLevel = 0;

  // The tables exactly as they lie in merged.obj and collision.obj.
  LevelObject Objects[kObjectSlots];
  CollisionBox Boxes[kCollisionSlots];
  int ObjectCount = 0, BoxCount = 0;
  int DrawnObjectCount = 0;

  Lift Lifts[kMaxLifts + 1]; // 1-based
  int LiftCount = 0;

  // The level description (info.mgi).
  float StartX = 0, StartY = 10, LevelMinX = 0, LevelMaxX = 1024;
  float EndX = 0, EndY = 0;
  int StartAmmo = 0, NightMode = 0, CtfMode = 0;
  int Snowing = 0, MoveSky = 0;
  bool WaterEnabled = false;
  float WaterHeight = 0;
  std::string Music, Ambient;
  float FogR = 1, FogG = 1, FogB = 1, FogStart = 60, FogEnd = 100;

  WorldMapSpot MapSpots[kWorldMapSpotCount];
};

extern WorldState World;

} // namespace game
