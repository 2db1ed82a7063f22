// The level's scenery pass and its lifts: objects drawn back to front with the actors and the
// particle bands slotted in at their depths, culling by view width, depth and detail, sway,
// fading bushes, pulsing hazards; lifts swing on one common 2π s sine and carry the hero.
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/random.h"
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

void DrawActorLayer() {
  if (GoodieSys) GoodieSys->Draw();
  if (EnemySys) EnemySys->DrawEnemies();
  if (PlayerMesh) PlayerMesh->Render();
  if (ParticleSys) ParticleSys->DrawParticles(24.65f, 24.75f);
  if (SnowballSys) SnowballSys->Draw();
}

void DrawBands(const LevelObject& o, const LevelObject& p, bool (&reached)[kBandCount]) {
  for (int k = 0; k < kBandCount; ++k) {
    if (!(o.Z >= kBands[k].Min && p.Z <= kBands[k].Max)) continue;
    ParticleSys->DrawParticles(kBands[k].Min, kBands[k].Max);
    reached[k] = true;
  }
}

void Sway(LevelObject& o) {
  if (NameIs(o, "grass") && o.Z < 60.0f) {
    o.RotZ += 0.0008f * o.SwayPhase * FrameTimeMs * static_cast<float>(o.SwayDir);
    if (o.RotZ > 2) o.SwayDir = -1;
    if (o.RotZ < -2) o.SwayDir = 1;
    return;
  }
  if (!((NameIs(o, "tree") && o.Z < 80.0f) || NameStartsWith(o, "drzewo"))) return;
  o.RotZ += 0.00015f * o.SwayPhase * FrameTimeMs * static_cast<float>(o.SwayDir);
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
  LiftCount = 0;
  for (int i = 1; i <= ObjectCount; ++i) {
    const LevelObject& o = ObjectTable[i];
    if (o.Kind < kLiftKindFirst) continue;
    if (LiftCount == kMaxLifts) throw LevelError("more than 100 lifts in the object table");
    Lift& lift = LiftTable[++LiftCount];
    lift.ObjectSlot = i;
    lift.CollisionSlot = -1;
    for (int k = 1; k <= CollisionCount; ++k) {
      if (CollisionTable[k].X == o.X) {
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
  PlayerOnLift = false;
  const float s = static_cast<float>(std::sin(Engine->GetTickMs() * 0.001));
  for (int i = 1; i <= LiftCount; ++i) {
    const Lift& lift = LiftTable[i];
    LevelObject& o = ObjectTable[lift.ObjectSlot];
    o.Y = lift.BaseY + (lift.Travel / 2) * lift.Direction * (1 + s);
    // A lift without a box moves only its picture: there is nothing to stand on.
    if (lift.CollisionSlot < 0) continue;
    CollisionBox& b = CollisionTable[lift.CollisionSlot];
    const float feet = PlayerY - FootOffset;
    const bool carried = b.X - b.LeftExtent - kLiftCarryMargin < PlayerX &&
                         PlayerX < b.X + b.RightExtent + kLiftCarryMargin &&
                         b.Y + b.TopTrim - kLiftCarryBand < feet &&
                         feet < b.Y + b.TopTrim + kLiftCarryBand;
    b.Y = o.Y;
    if (carried && PlayerVY == 0) {
      PlayerY = b.Y + b.TopTrim + FootOffset;
      PlayerOnLift = true;
    }
    if (Random(4) == 0 && ParticleSys)
      ParticleSys->SpawnEffect("elev_smoke", 1, o.X, o.Y + b.TopTrim, 1.0f, 1.0f,
                               Globals->MakeColor(0.1f, 0.1f, 0.1f, 1), 1.0f);
  }
}

void GameApp::DrawScenery() {
  DrawnObjectCount = 0;
  bool actorsDrawn = false;
  bool bandsReached[kBandCount] = {};
  const float cx = CameraX;
  const double t = Engine->GetTickMs();
  const float pulse = static_cast<float>(std::sin(t * 0.001)) / 4;
  if (ParticleSys) ParticleSys->BeginParticleFrame();

  for (int i = ObjectCount; i >= 1; --i) {
    LevelObject& o = ObjectTable[i];
    const LevelObject& p = ObjectTable[i - 1];
    if (ParticleSys) DrawBands(o, p, bandsReached);
    if (!actorsDrawn && o.Z > PlayerZ - 0.1f && p.Z < PlayerZ + 0.1f) {
      DrawActorLayer();
      actorsDrawn = true;
    }
    const float w = ViewHalfWidth(o.Z, WideScreen);
    if (!(cx - w < o.X && o.X < cx + w) || !(o.Z > kNearestDrawnZ) || o.MinDetail > DetailLevel)
      continue;
    tv::TVMesh* m = ObjectMeshes[o.MeshNo].Mesh;
    // A picture without a billboard cannot be drawn; the object is skipped.
    if (!m) continue;
    DrawnObjectCount += 1;
    m->SetColor(o.Colour);
    if (o.Kind == 1) {
      const float dx = std::fabs(PlayerX - o.X);
      if (dx < o.Scale / 2 + 3) {
        const float a = std::max(0.0f, (dx - o.Scale / 2) / 3);
        m->SetColor(Globals->MakeColor(1, 1, 1, a));
      }
    }
    if (o.Kind == 2) {
      if (o.X - o.Scale / 2 < PlayerX && PlayerX < o.X + o.Scale / 2 &&
          o.Y + o.Scale > PlayerY - FootOffset + 0.1f)
        PlayerHurt = true;
      m->SetScale(o.Scale, o.Scale + (i % 2 == 1 ? pulse : -pulse), 1);
    }
    if (GfxDetail > 1) Sway(o);
    if (o.Kind != 2) m->SetScale(o.Scale, o.Scale, o.Scale);
    m->SetPosition(o.X, o.Y, o.Z);
    m->SetRotation(o.RotX, o.RotY, o.RotZ);
    m->Render();
  }
  // The hero never vanishes: with no pair of objects around its plane, the actors go last.
  // Likewise the particles of a band the walk never crossed (a level with no objects, or none
  // that deep) are drawn at the end rather than never.
  if (!actorsDrawn) DrawActorLayer();
  for (int k = 0; ParticleSys && k < kBandCount; ++k)
    if (!bandsReached[k]) ParticleSys->DrawParticles(kBands[k].Min, kBands[k].Max);
}

} // namespace game
