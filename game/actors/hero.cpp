// Definitions of the hero's state (see hero.h).
#include "actors/hero.h"

#include "formats/actors.h"

namespace game {

float PlayerX = 0, PlayerY = 0, PlayerZ = kPlayerPlaneZ;
float PlayerPrevX = 0, PlayerPrevY = 0;
float PlayerVX = 0, PlayerVY = 0;
int PlayerFacing = 0;
bool JumpRequested = false, PlayerAttacking = false, PlayerHurt = false, GodMode = false;
int PlayerHealth = 5, PlayerLives = 5, PlayerAmmo = 0;
int PlayerSurface = 0;
float SupportTop = 0, FloorY = 0, GroundY = 0, JumpTopY = 100, PlayerAltitude = 0;
float FootOffset = formats::kHeroFootOffset, HeadOffset = 1.35f, HitOffsetY = -0.8f;
bool StepSound1Armed = false, StepSound2Armed = false, BlinkDim = false;

bool ColX = false, ColY = false;

float FlashTimeLeft = 0, FlashAlpha = 0, FlashDuration = 0;

bool KeyUp = false, KeyDown = false, KeyLeft = false, KeyRight = false;
float CameraTargetX = 0, CameraTargetY = 0;
float CursorOffsetX = 0, CursorOffsetY = 0, CursorX = 0, CursorY = 0;

} // namespace game
