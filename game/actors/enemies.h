// The enemies of a level: 100 slots of walking (or flying) sprites that patrol, fall, land, hurt
// the hero on touch and are defeated by stomps and snowballs; all drawn on one shared billboard.
#pragma once

#include "actors/hero.h"
#include "world/level.h"

#include <tv/tv.h>

#include <cstdint>
#include <string>

namespace game {

constexpr int kEnemySlots = 100; // slot i is also actor i of the animation and timer tables
constexpr int kEnemyKinds = 7;   // kinds 1..7, the key t of cpu.mgi

struct Enemy {
  bool Active = false; // alive: moves, is drawn, hurts the hero, can be hit
  bool Dying = false;  // defeated: drawn fading out until its "kill" timer runs out
  float Scale = 0;
  int32_t Facing = 0;     // 0 right; non-zero left (1 from the file or a turn, -1 walking left)
  int32_t PlayerSide = 0; // 1 when the hero is level with or left of the enemy
  float PlayerDX = 0;     // Hero.X - X
  float PlayerDistance = 0;
  bool OnScreen = false; // within 12.8 of the camera
  int32_t Kind = 0;
  float PrevX = 0, PrevY = 0;
  float X = 0, Y = 0; // Y is Hero.FootOffset above the feet
  float Z = 0;
  float VX = 0;
  float MaxY = 0;
  float SupportTop = 0; // top of the highest box under the enemy this step, 0 = none
  float VY = 0;         // 0 resting, negative falling
  float FloorY = 0;
  float HalfWidth = 0;
  float CentreOffset = 0; // Y to the touch centre; also the bottom of the stomp zone
  float StartX = 0;       // centre of the patrol range
  float FootOffset = 0;
  float HeadOffset = 0; // Y to the top of the head; the top of the stomp zone and hit box
  float GroundY = 0;
  std::string Prefix; // texture name stem
  int32_t SurfaceKind = 0;
  bool Step1Armed = false, Step2Armed = false;
  float Speed = 0;
  int32_t Health = 0;
  bool Flying = false;
  int32_t PatrolRange = 0; // 0 platform edges; > 0 also World.StartX ± range; < 0 only solid boxes
  int32_t DropKind = 0;    // pick-up kind left behind, 0 none
  int16_t Step1Frame = -1, Step2Frame = -1; // walk frames of the two footsteps, -1 never
};

// One billboard of an enemy as its step placed it: drawn later by replaying these values.
struct EnemySprite {
  int Texture = 0;
  float X = 0, Y = 0, Z = 0;
  float TurnDeg = 0; // about the vertical: 180 faces left
  float TiltDeg = 0; // along the ground's slope
  tv::Color Colour = 0;
  float Scale = 0;
};

class EnemySystem {
public:
  // Builds the shared billboard; all slots free.
  EnemySystem();
  // Deletes the frames of the kinds placed and destroys the billboard.
  ~EnemySystem();
  EnemySystem(const EnemySystem&) = delete;
  EnemySystem& operator=(const EnemySystem&) = delete;

  // Places the enemies of lvl\levelN\cpu.mgi; a level without the file has none.
  void LoadEnemies(int level);
  // Takes the lowest slot that is not alive; the first enemy of a kind loads the kind's frames.
  // False when all are alive, or when the kind (low 8 bits) is not 1..7 (logged).
  bool SpawnEnemy(int facing, int kind, float x, float y, int patrolRange, int dropKind);
  // Once per playing frame: screen flags, the hero's distance, touch hurts, patrol speed.
  void UpdateEnemies();
  // At the object pass's actor depth: steps the alive, then the dying enemies, each slot in turn,
  // and keeps the billboards they leave for this frame's drawing.
  void StepEnemies();
  // The billboards of the last StepEnemies, in its order.
  void DrawEnemies() const;
  // Defeat: sound, 100 points, "p100" at (x, y), the fade-out and the drop.
  void KillEnemy(int slot, float x, float y);
  // The enemy against the level's boxes: 2 blocked by a wall (not on a platform), 1 on a
  // pass-through platform (not blocked), 0 otherwise. Moves the enemy as its step does.
  int EnemyCollision(int slot);
  void EnemyStep(int slot);
  // The billboard of the enemy as it stands now; its animation must have been advanced first.
  EnemySprite SpriteOf(int slot) const;

  int ActiveCount() const; // alive enemies (the state log)

  tv::TVMesh* EnemyMesh = nullptr;
  Enemy Enemies[kEnemySlots + 1]; // slots 1..100; 0 is unused

private:
  // Kinds whose frames are loaded: only those the level places, so a level holds no pictures of
  // the kinds it lacks.
  bool kindLoaded_[kEnemyKinds + 1] = {};
  // An enemy defeated in its step leaves two billboards that frame: alive and dying.
  EnemySprite sprites_[2 * kEnemySlots];
  int spriteCount_ = 0;
};

} // namespace game
