// The level's scenery pass and its lifts: objects stepped (sway, hazards) and drawn back to front
// with the actors and the particle bands slotted in at their depths, culling by view width,
// depth and detail, fading bushes, pulsing hazards; lifts swing on one common 2π s sine and carry
// the hero.
#include "actors/actors.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"
#include "world/level_textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace game {

namespace {

constexpr float kLiftCarryMargin = 0.45f; // beyond the box's extents
constexpr float kLiftCarryBand = 0.5f;    // feet within this of the lift's top

constexpr float kNearestDrawnZ = 6.0f;
constexpr float kViewWidthPerDepth = 0.87f;
struct ViewClamp {
  float Min, Max;
};
constexpr ViewClamp kViewClamp = {12.0f, 50.0f};
constexpr ViewClamp kWideViewClamp = {14.0f, 60.0f};

// Particle bands drawn as the walk crosses their depth: the planes at 14..44 and the two thin
// bands just behind and in front of the actors. A band is drawn when the object behind reaches
// its near edge and the next nearer one stands at or before its far edge.
struct Band {
  float Min, Max;
};
constexpr Band kBands[] = {{14.0f - 0.1f, 14.0f}, {24.0f - 0.1f, 24.0f}, {34.0f - 0.1f, 34.0f},
                           {44.0f - 0.1f, 44.0f}, {25.05f, 25.15f},      {24.85f, 24.95f}};
constexpr int kBandCount = static_cast<int>(std::size(kBands));

bool NameIs(const LevelObject& o, const char* name) {
  return std::strncmp(o.Name, name, sizeof o.Name) == 0 && std::strlen(name) <= sizeof o.Name;
}

bool NameStartsWith(const LevelObject& o, const char* prefix) {
  return std::strncmp(o.Name, prefix, std::strlen(prefix)) == 0;
}

float NewSwayPhase() {
  return static_cast<float>(Random(4)) + RandomFloat();
}

// The actors go in where the walk from the back reaches the hero's depth.
bool ActorLayerHere(const LevelObject& o, const LevelObject& nearer) {
  return o.Z > Hero.Z - 0.1f && nearer.Z < Hero.Z + 0.1f;
}

// In view, far enough, within the detail level, and with a billboard to draw it on.
bool ObjectShown(const LevelObject& o) {
  const float w = ViewHalfWidth(o.Z, View.WideScreen);
  if (!(View.CameraX - w < o.X && o.X < View.CameraX + w)) return false;
  if (!(o.Z > kNearestDrawnZ) || o.MinDetail > View.DetailLevel) return false;
  return Pictures.Meshes[o.MeshNo].Mesh != nullptr;
}

void StepActorLayer() {
  if (Actors.Pickups) Actors.Pickups->StepSparkle();
  if (Actors.Enemies) Actors.Enemies->StepEnemies();
}

void DrawActorLayer() {
  if (Actors.Pickups) Actors.Pickups->Draw();
  if (Actors.Enemies) Actors.Enemies->DrawEnemies();
  if (PlayerMesh) PlayerMesh->Render();
  if (Actors.Particles) Actors.Particles->DrawParticles(24.65f, 24.75f);
  if (Actors.Snowballs) Actors.Snowballs->Draw();
}

void DrawBands(const LevelObject& o, const LevelObject& p, bool (&reached)[kBandCount]) {
  for (int k = 0; k < kBandCount; ++k) {
    if (!(o.Z >= kBands[k].Min && p.Z <= kBands[k].Max)) continue;
    Actors.Particles->DrawParticles(kBands[k].Min, kBands[k].Max);
    reached[k] = true;
  }
}

void Sway(LevelObject& o) {
  if (NameIs(o, "grass") && o.Z < 60.0f) {
    o.RotZ += 0.0008f * o.SwayPhase * Session.FrameTimeMs * static_cast<float>(o.SwayDir);
    if (o.RotZ > 2) o.SwayDir = -1;
    if (o.RotZ < -2) o.SwayDir = 1;
    return;
  }
  if (!((NameIs(o, "tree") && o.Z < 80.0f) || NameStartsWith(o, "drzewo"))) return;
  o.RotZ += 0.00015f * o.SwayPhase * Session.FrameTimeMs * static_cast<float>(o.SwayDir);
  if (o.RotZ > 1) {
    o.SwayDir = -1;
    o.SwayPhase = NewSwayPhase();
  }
  if (o.RotZ < -1) {
    o.SwayDir = 1;
    o.SwayPhase = NewSwayPhase();
  }
}

} // namespace

float ViewHalfWidth(float z, bool wide) {
  const ViewClamp& c = wide ? kWideViewClamp : kViewClamp;
  const float w = kViewWidthPerDepth * z;
  if (w > c.Max) return c.Max;
  if (w < c.Min) return c.Min;
  return w;
}

void GameApp::BuildLiftTable() {
  World.LiftCount = 0;
  for (int i = 1; i <= World.ObjectCount; ++i) {
    const LevelObject& o = World.Objects[i];
    if (o.Kind < kLiftKindFirst) continue;
    if (World.LiftCount == kMaxLifts) throw LevelError("more than 100 lifts in the object table");
    Lift& lift = World.Lifts[++World.LiftCount];
    lift.ObjectSlot = i;
    lift.CollisionSlot = -1;
    for (int k = 1; k <= World.BoxCount; ++k) {
      if (World.Boxes[k].X == o.X) {
        lift.CollisionSlot = k;
        break;
      }
    }
    lift.BaseY = o.Y;
    const bool down = o.Kind >= kLiftKindDown;
    lift.Travel = static_cast<float>(o.Kind - (down ? kLiftKindDown : 100)) / 10.0f;
    lift.Direction = down ? -1.0f : 1.0f;
  }
}

void GameApp::MoveLifts() {
  Hero.OnLift = false;
  const float s = static_cast<float>(std::sin(Engine->GetTickMs() * 0.001));
  for (int i = 1; i <= World.LiftCount; ++i) {
    const Lift& lift = World.Lifts[i];
    LevelObject& o = World.Objects[lift.ObjectSlot];
    o.Y = lift.BaseY + (lift.Travel / 2) * lift.Direction * (1 + s);
    // A lift without a box moves only its picture: there is nothing to stand on.
    if (lift.CollisionSlot < 0) continue;
    CollisionBox& b = World.Boxes[lift.CollisionSlot];
    const float feet = Hero.Y - Hero.FootOffset;
    const bool carried = b.X - b.LeftExtent - kLiftCarryMargin < Hero.X &&
                         Hero.X < b.X + b.RightExtent + kLiftCarryMargin &&
                         b.Y + b.TopTrim - kLiftCarryBand < feet &&
                         feet < b.Y + b.TopTrim + kLiftCarryBand;
    b.Y = o.Y;
    if (carried && Hero.VY == 0) {
      Hero.Y = b.Y + b.TopTrim + Hero.FootOffset;
      Hero.OnLift = true;
    }
    if (Random(4) == 0 && Actors.Particles)
      Actors.Particles->SpawnEffect("elev_smoke", 1, o.X, o.Y + b.TopTrim, 1.0f, 1.0f,
                                    Globals->MakeColor(0.1f, 0.1f, 0.1f, 1), 1.0f);
  }
}

void GameApp::StepScenery() {
  World.DrawnObjectCount = 0;
  bool actorsStepped = false;
  // The walk goes the drawing's way, back to front, so that the sway's and the actors' random
  // draws keep their order.
  for (int i = World.ObjectCount; i >= 1; --i) {
    LevelObject& o = World.Objects[i];
    if (!actorsStepped && ActorLayerHere(o, World.Objects[i - 1])) {
      StepActorLayer();
      actorsStepped = true;
    }
    if (!ObjectShown(o)) continue;
    World.DrawnObjectCount += 1;
    if (o.Kind == formats::kKindHazard && o.X - o.Scale / 2 < Hero.X &&
        Hero.X < o.X + o.Scale / 2 && o.Y + o.Scale > Hero.Y - Hero.FootOffset + 0.1f)
      Hero.Hurt = true;
    if (Settings.GfxDetail > 1) Sway(o);
  }
  if (!actorsStepped) StepActorLayer();
}

void GameApp::DrawScenery() {
  bool actorsDrawn = false;
  bool bandsReached[kBandCount] = {};
  const double t = Engine->GetTickMs();
  const float pulse = static_cast<float>(std::sin(t * 0.001)) / 4;
  if (Actors.Particles) Actors.Particles->BeginParticleFrame();

  for (int i = World.ObjectCount; i >= 1; --i) {
    const LevelObject& o = World.Objects[i];
    const LevelObject& p = World.Objects[i - 1];
    if (Actors.Particles) DrawBands(o, p, bandsReached);
    if (!actorsDrawn && ActorLayerHere(o, p)) {
      DrawActorLayer();
      actorsDrawn = true;
    }
    if (!ObjectShown(o)) continue;
    tv::TVMesh* m = Pictures.Meshes[o.MeshNo].Mesh;
    m->SetColor(o.Colour);
    if (o.Kind == formats::kKindFade) {
      const float dx = std::fabs(Hero.X - o.X);
      if (dx < o.Scale / 2 + 3) {
        const float a = std::max(0.0f, (dx - o.Scale / 2) / 3);
        m->SetColor(Globals->MakeColor(1, 1, 1, a));
      }
    }
    if (o.Kind == formats::kKindHazard)
      m->SetScale(o.Scale, o.Scale + (i % 2 == 1 ? pulse : -pulse), 1);
    else
      m->SetScale(o.Scale, o.Scale, o.Scale);
    m->SetPosition(o.X, o.Y, o.Z);
    m->SetRotation(o.RotX, o.RotY, o.RotZ);
    m->Render();
  }
  // The hero never vanishes: with no pair of objects around its plane, the actors go last.
  // Likewise the particles of a band the walk never crossed (a level with no objects, or none
  // that deep) are drawn at the end rather than never.
  if (!actorsDrawn) DrawActorLayer();
  for (int k = 0; Actors.Particles && k < kBandCount; ++k)
    if (!bandsReached[k]) Actors.Particles->DrawParticles(kBands[k].Min, kBands[k].Max);
}

} // namespace game
