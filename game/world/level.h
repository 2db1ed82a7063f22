// The loaded level: its description values, the object and collision tables exactly as they
// lie in merged.obj and collision.obj, the lift table and the level's own meshes.
#pragma once

#include <tv/tv.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

// One slot of merged.obj (124 bytes, packed, little-endian).
#pragma pack(push, 1)
struct LevelObject {
  int16_t Count; // ObjectCount in slot 1, otherwise unused
  float X, Y, Z;
  float RotX, RotY, RotZ;
  uint8_t Unused26[2];
  float Scale;
  uint8_t MeshNo;
  char Name[26];
  uint8_t Unused59;
  uint32_t Colour;
  uint8_t RenderSwitch;
  uint8_t Unused65[3];
  float SwayPhase;
  uint8_t Unused72[8];
  uint8_t MinDetail;
  uint8_t Unused81[7];
  int32_t SwayDir;
  int32_t Kind;
  uint8_t Unused96[28];
};

// One slot of collision.obj (36 bytes).
struct CollisionBox {
  int16_t Count; // CollisionCount in slot 1, otherwise unused
  uint8_t Unused2[2];
  float X;
  float Y; // bottom; lifts move it
  float Unused12;
  float Height;
  float LeftExtent, RightExtent;
  float TopTrim;
  uint8_t SurfaceKind;
  uint8_t PassThrough;
  uint8_t Padding[2];
};
#pragma pack(pop)

static_assert(sizeof(LevelObject) == 124);
static_assert(offsetof(LevelObject, X) == 2 && offsetof(LevelObject, Scale) == 28);
static_assert(offsetof(LevelObject, MeshNo) == 32 && offsetof(LevelObject, Name) == 33);
static_assert(offsetof(LevelObject, Colour) == 60 && offsetof(LevelObject, RenderSwitch) == 64);
static_assert(offsetof(LevelObject, SwayPhase) == 68 && offsetof(LevelObject, MinDetail) == 80);
static_assert(offsetof(LevelObject, SwayDir) == 88 && offsetof(LevelObject, Kind) == 92);
static_assert(sizeof(CollisionBox) == 36);
static_assert(offsetof(CollisionBox, X) == 4 && offsetof(CollisionBox, Height) == 16);
static_assert(offsetof(CollisionBox, TopTrim) == 28 && offsetof(CollisionBox, SurfaceKind) == 32);
static_assert(offsetof(CollisionBox, PassThrough) == 33);

constexpr int kObjectSlots = 20001;   // slot 0 is no object
constexpr int kCollisionSlots = 1001; // slot 0 is no box
constexpr int kMaxLifts = 100;
constexpr int kLiftKindFirst = 101; // kinds 101..199 rise, 200 and more sink
constexpr int kLiftKindDown = 200;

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
