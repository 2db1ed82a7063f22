// The loaded level: its description values, the object and collision tables exactly as they
// lie in merged.obj and collision.obj, the lift table and the level's own meshes.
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

extern LevelObject ObjectTable[kObjectSlots];
extern CollisionBox CollisionTable[kCollisionSlots];
extern int ObjectCount, CollisionCount;

struct Lift {
  int ObjectSlot = 0;
  int CollisionSlot = -1;
  float BaseY = 0, Travel = 0, Direction = 1;
};
extern Lift LiftTable[kMaxLifts + 1]; // 1-based
extern int LiftCount;
extern bool PlayerOnLift;
extern int DrawnObjectCount;

// Level description (info.mgi).
extern float StartX, StartY, LevelMinX, LevelMaxX;
extern int StartAmmo, NightMode, CtfMode;
extern std::string LevelMusic, LevelAmbient;
extern float FogR, FogG, FogB, FogStart, FogEnd;

// Meshes of the loaded level.
extern tv::TVMesh* CursorMesh;
extern tv::TVMesh* PlayerMesh;

constexpr int kKeyBufferSize = 4;
extern tv::TVKeyEvent* KeyBuffer; // null outside a level

} // namespace game
