// The level's binary tables, merged.obj (objects) and collision.obj (boxes): fixed slots of
// packed little-endian records, slot 1 holding the table's count. The data builder writes these
// records and the game reads them as they are.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace formats {

static_assert(std::endian::native == std::endian::little,
              "the level tables are read and written as raw little-endian records");

constexpr int kObjectSlots = 20001;   // slot 0 is no object
constexpr int kCollisionSlots = 1001; // slot 0 is no box
constexpr int kObjectNameBytes = 26;

// Object kinds the game acts on.
constexpr int kKindFade = 1;
constexpr int kKindHazard = 2;
constexpr int kKindLiftUp = 100;   // 101..199: rises (kind − 100) / 10 above its start
constexpr int kKindLiftDown = 200; // 200 and more: sinks (kind − 200) / 10 below its start

#pragma pack(push, 1)
// One slot of merged.obj.
struct LevelObject {
  int16_t Count; // the object count in slot 1, otherwise unused
  float X, Y, Z;
  float RotX, RotY, RotZ;
  uint8_t Unused26[2];
  float Scale;
  uint8_t MeshNo;
  char Name[kObjectNameBytes];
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

// One slot of collision.obj.
struct CollisionBox {
  int16_t Count; // the box count in slot 1, otherwise unused
  uint8_t Unused2[2];
  float X;
  float Y; // bottom; lifts move it
  float Z; // depth, where the debug markers draw the box; the data builder leaves it 0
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

} // namespace formats
