// The enemies: the seven kinds, placing them from cpu.mgi, the per-frame touch and patrol
// update, and each enemy's step (walk, friction, boxes, turns, gravity, landing, footsteps),
// the billboard it leaves to draw and its defeat.
#include "actors/enemies.h"

#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/timers.h"
#include "app/engine_handles.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "formats/actors.h"
#include "world/level.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Runs a fixed table of enemies, slots 1..kEnemySlots, from level load to defeat. LoadEnemies
// reads the placements and SpawnEnemy copies a kind's row into a free slot. UpdateEnemies turns
// facing into speed and tests the touch on the hero; StepEnemies moves the enemies, resolves
// collision and collects sprites; DrawEnemies renders that collection through one shared
// billboard. Slot i is also actor i in the animation and timer tables. KillEnemy turns Active into
// Dying, and the enemy fades out on its kill timer.
struct FrameRun {
  int First, Last; // frame numbers First..Last in order
  int DelayMs;
};

// One row per kind, t = 1..7: how it plays. Its pictures, flight and feet are the shape the data
// builder shares (formats::kEnemyKinds).
struct EnemyKindRow {
  const formats::EnemyKind* Shape;
  float Scale;
  float SpeedBase; // Speed = R / 8 + SpeedBase, R uniform in [0, 1)
  int Health;
  float HeadOffset, CentreOffset, HalfWidth;
  int Step1Frame, Step2Frame; // -1: no footstep
  int WalkDelayMs, StunnedDelayMs;

  const char* Name() const { return Shape->Prefix; }
  FrameRun Walk() const { return {0, Shape->WalkFrames - 1, WalkDelayMs}; }
  FrameRun Stunned() const {
    return {formats::kStunnedFirstFrame, formats::kStunnedFirstFrame + Shape->StunnedFrames - 1,
            StunnedDelayMs};
  }
};

constexpr const formats::EnemyKind* kShapes = formats::kEnemyKinds;
constexpr EnemyKindRow kKinds[kEnemyKinds] = {
    {&kShapes[0], 5.0f, 0.75f, 1, 0.0f, -1.2f, 1.2f, 1, 4, 120, 100},
    {&kShapes[1], 3.0f, 0.8f, 2, 0.3f, -0.6f, 1.1f, -1, 1, 100, 80},
    {&kShapes[2], 3.5f, 0.75f, 1, 0.5f, 0.0f, 1.2f, -1, -1, 40, 100},
    {&kShapes[3], 4.0f, 1.5f, 2, 1.1f, 0.0f, 1.1f, -1, -1, 40, 80},
    {&kShapes[4], 5.0f, 0.75f, 3, 0.0f, -1.2f, 1.2f, 1, 4, 120, 80},
    {&kShapes[5], 5.0f, 1.05f, 2, 0.0f, -1.2f, 1.2f, 1, 5, 100, 60},
    {&kShapes[6], 4.0f, 0.4f, 3, -0.7f, -1.3f, 1.2f, -1, 4, 100, 60},
};
// The rows above point into the shared shapes by position, so both tables must have the same
// length and order.
static_assert(kEnemyKinds == formats::kEnemyKindCount);

// These must agree with the slots AnimationIndex gives for "stand", "walk" and "stunned".
constexpr int kStandSlot = 0, kWalkSlot = 1, kStunnedSlot = 7;

constexpr float kEnemyPlaneZ = 24.85f; // minus slot / 10000, so no two enemies share a depth
constexpr float kSlotDepthStep = 1.0f / 10000.0f;
constexpr float kRisingCeiling = 100.0f;
constexpr float kLandingVY = -0.1f; // a fresh enemy falls gently onto its floor
constexpr float kFallVY = -2.0f;    // walking off an edge
constexpr float kStepDown = 0.2f;   // drops up to this are followed without falling

constexpr float kScreenHalfWidth = 12.8f; // the camera window
constexpr float kTouchMargin = 0.55f;     // the hero's touch radius
constexpr float kFriction = 0.005f;       // speed lost per ms
constexpr float kMaxSpeed = 3.0f;         // |VX|
constexpr float kMovePerMs = 0.002f;      // x per ms per unit of VX
constexpr float kRisePerMs = 0.004f;      // y per ms per unit of VY
constexpr float kGravity = 0.01f;         // VY lost per ms
constexpr float kSolidWindow = 12.8f;     // solid boxes tested around the enemy's own x
constexpr float kPlatformWindow = 16.8f;  // pass-through boxes likewise
constexpr float kSolidMargin = 0.45f;     // added to both reaches of a solid box
constexpr float kPlatformMargin = 0.15f;  // and of a platform
constexpr float kEdgeTolerance = 0.1f;    // head and feet
constexpr float kPlatformBand = 0.5f;     // feet at most 0.4 above a platform's top
constexpr float kBobPerMs = 0.005f;       // radians
constexpr float kBobHeight = 0.01f;
constexpr float kSlopeReach = 1.5f; // the tilt follows the ground ±1.5 around the enemy
constexpr float kDrawnInFront = 0.01f;
constexpr float kKillFade_s = 4.0f; // opaque 3 s, fading over the last second
constexpr int kKillPoints = 100;
constexpr float kStepVolume = 0.5f;

tv::Color White() {
  return Globals->MakeColor(1, 1, 1, 1);
}
tv::Color Dust() {
  return Globals->MakeColor(0.1f, 0.1f, 0.1f, 1);
}

void Sound(const std::string& name, float volume) {
  if (Systems.Sound) Systems.Sound->PlaySound(name, volume);
}

void Effect(const std::string& name, int count, float x, float y, float size, float life,
            tv::Color colour, float alpha) {
  if (Actors.Particles) Actors.Particles->SpawnEffect(name, count, x, y, size, life, colour, alpha);
}

float GroundHeight(float x, float z) {
  return Landscape ? Landscape->GetHeight(x, z) : 0.0f;
}

std::string FrameName(const char* kind, int frame) {
  return kind + std::to_string(frame);
}

// Loading and deleting both go through here, so the names released are exactly the names loaded.
template <typename F> void ForEachFrame(const EnemyKindRow& k, F f) {
  for (const FrameRun& run : {k.Walk(), k.Stunned()})
    for (int frame = run.First; frame <= run.Last; ++frame)
      f(FrameName(k.Name(), frame));
}

// Positions count from 0 whatever the first frame number is: a run 0..5 gives LastPosition 5. The
// run must fit in kAnimFrameCount frames.
AnimationSlot MakeSlot(const FrameRun& run) {
  AnimationSlot s;
  s.LastPosition = run.Last - run.First;
  s.FrameDelayMs = run.DelayMs;
  for (int p = 0; p <= s.LastPosition; ++p)
    s.Frames[p] = run.First + p;
  s.Looping = true;
  return s;
}

void FillAnimations(int actor, const EnemyKindRow& k) {
  ActorAnimation& a = Actors.Anims[actor];
  a.Slots[kStandSlot] = MakeSlot({0, 0, 0});
  a.Slots[kWalkSlot] = MakeSlot(k.Walk());
  a.Slots[kStunnedSlot] = MakeSlot(k.Stunned());
}

} // namespace

EnemySystem::EnemySystem() {
  for (Enemy& e : Enemies)
    e.Active = false;
  EnemyMesh = Scene->CreateBillboard(0, 0, 0, 0, 1.0f, 1.0f, "head");
  EnemyMesh->SetBlendMode(2);
  EnemyMesh->SetAlphaTest(true, 1);
  EnemyMesh->SetRotation(0, 0, 0);
  EnemyMesh->SetColor(White());
}

// Frees the textures of the kinds that were spawned at least once. Flags are indexed by kind 1..7,
// rows by kind - 1.
EnemySystem::~EnemySystem() {
  for (int t = 1; t <= kEnemyKinds; ++t) {
    if (!kindLoaded_[t]) continue;
    ForEachFrame(kKinds[t - 1], [](const std::string& name) {
      TexFactory->DeleteTexture(Globals->GetTextureByName(name));
    });
  }
  if (EnemyMesh) Scene->DestroyMesh(EnemyMesh);
}

void EnemySystem::LoadEnemies(int level) {
  const std::string path = DataPath("lvl\\level" + std::to_string(level) + "\\cpu.mgi");
  const IniFile file(path);
  // A level without the file simply has no enemies.
  if (!file.Loaded()) return;
  for (int s = 1; s <= kEnemySlots; ++s) {
    const std::string section = std::to_string(s);
    if (!file.HasSection(section)) continue;
    // The section number is not the slot: SpawnEnemy takes the first free one, so in an empty
    // table sections 1 and 3 land in slots 1 and 2.
    SpawnEnemy(file.ReadInt(section, "d", 1), file.ReadInt(section, "t", 1),
               file.ReadFloat(section, "x", 0.0f), file.ReadFloat(section, "y", 0.0f),
               file.ReadInt(section, "v", 0), file.ReadInt(section, "g", 0));
  }
}

bool EnemySystem::SpawnEnemy(int facing, int kind, float x, float y, int patrolRange,
                             int dropKind) {
  // Only the low byte counts: 257 is kind 1, and -1 becomes 255 and is refused below.
  const int t = kind & 0xFF;
  // A kind the table does not know would be an invisible, immortal enemy of no size.
  if (t < 1 || t > kEnemyKinds) {
    WriteLog("enemy kind " + std::to_string(t) + " is not 1.." + std::to_string(kEnemyKinds) +
             ": not placed");
    return false;
  }
  int i = 1;
  // A fading enemy has Active off, so its slot may be taken over; that is why Dying is cleared
  // below.
  while (i <= kEnemySlots && Enemies[i].Active)
    ++i;
  if (i > kEnemySlots) return false;

  const EnemyKindRow& k = kKinds[t - 1];
  // A kind's frames are loaded when its first enemy is placed and stay until the destructor.
  if (!kindLoaded_[t]) {
    TexFactory->SetTextureQuality(View.LowDetail ? 2 : 1);
    // Enemies are drawn small: their frames are kept compressed.
    TexFactory->SetTextureCompression(true);
    ForEachFrame(k, [](const std::string& name) {
      TexFactory->LoadTexture(DataPath("gfx\\enemy\\" + name + ".dds"), name, -1, -1,
                              tv::kKeyAlpha);
    });
    // The setting belongs to the shared factory, so it is switched back before other textures are
    // loaded.
    TexFactory->SetTextureCompression(false);
    kindLoaded_[t] = true;
  }
  Enemy& e = Enemies[i];
  e.X = x;
  e.Z = kEnemyPlaneZ - static_cast<float>(i) * kSlotDepthStep;
  // A height of exactly 0 means "on the ground"; the fall that follows settles the feet.
  e.Y = y != 0.0f ? y : GroundHeight(e.X, e.Z);
  // The middle of the patrol, which reaches PatrolRange to either side.
  e.StartX = e.X;
  // The previous position must be valid from the start, since the first collision may put the
  // enemy back there.
  e.PrevX = e.X;
  e.PrevY = e.Y;
  e.Active = true;
  e.Dying = false;
  e.Facing = facing;
  e.MaxY = kRisingCeiling;
  e.VY = kLandingVY;
  e.Kind = t;
  e.PatrolRange = patrolRange;
  e.DropKind = dropKind;

  e.Scale = k.Scale;
  // Spreads the pace of equal enemies: the first kind gets from 0.75 up to 0.875.
  e.Speed = RandomFloat() / 8 + k.SpeedBase;
  e.Health = k.Health;
  e.Flying = k.Shape->Flying;
  e.FootOffset = k.Shape->FootOffset;
  e.HeadOffset = k.HeadOffset;
  e.CentreOffset = k.CentreOffset;
  e.HalfWidth = k.HalfWidth;
  e.Prefix = k.Name();
  e.Step1Frame = static_cast<int16_t>(k.Step1Frame);
  e.Step2Frame = static_cast<int16_t>(k.Step2Frame);
  // Must come before SetAnimation, which takes its starting timer from the slot's frame delay.
  FillAnimations(i, k);
  SetAnimation(i, "walk");
  return true;
}

void EnemySystem::UpdateEnemies() {
  for (int i = 1; i <= kEnemySlots; ++i) {
    Enemy& e = Enemies[i];
    if (!e.Active) continue;
    e.OnScreen = View.CameraX - kScreenHalfWidth < e.X && e.X < View.CameraX + kScreenHalfWidth;
    e.PlayerDX = Hero.X - e.X;
    e.PlayerDistance =
        Globals->Distance2D(Hero.X, Hero.Y + Hero.HitOffsetY, e.X, e.Y + e.CentreOffset);
    // 0 when the hero is to the right, 1 when to the left or exactly level.
    e.PlayerSide = e.PlayerDX > 0 ? 0 : 1;
    // The test is between centres: a half width of 1.2 touches below a distance of 1.75. Once no
    // goals are left the hero can no longer be hurt here.
    if (e.PlayerDistance < e.HalfWidth + kTouchMargin && !Hero.GodMode && Settings.DebugMode != 1 &&
        Hero.GoalsLeft > 0)
      Hero.Hurt = true;
    if (!(e.Speed > 0)) continue;
    // With StartX 10 and a range of 4, an enemy walking right past 14 is put back at 14 and faces
    // left. A range of 0 has no limits here; such an enemy is turned in EnemyStep.
    if (e.PatrolRange > 0 && std::fabs(e.X - e.StartX) > static_cast<float>(e.PatrolRange)) {
      if (e.Facing == 0) {
        e.X = e.StartX + static_cast<float>(e.PatrolRange);
        e.Facing = 1;
      } else {
        e.X = e.StartX - static_cast<float>(e.PatrolRange);
        e.Facing = 0;
      }
    }
    // Facing 0 is right and any other value is left. Setting VX afresh makes up for the friction
    // EnemyStep takes off.
    e.VX = e.Facing == 0 ? e.Speed : -e.Speed;
  }
}

void EnemySystem::StepEnemies() {
  // The sprites live until the next step, so DrawEnemies needs no game state of its own. A slot
  // defeated in this step adds two of them, and sprites_ must have room for that.
  spriteCount_ = 0;
  for (int i = 1; i <= kEnemySlots; ++i) {
    Enemy& e = Enemies[i];
    if (e.Active) {
      EnemyStep(i);
      AdvanceAnimation(i);
      EnemySprite sprite = SpriteOf(i);
      sprite.Colour = White();
      sprites_[spriteCount_++] = sprite;
    }
    // An enemy defeated just above is stepped (and drawn) once more as dying.
    if (!e.Dying) continue;
    EnemyStep(i);
    AdvanceAnimation(i);
    // The picture is taken before the stunned frames are chosen: they show from the next frame.
    EnemySprite sprite = SpriteOf(i);
    SetAnimationSpeed(i, 1.0f);
    SetAnimation(i, "stunned");
    // The fade reads the kill timer before this frame's countdown.
    const float a = ReadTimer(i, Timer::Kill).Remaining;
    sprite.Colour = Globals->MakeColor(1, 1, 1, a < 1 ? a : 1);
    sprites_[spriteCount_++] = sprite;
    // Ends only on a reading of exactly 0, after one last sprite with alpha 0.
    if (a == 0) e.Dying = false;
  }
}

void EnemySystem::DrawEnemies() const {
  for (int k = 0; k < spriteCount_; ++k) {
    const EnemySprite& s = sprites_[k];
    // The billboard is shared and keeps what the last sprite set, so every property is set again
    // before each render.
    EnemyMesh->SetTexture(s.Texture);
    EnemyMesh->SetPosition(s.X, s.Y, s.Z);
    EnemyMesh->SetRotation(0, s.TurnDeg, s.TiltDeg);
    EnemyMesh->SetColor(s.Colour);
    EnemyMesh->SetScale(s.Scale, s.Scale, s.Scale);
    EnemyMesh->Render();
  }
}

void EnemySystem::EnemyStep(int i) {
  Enemy& e = Enemies[i];
  SetAnimationSpeed(i, 1.0f);
  // Health can only go below 0 when a snowball and a stomp land in one frame; the snowball has
  // then defeated it already.
  if (e.Health <= 0 && !e.Dying) KillEnemy(i, e.X, e.Y);
  if (e.VX > 0) e.Facing = 0;
  // Left is -1 here but 1 elsewhere; tests compare with 0, and the sprite turns by -180 or 180
  // degrees, which looks the same. A VX of 0 keeps the old facing.
  if (e.VX < 0) e.Facing = -1;
  if (!e.Dying) {
    SetAnimation(i, e.VX != 0 ? "walk" : "stand");
    // FillAnimations sets up no jump slot; in its default state it holds the single frame 0, which
    // also arms both footsteps for the landing.
    if (e.VY != 0) SetAnimation(i, "jump");
  }

  const float slow = kFriction * Session.FrameTimeMs;
  // The max and min stop friction at 0 instead of letting it reverse the walk. At 16 ms a VX of
  // 0.80 drops to 0.72 and moves the enemy by about 0.023.
  if (e.VX > 0) e.VX = std::max(0.0f, e.VX - slow);
  if (e.VX < 0) e.VX = std::min(0.0f, e.VX + slow);
  e.VX = std::clamp(e.VX, -kMaxSpeed, kMaxSpeed);
  e.X += kMovePerMs * e.VX * Session.FrameTimeMs;

  // Flyers skip everything below: boxes, turns, gravity, landing and footsteps.
  if (e.Flying) {
    e.VY = 0;
    return;
  }

  const int r = EnemyCollision(i);
  // Without a patrol range the enemy paces a platform, and result 0, no platform under it, sends
  // it back. With a range, only a wall (result 2) turns it. In the air neither applies.
  const bool turn = e.VY == 0 && ((r == 0 && e.PatrolRange == 0) || (r == 2 && e.PatrolRange != 0));
  if (turn) {
    e.Facing = e.Facing == 0 ? 1 : 0;
    e.X = e.PrevX;
    e.Y = e.PrevY;
    // The first call described the place just given up; this one finds the support and surface
    // again for the restored position.
    EnemyCollision(i);
  }
  e.PrevX = e.X;
  e.PrevY = e.Y;

  e.GroundY = GroundHeight(e.X, e.Z) + e.FootOffset;
  // SupportTop 0 means that no box was found, which leaves the terrain as the floor.
  if (e.SupportTop == 0) {
    e.FloorY = e.GroundY;
    e.SurfaceKind = 0;
  } else {
    e.FloorY = e.SupportTop + e.FootOffset;
  }

  if (e.VY != 0) {
    // Moves with the speed from before this frame's gravity. At 16 ms and VY -2 the enemy drops
    // 0.128, then VY becomes -2.16.
    e.Y = std::min(e.Y + kRisePerMs * e.VY * Session.FrameTimeMs, e.MaxY);
    e.VY -= kGravity * Session.FrameTimeMs;
  }
  const std::string surface = std::to_string(e.SurfaceKind);
  // Landing sets VY to exactly 0, the value that means "standing" throughout this step and turns
  // gravity off.
  if (e.VY < 0 && e.Y <= e.FloorY) {
    Effect("smokeflat_onside", 1, e.X, e.Y - e.FootOffset, 2.0f, 1.0f, Dust(), 0.7f);
    e.Y = e.FloorY;
    e.VY = 0;
    if (e.OnScreen) {
      Sound("fs1_" + surface, kStepVolume);
      Sound("fs2_" + surface, kStepVolume);
    }
  }
  // A floor up to 0.2 lower is followed by the next line, as on a slope; a deeper drop starts a
  // fall.
  if (e.VY == 0 && e.Y > e.FloorY + kStepDown) e.VY = kFallVY;
  if (e.VY == 0) e.Y = e.FloorY;

  const std::string frame = AnimationFrameText(i);
  // Frame 0 arms both feet once per walk cycle. A frame stays up for several steps, so without the
  // flags one footstep would sound in each of them.
  if (frame == "0") e.Step1Armed = e.Step2Armed = true;
  struct Footstep {
    int16_t Frame;
    // A reference into the enemy, so clearing it through the const loop variable still disarms the
    // real flag.
    bool& Armed;
    const char* Sound;
  };
  for (const Footstep& f : {Footstep{e.Step1Frame, e.Step1Armed, "fs1_"},
                            Footstep{e.Step2Frame, e.Step2Armed, "fs2_"}}) {
    if (f.Frame == -1 || !f.Armed || e.VY != 0 || frame != std::to_string(f.Frame)) continue;
    if (e.OnScreen) Sound(f.Sound + surface, kStepVolume);
    Effect("smokeflat", 1, e.X, e.Y - e.FootOffset, 0.5f, 0.5f, Dust(), 0.7f);
    f.Armed = false;
  }
}

// Tests the boxes near the enemy, pushes it out of solid ones and records the highest support
// under its feet. Returns 2 when blocked by a solid box, 1 when on a platform, and 0 for neither
// or both; standing on a solid box alone also gives 0.
int EnemySystem::EnemyCollision(int i) {
  Enemy& e = Enemies[i];
  const float head = e.Y + e.HeadOffset;
  const float feet = e.Y - e.FootOffset;
  e.SupportTop = 0;
  bool blocked = false, onPlatform = false;
  // Boxes count from 1, and the min keeps k inside the table whatever the count says.
  const int count = std::min(World.BoxCount, kCollisionSlots - 1);
  for (int k = 1; k <= count; ++k) {
    const CollisionBox& b = World.Boxes[k];
    const float top = b.Y + b.Height - b.TopTrim;
    if (b.PassThrough == 0) {
      // Compares the box's own x, not its edges, so a box centred farther off is skipped however
      // wide it is.
      if (!(e.X - kSolidWindow < b.X && b.X < e.X + kSolidWindow)) continue;
      // A lambda because e.X may change between the three tests below, which must each see the
      // current position; overlap stays as it was at the start.
      auto inside = [&] {
        return b.X - b.LeftExtent - kSolidMargin < e.X && e.X < b.X + b.RightExtent + kSolidMargin;
      };
      // The tolerance keeps standing from counting as a hit: with the feet exactly at the top, top
      // >= feet + 0.1 is false.
      const bool overlap = head - kEdgeTolerance >= b.Y && top >= feet + kEdgeTolerance;
      if (inside() && overlap) {
        e.VX = 0;
        e.X = e.PrevX;
        blocked = true;
        // Holds the walk picture still while blocked; the next EnemyStep sets the speed back to 1.
        SetAnimationSpeed(i, 0);
      }
      // Still inside after x was put back, so the sideways move was not the cause: the height is
      // put back too and a gentle fall begins.
      if (inside() && overlap) {
        e.VY = kLandingVY;
        e.Y = e.PrevY;
      }
      // There is no lower limit, so a solid box far below still counts as the floor to fall to.
      // The highest one wins.
      if (inside() && top < feet + kEdgeTolerance && top > e.SupportTop) {
        e.SupportTop = top;
        e.SurfaceKind = b.SurfaceKind;
      }
      continue;
    }
    if (!(e.X - kPlatformWindow < b.X && b.X < e.X + kPlatformWindow)) continue;
    if (!(b.X - b.LeftExtent - kPlatformMargin < e.X &&
          e.X < b.X + b.RightExtent + kPlatformMargin))
      continue;
    // Unlike a solid box, a platform supports only feet close to its top, so an enemy can pass it
    // from below.
    if (top < feet + kEdgeTolerance && feet + kEdgeTolerance < top + kPlatformBand &&
        top > e.SupportTop) {
      e.SupportTop = top;
      e.SurfaceKind = b.SurfaceKind;
      onPlatform = true;
    }
  }
  if (blocked && !onPlatform) return 2;
  if (onPlatform && !blocked) return 1;
  return 0;
}

EnemySprite EnemySystem::SpriteOf(int i) const {
  const Enemy& e = Enemies[i];
  const float bob = static_cast<float>(std::sin(Engine->GetTickMs() * kBobPerMs));
  EnemySprite s;
  s.Texture = Globals->GetTextureByName(e.Prefix + AnimationFrameText(i));
  // Only an enemy down on the terrain tilts with it. Facing left swaps the ends, because the
  // picture is turned around.
  if (e.Y <= e.GroundY && Landscape) {
    const float left = e.X - kSlopeReach, right = e.X + kSlopeReach;
    s.TiltDeg = e.Facing == 0 ? Landscape->SlopeAngle(left, e.Z, right, e.Z)
                              : Landscape->SlopeAngle(right, e.Z, left, e.Z);
  }
  s.X = e.X;
  s.Y = e.Dying ? e.Y : e.Y + kBobHeight * bob;
  s.Z = e.Z - kDrawnInFront;
  s.TurnDeg = 180.0f * static_cast<float>(e.Facing);
  s.Scale = e.Scale;
  return s;
}

// The caller checks Dying first, so the points, the sound and the drop come once per enemy. x and
// y place only the points effect; the drop appears at the enemy's own position.
void EnemySystem::KillEnemy(int i, float x, float y) {
  Enemy& e = Enemies[i];
  Sound("kill", 1.0f);
  Profiles.Active.Score += kKillPoints;
  Effect("p100", 1, x, y, 2.0f, 2.0f, White(), 1.0f);
  // Takes the enemy out of UpdateEnemies, so a fading one neither patrols nor hurts the hero.
  e.Active = false;
  e.Dying = true;
  e.VX = 0;
  StartTimer(i, Timer::Kill, kKillFade_s);
  if (e.DropKind != 0 && Actors.Pickups) Actors.Pickups->Spawn(e.DropKind, e.X, e.Y);
}

// Enemies that are fading out are not counted.
int EnemySystem::ActiveCount() const {
  int n = 0;
  for (int i = 1; i <= kEnemySlots; ++i)
    n += Enemies[i].Active ? 1 : 0;
  return n;
}

} // namespace game
