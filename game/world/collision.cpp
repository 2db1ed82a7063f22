// The hero against the level's boxes: solid boxes near the camera undo a move into them, and
// the highest box top under the feet (solid, or a pass-through platform) becomes the support the
// player step stands the hero on. Pick-ups are collected here too.
#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/hero.h"
#include "actors/pickups.h"
#include "app/game_app.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"

namespace game {

namespace {

constexpr float kSideMargin = 0.45f; // added to both reaches of every box
constexpr float kTolerance = 0.1f;   // the head and the feet are shrunk by this much
// Boxes are active when their anchor lies within these of the camera.
constexpr float kSolidWindow = 12.8f;
constexpr float kPlatformWindow = 16.8f;

float Top(const CollisionBox& b) {
  return b.Y + b.Height - b.TopTrim;
}
float Head() {
  return Hero.Y + Hero.HeadOffset - kTolerance;
}
float Feet() {
  return Hero.Y - Hero.FootOffset + kTolerance;
}

bool InsideSpan(const CollisionBox& b) {
  return b.X - b.LeftExtent - kSideMargin < Hero.X && Hero.X < b.X + b.RightExtent + kSideMargin;
}

bool NearCamera(const CollisionBox& b, float window) {
  return View.CameraX - window < b.X && b.X < View.CameraX + window;
}

// A walk into the box: back to the last good x, and the walk cycle freezes against the wall.
void StopSideways(const CollisionBox& b) {
  if (!InsideSpan(b) || Head() <= b.Y || Top(b) <= Feet()) return;
  Hero.VX = 0;
  Hero.X = Hero.PrevX;
  SetAnimationSpeed(0, 0.0f);
  Hero.ColX = true;
}

// A rise into the box from below: back to the last good height, and the fall begins.
void StopUpwards(const CollisionBox& b) {
  if (!InsideSpan(b) || Head() < b.Y || Top(b) < Feet()) return;
  Hero.VY = -0.1f;
  Hero.Y = Hero.PrevY;
  SetAnimationSpeed(0, 0.0f);
  Hero.ColY = true;
}

// The box carries the hero if its top lies under the feet and above the best top so far.
void ConsiderSupport(const CollisionBox& b) {
  if (!InsideSpan(b)) return;
  const float top = Top(b);
  if (!(top < Feet()) || !(top > Hero.SupportTop)) return;
  Hero.SupportTop = top;
  Hero.Surface = b.SurfaceKind;
}

} // namespace

void GameApp::CollideHero() {
  Hero.ColX = false;
  Hero.ColY = false;
  if (Settings.DebugMode != 1 && Actors.Pickups) Actors.Pickups->CollectCheck();
  Hero.SupportTop = 0;

  for (int i = 1; i <= World.BoxCount; ++i) {
    const CollisionBox& b = World.Boxes[i];
    if (b.PassThrough == 0 && NearCamera(b, kSolidWindow)) {
      StopSideways(b);
      StopUpwards(b);
    }
    if (b.PassThrough != 0 && NearCamera(b, kPlatformWindow)) ConsiderSupport(b);
  }
  for (int i = 1; i <= World.BoxCount; ++i) {
    const CollisionBox& b = World.Boxes[i];
    if (NearCamera(b, kSolidWindow)) ConsiderSupport(b);
  }
}

} // namespace game
