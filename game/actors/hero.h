// The hero's state: position, speed, health, lives, ammunition, the jump ceiling and the
// offsets from its reference point to feet, head and touch circle. Player control owns it;
// level loading resets it, and the camera, enemies, pick-ups and HUD read it.
#pragma once

namespace game {

extern float PlayerX, PlayerY, PlayerZ;
extern float PlayerPrevX, PlayerPrevY;
extern float PlayerVX, PlayerVY;
extern int PlayerFacing; // 0 right, 1 left
extern bool JumpRequested, PlayerAttacking, PlayerHurt, GodMode;
extern int PlayerHealth, PlayerLives, PlayerAmmo;
extern int PlayerSurface; // kind of the box top stood on, 0 on the landscape, 10 springboard
extern float SupportTop, FloorY, GroundY, JumpTopY, PlayerAltitude;
extern float FootOffset, HeadOffset, HitOffsetY;
extern bool StepSound1Armed, StepSound2Armed, BlinkDim;

// Collision flags of the last collision step (debug overlay): a box stopped the horizontal or
// the vertical move this frame.
extern bool ColX, ColY;

// The white screen flash after a hurt (drawn by the HUD).
extern float FlashTimeLeft, FlashAlpha, FlashDuration;

// Held-direction flags from the key events (input).
extern bool KeyUp, KeyDown, KeyLeft, KeyRight;
// Debug cursor (input and camera).
extern float CameraTargetX, CameraTargetY;
extern float CursorOffsetX, CursorOffsetY, CursorX, CursorY;

constexpr float kPlayerPlaneZ = 24.8f;
constexpr int kMaxAmmo = 12;

} // namespace game
