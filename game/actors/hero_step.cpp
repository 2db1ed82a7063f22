// The hero's step, once per playing frame: throwing, the three jumps, hurts, death and its
// countdown, friction and speed limits, the move with its collision step, gravity under a
// per-jump ceiling, landing, springboards, stomping, ledges and slopes, the animation with its
// footsteps and dust, and the billboard (breathing, squash, god-mode blink, slope tilt).
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/snowballs.h"
#include "actors/timers.h"
#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/profiles.h"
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
  if (SoundSys) SoundSys->PlaySound(name, 1.0f);
}

void Dust(const char* effect, int count, float alpha, float y) {
  if (!ParticleSys) return;
  ParticleSys->SpawnEffect(effect, count, PlayerX, y, 1.0f, 1.0f,
                           Globals->MakeColor(0.3f, 0.3f, 0.3f, 1.0f), alpha);
}

float LandHeight() {
  return Landscape ? Landscape->GetHeight(PlayerX, PlayerZ) : 0.0f;
}

bool TimerReady(Timer timer) {
  return ReadTimer(0, timer).Remaining == 0;
}

void StartJump(const JumpKind& jump) {
  PlayerVY = jump.Speed;
  JumpTopY = PlayerY + jump.Ceiling;
}

void TakeOff() {
  StartJump(kJump);
  Sound("jump");
  SetAnimation(0, "jump");
  JumpRequested = false;
}

void ChooseAnimation() {
  const bool busy = JumpRequested || PlayerAttacking;
  // The walk rule does not look at PlayerDead: a hero that lands from the death hop while still
  // moving walks on the spot until the level is left.
  if (PlayerVX != 0 && PlayerVY == 0 && !busy) {
    SetAnimation(0, "walk");
    SetAnimationSpeed(0, std::fabs(PlayerVX / 1.5f));
  }
  if (PlayerVX == 0 && PlayerVY == 0 && !busy && !PlayerDead) SetAnimation(0, "stand");
  if (PlayerVY != 0 && !PlayerDead) SetAnimation(0, PlayerVY > 0 ? "jump" : "jump_down");
}

void Friction() {
  const float loss = kFrictionPerMs * FrameTimeMs;
  if (PlayerVX > 0) {
    PlayerVX -= loss;
    if (PlayerVX < 0) PlayerVX = 0;
  }
  if (PlayerVX < 0) {
    PlayerVX += loss;
    if (PlayerVX > 0) PlayerVX = 0;
  }
}

void LimitSpeed() {
  const float limit = PlayerVY != 0 ? kMaxAirSpeed : kMaxGroundSpeed;
  if (PlayerVX > limit) PlayerVX = limit;
  if (PlayerVX < -limit) PlayerVX = -limit;
}

void FallUnderGravity() {
  if (PlayerVY == 0) return;
  PlayerY += PlayerVY * kRisePerMs * FrameTimeMs;
  if (PlayerY > JumpTopY) PlayerY = JumpTopY;
  PlayerVY -= kGravityPerMs * FrameTimeMs;
  if (PlayerVY < kMaxFall) PlayerVY = kMaxFall;
}

void Land() {
  Dust("smokeflat_onside", 5, 0.8f, PlayerY - FootOffset);
  PlayerY = FloorY;
  PlayerVY = 0;
  if (PlayerSurface == kSpringboardSurface) {
    StartJump(kSpringJump);
    Sound("jump_high");
    return;
  }
  const std::string surface = std::to_string(PlayerSurface);
  Sound("fs1_" + surface);
  Sound("fs2_" + surface);
}

void Footsteps() {
  const std::string frame = AnimationFrameText(0);
  if (frame == "0") {
    StepSound1Armed = true;
    StepSound2Armed = true;
    return;
  }
  struct Step {
    const char* Frame;
    const char* Prefix;
    bool* Armed;
  };
  const Step steps[] = {{"1", "fs1_", &StepSound1Armed}, {"6", "fs2_", &StepSound2Armed}};
  for (const Step& s : steps) {
    if (frame != s.Frame || PlayerVY != 0 || !*s.Armed) continue;
    Sound(s.Prefix + std::to_string(PlayerSurface));
    Dust("smokeflat", 2, 1.0f, PlayerY - FootOffset);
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
  BlinkDim = false;
  StartTimer(0, Timer::GodModeCounter, static_cast<float>(seconds));
  GodMode = true;
}

void GameApp::GodModeOff() {
  GodMode = false;
  if (PlayerMesh) PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, 1));
}

void GameApp::Flash(float seconds, float alpha) {
  FlashTimeLeft = seconds;
  FlashAlpha = alpha;
  FlashDuration = seconds;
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
  if (GodMode || PlayerDead) return false;
  if (!(x - halfWidth < PlayerX && PlayerX < x + halfWidth)) return false;
  if (!StompProbe(PlayerPrevY, PlayerY, FootOffset, y + zoneBottomOffset, y + zoneTopOffset))
    return false;
  health -= 1;
  if (health > 0) {
    Sound("ai_hit");
    Profile.Score += kPointsPerStomp;
    if (ParticleSys)
      ParticleSys->SpawnEffect("p10", 1, x, y, 2.0f, 2.0f, Globals->MakeColor(1, 1, 1, 1), 1.0f);
  }
  StartJump(kStompBounce);
  return true;
}

void GameApp::UpdateHero() {
  if (PlayerVX > 0) PlayerFacing = 0;
  if (PlayerVX < 0) PlayerFacing = 1;

  if (PlayerAttacking) {
    SetAnimation(0, "attack");
    PlayerVX = 0;
    if (AnimationFrameText(0) == kReleaseFrame && TimerReady(Timer::Shoot)) {
      if (SnowballSys)
        SnowballSys->Spawn(Globals->MakeColor(1, 1, 1, 1), PlayerX, PlayerY - kThrowDrop,
                           WrapAngle(PlayerFacing == 1 ? kThrowLeft : kThrowRight), kThrowSpeed,
                           kThrowMuzzle, true);
      StartTimer(0, Timer::Shoot, kShootDelay_s);
      PlayerAmmo -= 1;
    }
    if (AnimationFinished(0)) PlayerAttacking = false;
  }

  if (JumpRequested && !PlayerAttacking) {
    if (PlayerVX != 0)
      TakeOff();
    else
      SetAnimation(0, "bef_jump");
    // A standing jump leaves once the crouch has played its frames.
    if (AnimationFinished(0)) TakeOff();
  }

  if (TimerReady(Timer::KillCounter) && PlayerDead) {
    PlayerDead = false;
    GameState = State::LifeLost;
    return;
  }

  if (TimerReady(Timer::GodModeCounter) && GodMode) GodModeOff();
  if (PlayerX < LevelMinX) PlayerX = LevelMinX;
  if (PlayerX > LevelMaxX) PlayerX = LevelMaxX;
  if (PlayerAmmo > kMaxAmmo) PlayerAmmo = kMaxAmmo;

  if (PlayerHurt) {
    // One hurt costs one point; the god mode that follows swallows every further contact.
    if (!GodMode && !PlayerDead) {
      GodModeOn(kHurtGodMode_s);
      Flash(kHurtFlash_s, kHurtFlashAlpha);
      Sound("hurt");
      PlayerHealth -= 1;
      PlayerVY = kHurtHop; // the hop keeps the ceiling of the last jump
    }
    PlayerHurt = false;
  }

  if (PlayerHealth <= 0 && !PlayerDead) {
    PlayerDead = true;
    GodModeOff();
    StartTimer(0, Timer::KillCounter, kDeathDelay_s);
    SetAnimation(0, "stunned");
    SetAnimationSpeed(0, 1.0f);
    // A profile that came in with no life left must not wrap round to 255 lives in its byte.
    if (PlayerLives > 0) PlayerLives -= 1;
    Profile.Lives = static_cast<uint8_t>(PlayerLives);
    if (SoundSys) SoundSys->FadeOutSound("music_level" + std::to_string(LoadedLevel), true);
    Sound("dead");
  }

  ChooseAnimation();
  Friction();
  LimitSpeed();
  PlayerX += PlayerVX * kRunPerMs * FrameTimeMs;

  CollideHero();
  PlayerPrevX = PlayerX;
  PlayerPrevY = PlayerY;

  GroundY = LandHeight() + FootOffset;
  if (SupportTop == 0) {
    PlayerSurface = 0;
    FloorY = LandHeight() + FootOffset;
  } else {
    // A box under the hero decides the floor even where the landscape is higher.
    FloorY = SupportTop + FootOffset;
  }

  FallUnderGravity();

  if (PlayerVY < 0) {
    if (PlayerY <= FloorY) Land();
    // Every live enemy under this frame's fall, landing or not; several can go in one frame.
    for (int k = 1; EnemySys && k <= kEnemySlots; ++k) {
      Enemy& e = EnemySys->Enemies[k];
      if (e.Active) StompEnemy(e.X, e.Y, e.HalfWidth, e.CentreOffset, e.HeadOffset, e.Health);
    }
  }

  if (PlayerVY == 0 && PlayerY > FloorY + kLedgeStep) PlayerVY = kLedgeFall;
  // Standing: follow slopes and steps, up by any height and down by at most the ledge step.
  if (PlayerVY == 0) PlayerY = FloorY;
  PlayerAltitude = PlayerY - LandHeight();

  UpdateDebugCursor();
  SetHeroPosition();

  AdvanceAnimation(0);
  if (PlayerMesh)
    PlayerMesh->SetTexture(Globals->GetTextureByName("brum0_" + AnimationFrameText(0)));
  Footsteps();
}

void GameApp::SetHeroPosition() {
  const float bob = static_cast<float>(std::sin(Engine->GetTickMs() * kBobPerMs));

  if (GodMode) {
    // Translucent for 0.1 s, opaque for 0.3 s, for as long as god mode lasts.
    if (TimerReady(Timer::GodModeAnim) && !BlinkDim) {
      BlinkDim = true;
      StartTimer(0, Timer::GodModeAnim, kBlinkDim_s);
      if (PlayerMesh) PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, kBlinkDimAlpha));
    }
    if (TimerReady(Timer::GodModeAnim) && BlinkDim) {
      BlinkDim = false;
      StartTimer(0, Timer::GodModeAnim, kBlinkBright_s);
      if (PlayerMesh) PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, 1));
    }
  }
  if (!PlayerMesh) return;

  // Squashed while rising, breathing while standing; a fall keeps the last scale.
  if (PlayerVY > 0) PlayerMesh->SetScale(1, 1 - std::fabs(PlayerVY) * kSquashPerSpeed, 1);
  if (PlayerVY == 0) PlayerMesh->SetScale(1, 1 + kBreathScale * bob, 1);

  // Tilted along the landscape only when standing on it, not on a box or in the air.
  float angle = 0;
  if (PlayerY <= GroundY && Landscape) {
    const float ahead = PlayerFacing == 0 ? kTiltReach : -kTiltReach;
    angle = Landscape->SlopeAngle(PlayerX - ahead, PlayerZ, PlayerX + ahead, PlayerZ);
  }
  PlayerMesh->SetPosition(PlayerX, PlayerY + kBobHeight * bob, PlayerZ - kBillboardDepthNudge);
  PlayerMesh->SetRotation(0, 180.0f * static_cast<float>(PlayerFacing), angle);
}

} // namespace game
