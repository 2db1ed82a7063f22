// The actors' shapes that the game plays by and the data builder draws and places by: the hero's
// feet, and each enemy kind's pictures, flight and feet.
#pragma once

namespace formats {

constexpr float kHeroFootOffset = 2.45f; // from the hero's reference point down to its feet

// Enemy kind t = 1..7 of cpu.mgi. Its pictures are gfx/enemy/<Prefix><frame>.dds: walking
// frames 0..WalkFrames-1, stunned frames from kStunnedFirstFrame on.
struct EnemyKind {
  int Kind;
  const char* Prefix;
  const char* SourceName; // how a level source names it (the prefix is accepted too)
  bool Flying;
  float FootOffset; // from the reference point down to its feet
  int WalkFrames;
  int StunnedFrames;
};
constexpr int kStunnedFirstFrame = 10;
constexpr int kEnemyKindCount = 7;
constexpr EnemyKind kEnemyKinds[kEnemyKindCount] = {
    {1, "mis", "bear", false, 2.45f, 6, 4},        {2, "waz", "snake", false, 1.47f, 6, 7},
    {3, "ptak", "bird", true, 1.47f, 8, 4},        {4, "duch", "ghost", false, 1.32f, 8, 5},
    {5, "pinguin", "penguin", false, 2.45f, 7, 5}, {6, "jaszczur", "lizard", false, 2.45f, 8, 4},
    {7, "wtf", "wtf", false, 1.96f, 7, 4},
};

} // namespace formats
