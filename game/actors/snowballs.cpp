// The snowballs: spawning at the hero's hand, the flight with its smoke trail and per-frame
// sag, the hits on ground and enemies, and drawing them turned along their flight.
#include "actors/snowballs.h"

#include "actors/actors.h"
#include "actors/enemies.h"
#include "actors/particles.h"
#include "app/engine_handles.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "world/level.h"

namespace game {

namespace {

// Moves each snowball along a straight line kept as an origin, an angle and a distance, from which
// the five trail points are worked out afresh every update. Spawn claims a slot, Update first
// advances all flying slots and then tests them, and Draw shows each at its last trail point.
// Active alone marks a slot as taken; clearing it on a hit or off screen frees the slot for the
// next Spawn. A new ball's trail is all zeros until Update has run, so an Update belongs between
// Spawn and Draw.
constexpr float kBillboardSide = 0.5f;
constexpr float kDrawScale = 1.2f;
constexpr float kDrawZ = 24.55f;        // just in front of the hero's plane
constexpr float kMuzzleRise = 0.1f;     // the flight line starts this far above the muzzle
constexpr float kDistancePerMs = 0.03f; // per unit of Speed
constexpr float kSagPerFrame = 0.0001f; // × Distance², once per frame whatever its length
constexpr float kGroundZ = 25.0f;
constexpr float kGroundClearance = 0.1f;
constexpr float kWindow = 12.8f, kWideWindow = 14.0f; // around View.CameraX
constexpr int kHitPoints = 10;

void Sound(const std::string& name) {
  if (Systems.Sound) Systems.Sound->PlaySound(name, 1.0f);
}

void Effect(const std::string& name, int count, float x, float y, float size, float life,
            tv::Color colour, float alpha) {
  if (Actors.Particles) Actors.Particles->SpawnEffect(name, count, x, y, size, life, colour, alpha);
}

// Which enemy (if any) holds one of the trail's points strictly inside its hit box; the enemies
// outside the camera window are never hit.
bool FindHit(const Snowball& p, int& enemy, float& hx, float& hy) {
  // The outputs are written only on a hit. The lowest enemy slot wins, not the nearest enemy, and
  // its points are tried from tail to head, so hx, hy is the earliest point of the stretch inside
  // that box.
  if (!Actors.Enemies) return false;
  for (int k = 1; k <= kEnemySlots; ++k) {
    const Enemy& e = Actors.Enemies->Enemies[k];
    if (!e.Active || !e.OnScreen) continue;
    for (int l = 0; l < kTrailPoints; ++l) {
      const float x = p.TrailX[l], y = p.TrailY[l];
      if (e.X - e.HalfWidth < x && x < e.X + e.HalfWidth && e.Y - e.FootOffset < y &&
          y < e.Y + e.HeadOffset) {
        enemy = k;
        hx = x;
        hy = y;
        return true;
      }
    }
  }
  return false;
}

} // namespace

SnowballSystem::SnowballSystem() {
  // The quality is a setting of the shared factory, so it is chosen before the load it is meant
  // for.
  TexFactory->SetTextureQuality(View.LowDetail ? 2 : 1);
  const int tex =
      TexFactory->LoadTexture(DataPath("gfx\\kula.dds"), "KulaTex", -1, -1, tv::kKeyAlpha);
  WriteLog("a");
  Mesh = Scene->CreateBillboard(tex, 0, 0, 0, kBillboardSide, kBillboardSide, "kula");
  Mesh->SetBlendMode(2);
  Mesh->SetAlphaTest(true, 1);
  WriteLog("b");
  for (Snowball& p : Projectiles) {
    p.Active = p.OnScreen = false;
    p.Distance = p.PrevDistance = 0;
  }
  WriteLog("c");
  WriteLog("d");
}

SnowballSystem::~SnowballSystem() {
  // The constructor keeps no texture id, so the texture is looked up by the name it was loaded
  // under.
  TexFactory->DeleteTexture(Globals->GetTextureByName("KulaTex"));
  if (Mesh) Scene->DestroyMesh(Mesh);
}

void SnowballSystem::Spawn(tv::Color colour, float x, float y, float angleDeg, float speed,
                           float muzzle, bool playSound) {
  if (playSound) Sound("shoot");
  const float c = Globals->Cos(angleDeg), s = Globals->Sin(angleDeg);
  for (int i = 1; i <= kProjectileSlots; ++i) {
    Snowball& p = Projectiles[i];
    if (p.Active) continue;
    // The ball starts muzzle units along the throw direction: with x = 10, angle 0 and muzzle 0.5
    // it starts at X = 10.5, and at y + 0.1.
    p.X = x + c * muzzle;
    p.Y = y + s * muzzle + kMuzzleRise;
    for (int j = 0; j < kTrailPoints; ++j)
      p.TrailX[j] = p.TrailY[j] = 0;
    p.Active = true;
    p.Angle = angleDeg;
    p.Speed = speed;
    p.Distance = p.PrevDistance = 0;
    p.Colour = colour;
    return;
  }
}

void SnowballSystem::Update() {
  for (int i = 1; i <= kProjectileSlots; ++i) {
    Snowball& p = Projectiles[i];
    if (!p.Active) continue;
    // Zero on a ball's first update, so all five points then lie on the origin and the flight
    // shows from the second update on.
    const float seg = p.Distance - p.PrevDistance;
    const float c = Globals->Cos(p.Angle), s = Globals->Sin(p.Angle);
    for (int j = 0; j < kTrailPoints; ++j) {
      // Splits the new stretch into fifths, leaving out its start, which was the last head: from 2
      // to 3 the points lie at 2.2, 2.4, 2.6, 2.8 and 3.0.
      const float r = p.PrevDistance + seg * static_cast<float>(j + 1) / kTrailPoints;
      p.TrailX[j] = p.X + r * c;
      p.TrailY[j] = p.Y + r * s;
      // Drawn for each point, so one ball can leave up to five puffs in a frame.
      if (Random(3) == 0)
        Effect("bulletsmoke", 1, p.TrailX[j], p.TrailY[j], 0.3f + RandomFloat() / 4, 0.15f,
               p.Colour, 0.5f);
    }
    // Lowers the whole line after the points are set, so the sag shows next frame. At Distance 10
    // the drop is 0.01, at 20 it is 0.04.
    p.Y -= kSagPerFrame * p.Distance * p.Distance;
    p.PrevDistance = p.Distance;
    // Speed 1 over a 16 ms frame adds 0.48.
    p.Distance += p.Speed * Session.FrameTimeMs * kDistancePerMs;
  }

  // One ending (ground or enemy) per frame: the slots after it wait for the next frame.
  const float window = View.WideScreen ? kWideWindow : kWindow;
  for (int i = 1; i <= kProjectileSlots; ++i) {
    Snowball& p = Projectiles[i];
    if (!p.Active) continue;
    for (int j = 0; j < kTrailPoints; ++j) {
      // Without a landscape the ground counts as height 0. The ground is tested before the
      // enemies, so a ball touching both ends on the ground.
      const float ground = Landscape ? Landscape->GetHeight(p.TrailX[j], kGroundZ) : 0.0f;
      if (ground + kGroundClearance > p.TrailY[j]) {
        p.Active = false;
        Sound("fs2_0");
        return;
      }
    }
    int k = 0;
    float hx = 0, hy = 0;
    if (FindHit(p, k, hx, hy)) {
      Enemy& e = Actors.Enemies->Enemies[k];
      p.Active = false;
      e.Health -= 1;
      if (e.Health > 0) {
        Sound("ai_hit");
        // These points are for hits the enemy survives; the last hit goes to KillEnemy instead.
        Profiles.Active.Score += kHitPoints;
        Effect("p10", 1, e.X, e.Y, 2.0f, 2.0f, Globals->MakeColor(1, 1, 1, 1), 1.0f);
      } else {
        Actors.Enemies->KillEnemy(k, hx, hy);
      }
      Effect("smokeheavy", 5, hx, hy, 1.5f, 1.0f, p.Colour, 1.0f);
      return;
    }
    const float head = p.TrailX[kTrailPoints - 1];
    // Only the horizontal position counts: with CameraX 50 and the narrow window, heads strictly
    // between 37.2 and 62.8 fly on.
    p.OnScreen = View.CameraX - window < head && head < View.CameraX + window;
    if (!p.OnScreen) p.Active = false;
  }
}

void SnowballSystem::Draw() {
  Mesh->SetTexture(Globals->GetTextureByName("kulatex"));
  Mesh->SetScale(kDrawScale, kDrawScale, 1.0f);
  // One billboard serves all the balls, so colour, rotation and position must be set again before
  // each Render.
  for (int i = 1; i <= kProjectileSlots; ++i) {
    const Snowball& p = Projectiles[i];
    if (!p.Active) continue;
    Mesh->SetColor(p.Colour);
    Mesh->SetRotation(0, 0, p.Angle);
    Mesh->SetPosition(p.TrailX[kTrailPoints - 1], p.TrailY[kTrailPoints - 1], kDrawZ);
    Mesh->Render();
  }
}

int SnowballSystem::ActiveCount() const {
  int n = 0;
  for (int i = 1; i <= kProjectileSlots; ++i)
    n += Projectiles[i].Active ? 1 : 0;
  return n;
}

} // namespace game
