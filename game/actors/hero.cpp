// The hero's step, once per playing frame: throwing, the three jumps, hurts, death and its
// countdown, friction and speed limits, the move with its collision step, gravity under a
// per-jump ceiling, landing, springboards, stomping, ledges and slopes, the animation with its
// footsteps and dust, and the billboard (breathing, squash, god-mode blink, slope tilt).
#include "actors/hero.h"
#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/particles.h"
#include "actors/snowballs.h"
#include "actors/timers.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/systems.h"
#include "audio/sound_system.h"
#include "world/level.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace game {

namespace {

// Motion. Speeds are in the game's own units: x moves by vx × 0.002 per ms, y by vy × 0.004.
constexpr float kRunPerMs = 0.002f;
constexpr float kRisePerMs = 0.004f;
constexpr float kGravityPerMs = 0.01f;   // vy lost per ms
constexpr float kFrictionPerMs = 0.007f; // vx lost per ms
constexpr float kMaxFall = -4.5f;
constexpr float kMaxAirSpeed = 3.0f;
constexpr float kMaxGroundSpeed = 2.5f;
constexpr float kLedgeStep = 0.2f; // larger drops are fallen, smaller ones followed
constexpr float kLedgeFall = -1.0f;

// The jumps: take-off speed and how far above the take-off point the rise is cut.
struct JumpKind {
  float Speed, Ceiling;
};
constexpr JumpKind kJump = {4.5f, 4.1f};
constexpr JumpKind kSpringJump = {6.3f, 8.0f};
constexpr JumpKind kStompBounce = {2.7f, 2.46f};
constexpr int kSpringboardSurface = 10;
constexpr int kStompProbes = 4; // the feet are sampled at four points of a frame's fall

// The throw.
constexpr const char* kReleaseFrame = "34";
constexpr float kShootDelay_s = 0.4f;
constexpr float kThrowDrop = 0.3f;   // the hand is this far below the hero's reference point
constexpr float kThrowRight = -3.0f; // degrees: a little downwards
constexpr float kThrowLeft = 183.0f;
constexpr float kThrowSpeed = 0.5f;
constexpr float kThrowMuzzle = 1.0f;

// Hurts and death.
constexpr int kHurtGodMode_s = 3;
constexpr float kHurtFlash_s = 0.25f;
constexpr float kHurtFlashAlpha = 0.5f;
constexpr float kHurtHop = 2.25f;
constexpr float kHurtRumble = 0.6f; // a pad's shake on a hurt, 0..1
constexpr int kHurtRumble_ms = 250;
constexpr float kDeathDelay_s = 3.0f;
constexpr int kPointsPerStomp = 10;

// The billboard.
constexpr float kBlinkDim_s = 0.1f;
constexpr float kBlinkBright_s = 0.3f;
constexpr float kBlinkDimAlpha = 0.4f;
constexpr float kBobPerMs = 0.005f; // radians of the breathing sine per ms
constexpr float kBreathScale = 0.01f;
constexpr float kBobHeight = 0.02f;
constexpr float kSquashPerSpeed = 1.0f / 15.0f;
constexpr float kTiltReach = 1.5f; // the slope is measured this far either side of the hero
constexpr float kBillboardDepthNudge = 0.01f;

void Sound(const std::string& name) {
  if (Systems.Sound) Systems.Sound->PlaySound(name, 1.0f);
}

void Dust(const char* effect, int count, float alpha, float y) {
  if (!Actors.Particles) return;
  Actors.Particles->SpawnEffect(effect, count, Hero.X, y, 1.0f, 1.0f,
                                Globals->MakeColor(0.3f, 0.3f, 0.3f, 1.0f), alpha);
}

float LandHeight() {
  return Landscape ? Landscape->GetHeight(Hero.X, Hero.Z) : 0.0f;
}

bool TimerReady(Timer timer) {
  return ReadTimer(0, timer).Remaining == 0;
}

void StartJump(const JumpKind& jump) {
  Hero.VY = jump.Speed;
  Hero.JumpTopY = Hero.Y + jump.Ceiling;
}

void TakeOff() {
  StartJump(kJump);
  Sound("jump");
  SetAnimation(0, "jump");
  Hero.JumpRequested = false;
}

void ChooseAnimation() {
  const bool busy = Hero.JumpRequested || Hero.Attacking;
  // The walk rule does not look at Hero.Dead: a hero that lands from the death hop while still
  // moving walks on the spot until the level is left.
  if (Hero.VX != 0 && Hero.VY == 0 && !busy) {
    SetAnimation(0, "walk");
    SetAnimationSpeed(0, std::fabs(Hero.VX / 1.5f));
  }
  if (Hero.VX == 0 && Hero.VY == 0 && !busy && !Hero.Dead) SetAnimation(0, "stand");
  if (Hero.VY != 0 && !Hero.Dead) SetAnimation(0, Hero.VY > 0 ? "jump" : "jump_down");
}

void Friction() {
  const float loss = kFrictionPerMs * Session.FrameTimeMs;
  if (Hero.VX > 0) {
    Hero.VX -= loss;
    if (Hero.VX < 0) Hero.VX = 0;
  }
  if (Hero.VX < 0) {
    Hero.VX += loss;
    if (Hero.VX > 0) Hero.VX = 0;
  }
}

void LimitSpeed() {
  const float limit = Hero.VY != 0 ? kMaxAirSpeed : kMaxGroundSpeed;
  if (Hero.VX > limit) Hero.VX = limit;
  if (Hero.VX < -limit) Hero.VX = -limit;
}

void FallUnderGravity() {
  if (Hero.VY == 0) return;
  Hero.Y += Hero.VY * kRisePerMs * Session.FrameTimeMs;
  if (Hero.Y > Hero.JumpTopY) Hero.Y = Hero.JumpTopY;
  Hero.VY -= kGravityPerMs * Session.FrameTimeMs;
  if (Hero.VY < kMaxFall) Hero.VY = kMaxFall;
}

void Land() {
  Dust("smokeflat_onside", 5, 0.8f, Hero.Y - Hero.FootOffset);
  Hero.Y = Hero.FloorY;
  Hero.VY = 0;
  if (Hero.Surface == kSpringboardSurface) {
    StartJump(kSpringJump);
    Sound("jump_high");
    return;
  }
  const std::string surface = std::to_string(Hero.Surface);
  Sound("fs1_" + surface);
  Sound("fs2_" + surface);
}

void Footsteps() {
  const std::string frame = AnimationFrameText(0);
  if (frame == "0") {
    Hero.StepSound1Armed = true;
    Hero.StepSound2Armed = true;
    return;
  }
  struct Step {
    const char* Frame;
    const char* Prefix;
    bool* Armed;
  };
  const Step steps[] = {{"1", "fs1_", &Hero.StepSound1Armed}, {"6", "fs2_", &Hero.StepSound2Armed}};
  for (const Step& s : steps) {
    if (frame != s.Frame || Hero.VY != 0 || !*s.Armed) continue;
    Sound(s.Prefix + std::to_string(Hero.Surface));
    Dust("smokeflat", 2, 1.0f, Hero.Y - Hero.FootOffset);
    *s.Armed = false;
  }
}

} // namespace

float GameApp::WrapAngle(float a) {
  if (a > 180) return a - 360;
  if (a < -180) return a + 360;
  return a;
}

void GameApp::GodModeOn(int seconds) {
  Hero.BlinkDim = false;
  StartTimer(0, Timer::GodModeCounter, static_cast<float>(seconds));
  Hero.GodMode = true;
}

void GameApp::GodModeOff() {
  Hero.GodMode = false;
  if (PlayerMesh) PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, 1));
}

void GameApp::Flash(float seconds, float alpha) {
  Hero.FlashTimeLeft = seconds;
  Hero.FlashAlpha = alpha;
  Hero.FlashDuration = seconds;
}

namespace {

bool StompProbe(float prevY, float y, float footOffset, float zoneBottom, float zoneTop) {
  const float step = std::fabs(y - prevY) / kStompProbes;
  for (int j = 1; j <= kStompProbes; ++j) {
    const float probe = prevY - static_cast<float>(j) * step - footOffset;
    if (zoneBottom < probe && probe < zoneTop) return true;
  }
  return false;
}

} // namespace

bool GameApp::StompEnemy(float x, float y, float halfWidth, float zoneBottomOffset,
                         float zoneTopOffset, int& health) {
  if (Hero.GodMode || Hero.Dead) return false;
  if (!(x - halfWidth < Hero.X && Hero.X < x + halfWidth)) return false;
  if (!StompProbe(Hero.PrevY, Hero.Y, Hero.FootOffset, y + zoneBottomOffset, y + zoneTopOffset))
    return false;
  health -= 1;
  if (health > 0) {
    Sound("ai_hit");
    Profiles.Active.Score += kPointsPerStomp;
    if (Actors.Particles)
      Actors.Particles->SpawnEffect("p10", 1, x, y, 2.0f, 2.0f, Globals->MakeColor(1, 1, 1, 1),
                                    1.0f);
  }
  StartJump(kStompBounce);
  return true;
}

void GameApp::UpdateHero() {
  if (Hero.VX > 0) Hero.Facing = 0;
  if (Hero.VX < 0) Hero.Facing = 1;

  if (Hero.Attacking) {
    SetAnimation(0, "attack");
    Hero.VX = 0;
    if (AnimationFrameText(0) == kReleaseFrame && TimerReady(Timer::Shoot)) {
      if (Actors.Snowballs)
        Actors.Snowballs->Spawn(Globals->MakeColor(1, 1, 1, 1), Hero.X, Hero.Y - kThrowDrop,
                                WrapAngle(Hero.Facing == 1 ? kThrowLeft : kThrowRight), kThrowSpeed,
                                kThrowMuzzle, true);
      StartTimer(0, Timer::Shoot, kShootDelay_s);
      Hero.Ammo -= 1;
    }
    if (AnimationFinished(0)) Hero.Attacking = false;
  }

  if (Hero.JumpRequested && !Hero.Attacking) {
    if (Hero.VX != 0)
      TakeOff();
    else
      SetAnimation(0, "bef_jump");
    // A standing jump leaves once the crouch has played its frames.
    if (AnimationFinished(0)) TakeOff();
  }

  if (TimerReady(Timer::KillCounter) && Hero.Dead) {
    Hero.Dead = false;
    Session.GameState = State::LifeLost;
    return;
  }

  if (TimerReady(Timer::GodModeCounter) && Hero.GodMode) GodModeOff();
  if (Hero.X < World.LevelMinX) Hero.X = World.LevelMinX;
  if (Hero.X > World.LevelMaxX) Hero.X = World.LevelMaxX;
  if (Hero.Ammo > kMaxAmmo) Hero.Ammo = kMaxAmmo;

  if (Hero.Hurt) {
    // One hurt costs one point; the god mode that follows swallows every further contact.
    if (!Hero.GodMode && !Hero.Dead) {
      GodModeOn(kHurtGodMode_s);
      Flash(kHurtFlash_s, kHurtFlashAlpha);
      Sound("hurt");
      InputEngine->Rumble(kHurtRumble, kHurtRumble_ms);
      Hero.Health -= 1;
      Hero.VY = kHurtHop; // the hop keeps the ceiling of the last jump
    }
    Hero.Hurt = false;
  }

  if (Hero.Health <= 0 && !Hero.Dead) {
    Hero.Dead = true;
    GodModeOff();
    StartTimer(0, Timer::KillCounter, kDeathDelay_s);
    SetAnimation(0, "stunned");
    SetAnimationSpeed(0, 1.0f);
    // A profile that came in with no life left must not wrap round to 255 lives in its byte.
    if (Hero.Lives > 0) Hero.Lives -= 1;
    Profiles.Active.Lives = static_cast<uint8_t>(Hero.Lives);
    if (Systems.Sound)
      Systems.Sound->FadeOutSound("music_level" + std::to_string(World.LoadedLevel), true);
    Sound("dead");
  }

  ChooseAnimation();
  Friction();
  LimitSpeed();
  Hero.X += Hero.VX * kRunPerMs * Session.FrameTimeMs;

  CollideHero();
  Hero.PrevX = Hero.X;
  Hero.PrevY = Hero.Y;

  Hero.GroundY = LandHeight() + Hero.FootOffset;
  if (Hero.SupportTop == 0) {
    Hero.Surface = 0;
    Hero.FloorY = LandHeight() + Hero.FootOffset;
  } else {
    // A box under the hero decides the floor even where the landscape is higher.
    Hero.FloorY = Hero.SupportTop + Hero.FootOffset;
  }

  FallUnderGravity();

  if (Hero.VY < 0) {
    if (Hero.Y <= Hero.FloorY) Land();
    // Every live enemy under this frame's fall, landing or not; several can go in one frame.
    for (int k = 1; Actors.Enemies && k <= kEnemySlots; ++k) {
      Enemy& e = Actors.Enemies->Enemies[k];
      if (e.Active) StompEnemy(e.X, e.Y, e.HalfWidth, e.CentreOffset, e.HeadOffset, e.Health);
    }
  }

  if (Hero.VY == 0 && Hero.Y > Hero.FloorY + kLedgeStep) Hero.VY = kLedgeFall;
  // Standing: follow slopes and steps, up by any height and down by at most the ledge step.
  if (Hero.VY == 0) Hero.Y = Hero.FloorY;
  Hero.Altitude = Hero.Y - LandHeight();

  UpdateDebugCursor();
  SetHeroPosition();

  AdvanceAnimation(0);
  if (PlayerMesh)
    PlayerMesh->SetTexture(Globals->GetTextureByName("brum0_" + AnimationFrameText(0)));
  Footsteps();
}

void GameApp::SetHeroPosition() {
  const float bob = static_cast<float>(std::sin(Engine->GetTickMs() * kBobPerMs));

  if (Hero.GodMode) {
    // Translucent for 0.1 s, opaque for 0.3 s, for as long as god mode lasts.
    if (TimerReady(Timer::GodModeAnim) && !Hero.BlinkDim) {
      Hero.BlinkDim = true;
      StartTimer(0, Timer::GodModeAnim, kBlinkDim_s);
      if (PlayerMesh) PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, kBlinkDimAlpha));
    }
    if (TimerReady(Timer::GodModeAnim) && Hero.BlinkDim) {
      Hero.BlinkDim = false;
      StartTimer(0, Timer::GodModeAnim, kBlinkBright_s);
      if (PlayerMesh) PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, 1));
    }
  }
  if (!PlayerMesh) return;

  // Squashed while rising, breathing while standing; a fall keeps the last scale.
  if (Hero.VY > 0) PlayerMesh->SetScale(1, 1 - std::fabs(Hero.VY) * kSquashPerSpeed, 1);
  if (Hero.VY == 0) PlayerMesh->SetScale(1, 1 + kBreathScale * bob, 1);

  // Tilted along the landscape only when standing on it, not on a box or in the air.
  float angle = 0;
  if (Hero.Y <= Hero.GroundY && Landscape) {
    const float ahead = Hero.Facing == 0 ? kTiltReach : -kTiltReach;
    angle = Landscape->SlopeAngle(Hero.X - ahead, Hero.Z, Hero.X + ahead, Hero.Z);
  }
  PlayerMesh->SetPosition(Hero.X, Hero.Y + kBobHeight * bob, Hero.Z - kBillboardDepthNudge);
  PlayerMesh->SetRotation(0, 180.0f * static_cast<float>(Hero.Facing), angle);
}

} // namespace game
