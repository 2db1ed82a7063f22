// The hero's state: position, speed, health, lives, ammunition, the jump ceiling and the
// offsets from its reference point to feet, head and touch circle. Player control owns it;
// level loading resets it, and the camera, enemies, pick-ups and HUD read it.
#pragma once

#include "formats/actors.h"

namespace game {

constexpr float kPlayerPlaneZ = 24.8f;
constexpr int kMaxAmmo = 12;

struct HeroState {
  float X = 0, Y = 0, Z = kPlayerPlaneZ;
  float PrevX = 0, PrevY = 0;
  float VX = 0, VY = 0;
  int Facing = 0; // 0 right, 1 left
  bool JumpRequested = false, Attacking = false, Hurt = false, GodMode = false;
  bool Dead = false;
  int Health = 5, Lives = 5, Ammo = 0;
  int Surface = 0; // kind of the box top stood on, 0 on the landscape, 10 springboard
  bool OnLift = false;
  float SupportTop = 0, FloorY = 0, GroundY = 0, JumpTopY = 100, Altitude = 0;
  float FootOffset = formats::kHeroFootOffset, HeadOffset = 1.35f, HitOffsetY = -0.8f;
  bool StepSound1Armed = false, StepSound2Armed = false, BlinkDim = false;

  // Collision flags of the last collision step (debug overlay): a box stopped the horizontal or
  // the vertical move this frame.
  bool ColX = false, ColY = false;

  // The white screen flash after a hurt (drawn by the HUD).
  float FlashTimeLeft = 0, FlashAlpha = 0, FlashDuration = 0;

  // The level's goal: gifts still to collect, and whether the mission has ended.
  int GoalsLeft = 0;
  bool MissionEnded = false;
};

extern HeroState Hero;

} // namespace game
