// Particle system: the seven particle pictures, the recipes of the named effects, aging and
// band drawing.
#include "actors/particles.h"

#include "app/engine_handles.h"
#include "app/paths.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kDefaultDepth = 24.75f;          // just in front of the play plane
constexpr float kSlotDepthStep = 1.0f / 10000;   // keeps two particles from sharing a depth
constexpr float kFloorY = 8.0f;                  // particles below this height are freed
constexpr float kHalfWindow = 14.0f;             // camera window half-width, world units
constexpr float kHalfWindowWide = 18.0f;         // the same on 16:10 surfaces
constexpr float kDyingLife_s = 0.5f;             // particles with less left age faster when crowded
constexpr float kCrowdedExtraAging = 6.0f;       // extra seconds of life lost per second
constexpr int kDetailLimits[] = {350, 450, 550}; // Settings.GfxDetail 1, 2, 3

struct ParticleTexture {
  const char* Name;
  const char* File;
  tv::Color Key;
};

const ParticleTexture kTextures[kParticleTextures] = {
    {"Particle1", "gfx\\particles\\pBubble.dds", tv::kKeyAlpha},
    {"Particle2", "gfx\\particles\\snowpar.bmp", tv::kKeyBlack},
    {"Particle3", "gfx\\particles\\snowpar2.bmp", tv::kKeyBlack},
    {"Particle4", "gfx\\particles\\pFlare.dds", tv::kKeyAlpha},
    {"Particle5", "gfx\\particles\\pSmoke.dds", tv::kKeyAlpha},
    {"Particle6", "gfx\\particles\\p10.dds", tv::kKeyAlpha},
    {"Particle7", "gfx\\particles\\p100.dds", tv::kKeyAlpha},
};

// Blending of a particle: additive (glows, brightens what is behind) when its BlendFlag is set,
// ordinary alpha blending otherwise.
constexpr int kBlendAdditive = 5, kBlendAlpha = 2;

// What the caller of SpawnEffect passes on to every particle of the effect.
struct SpawnArgs {
  float X, Y, Size, Life, Alpha;
};

// One particle as a recipe makes it; a Depth of 0 is the default depth.
struct NewParticle {
  int Texture = 1;
  float X = 0, Y = 0, Depth = 0;
  float VX = 0, VY = 0;
  float Life = 0, Size = 0, Growth = 0, Alpha = 0;
  bool Blend = false;
  float Spin = 0;
  bool KeepOffscreen = false;
};

float R() {
  return RandomFloat();
}
int RI(int n) {
  return Random(n);
}
bool RandomBlend() {
  return RI(2) == 1;
}
float RandomAngle() {
  return static_cast<float>(RI(360) - 180);
}

NewParticle PointsSign(const SpawnArgs& a, int texture) {
  NewParticle p;
  p.Texture = texture;
  p.X = a.X;
  p.Y = a.Y;
  p.Depth = 24.95f;
  p.VX = 0;
  p.VY = 1.0f;
  p.Life = a.Life;
  p.Size = a.Size;
  p.Growth = -0.5f;
  p.Alpha = a.Alpha;
  p.Blend = true;
  return p;
}

NewParticle P10(const SpawnArgs& a) {
  return PointsSign(a, 6);
}
NewParticle P100(const SpawnArgs& a) {
  return PointsSign(a, 7);
}

NewParticle EndSmoke(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 4;
  p.X = a.X + 3 * R() - 1.5f;
  p.Y = a.Y + R() / 10 - 0.05f;
  p.VX = -R() / 4;
  p.VY = 2 * R();
  p.Life = 4 * R();
  p.Size = 1.0f;
  p.Growth = 1.0f;
  p.Alpha = a.Alpha + R() / 4 - 0.125f;
  return p;
}

NewParticle BulletSmoke(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 1;
  p.X = a.X + R() / 10 - 0.05f;
  p.Y = a.Y + R() / 10 - 0.05f;
  p.Life = 1.5f * R();
  p.Size = a.Size;
  p.Growth = -0.5f;
  p.Alpha = a.Alpha;
  return p;
}

// A burst outwards: both speed components share one angle but have their own random length.
NewParticle Burst(const SpawnArgs& a, int texture, float speed) {
  NewParticle p;
  p.Texture = texture;
  p.X = a.X;
  p.Y = a.Y;
  p.Depth = 24.95f;
  const float angle = RandomAngle();
  p.VX = speed * R() * Globals->Cos(angle);
  p.VY = speed * R() * Globals->Sin(angle);
  p.Life = a.Life;
  p.Size = 0.1f;
  p.Growth = 2.0f;
  p.Alpha = a.Alpha;
  return p;
}

NewParticle KillSmoke(const SpawnArgs& a) {
  NewParticle p = Burst(a, 1, 2.0f);
  p.Blend = true;
  return p;
}

NewParticle GoodieGetSmoke(const SpawnArgs& a) {
  NewParticle p = Burst(a, 4, 4.5f);
  p.Blend = RandomBlend();
  p.Spin = 10 * R() - 5;
  return p;
}

NewParticle GoodieSmoke(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 4;
  p.X = a.X + (R() - 0.5f) * a.Size;
  p.Y = a.Y + (R() - 0.5f) * a.Size;
  p.Depth = 24.95f;
  p.VY = -R();
  p.Life = a.Life;
  p.Size = 0;
  p.Growth = 2.0f;
  p.Alpha = a.Alpha;
  p.Blend = RandomBlend();
  p.Spin = 4 * R() - 2;
  return p;
}

NewParticle ElevSmoke(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 5;
  p.X = a.X + (3 * R() - 1.5f) * a.Size;
  p.Y = a.Y + (R() / 2 - 0.25f) * a.Size;
  p.Depth = 25.15f;
  p.Life = 3.0f;
  p.Size = 0.2f;
  p.Growth = 2.0f;
  p.Alpha = a.Alpha;
  p.Blend = RandomBlend();
  p.Spin = 4 * R() - 2;
  return p;
}

NewParticle Smoke(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 1;
  p.X = a.X + (R() / 4 - 0.125f) * a.Size;
  p.Y = a.Y + (R() / 4 - 0.125f) * a.Size;
  p.VX = -0.1f;
  p.VY = R();
  p.Life = a.Life;
  p.Size = 0.3f * a.Size;
  p.Growth = 0.5f;
  p.Alpha = a.Alpha;
  return p;
}

NewParticle SmokeFlat(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 1;
  p.X = a.X + R() - 0.5f;
  p.Y = a.Y;
  p.VX = -0.2f;
  p.VY = R() / 2;
  p.Life = 2.0f;
  p.Size = 0.1f;
  p.Growth = 1.0f;
  p.Alpha = a.Alpha;
  p.Blend = true;
  return p;
}

NewParticle SmokeFlatOnSide(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 1;
  p.X = a.X + R() - 0.5f;
  p.Y = a.Y;
  p.VX = 2 * R() - 1;
  p.VY = R() / 2;
  p.Life = 1.0f;
  p.Size = 0.3f;
  p.Growth = 1.0f;
  p.Alpha = a.Alpha;
  p.Blend = true;
  return p;
}

NewParticle SmokeHeavy(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = 1;
  p.X = a.X + (R() / 4 - 0.125f) * a.Size;
  p.Y = a.Y + (R() / 4 - 0.125f) * a.Size;
  p.VY = -2 * R();
  p.Life = 2.0f;
  p.Size = 0.4f * a.Size;
  p.Growth = -1.0f;
  p.Alpha = a.Alpha;
  return p;
}

// Snow falls in four layers (depths 14, 24, 34, 44) across the camera's width and is kept
// while off-screen, so that it drifts back into view.
NewParticle Snow(const SpawnArgs& a) {
  NewParticle p;
  p.Texture = RI(2) + 2;
  p.X = a.X + static_cast<float>(RI(50) - 25) + R();
  p.Y = a.Y;
  p.Depth = static_cast<float>((RI(4) + 1) * 10 + 4);
  p.VX = -R() / 4;
  p.VY = -(3 * R() + 2);
  p.Life = 5.0f;
  p.Size = R() + 0.5f;
  p.Growth = -0.5f;
  p.Alpha = a.Alpha;
  p.Blend = true;
  p.Spin = 2 * R() - 1;
  p.KeepOffscreen = true;
  return p;
}

struct Recipe {
  const char* Name;
  int ExtraCount; // particles spawned beyond the caller's count
  NewParticle (*Make)(const SpawnArgs&);
};

const Recipe kRecipes[] = {
    {"p10", 0, P10},
    {"p100", 0, P100},
    {"endsmoke", 0, EndSmoke},
    {"bulletsmoke", 0, BulletSmoke},
    {"killsmoke", 0, KillSmoke},
    {"goodie_get_smoke", 0, GoodieGetSmoke},
    {"goodie_smoke", 0, GoodieSmoke},
    {"elev_smoke", 0, ElevSmoke},
    {"smoke", 0, Smoke},
    {"smokeflat", 2, SmokeFlat},
    {"smokeflat_onside", 2, SmokeFlatOnSide},
    {"smokeheavy", 0, SmokeHeavy},
    {"snow", 0, Snow},
};

ParticleColor UnpackColour(tv::Color colour, float alpha) {
  ParticleColor c;
  c.R = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
  c.G = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
  c.B = static_cast<float>(colour & 0xFF) / 255.0f;
  c.A = alpha;
  return c;
}

} // namespace

int ParticleLimitForDetail(int gfxDetail) {
  const int index = std::clamp(gfxDetail, 1, 3) - 1;
  return kDetailLimits[index];
}

ParticleSystem::ParticleSystem() {
  TexFactory->SetTextureQuality(View.LowDetail ? 2 : 1);
  for (const ParticleTexture& t : kTextures) {
    const std::string path = DataPath(t.File);
    TexFactory->LoadTexture(path, t.Name, -1, -1, t.Key);
  }
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  for (int n = 0; n < kParticleTextures; ++n) {
    tv::TVMesh* mesh = Scene->CreateBillboard(Globals->GetTextureByName(kTextures[n].Name), 0, 0, 0,
                                              1.0f, 1.0f, "particle");
    mesh->SetBlendMode(kBlendAlpha);
    mesh->SetAlphaTest(true, 1);
    mesh->SetColor(white);
    ParticleMeshes[n] = mesh;
  }
}

ParticleSystem::~ParticleSystem() {
  for (const ParticleTexture& t : kTextures) {
    const int id = Globals->GetTextureByName(t.Name);
    if (id != 0) TexFactory->DeleteTexture(id);
  }
  for (tv::TVMesh*& mesh : ParticleMeshes) {
    if (mesh) Scene->DestroyMesh(mesh);
    mesh = nullptr;
  }
}

bool ParticleSystem::AddParticle(int texture, const ParticleColor& colour, float x, float y,
                                 float depth, float life, float size, float growth, float alpha,
                                 float vx, float vy, bool blend, float spin, bool keepOffscreen) {
  int slot = 0;
  while (slot < kParticleSlots && Particles[slot].Active)
    ++slot;
  if (slot == kParticleSlots) return false;

  Particle& p = Particles[slot];
  p.X = x;
  p.Y = y;
  // Slot numbers count from 1.
  p.Z = (depth == 0.0f ? kDefaultDepth : depth) - static_cast<float>(slot + 1) * kSlotDepthStep;
  p.Texture = texture;
  p.Color = colour;
  p.Color.A = alpha;
  p.Alpha = alpha;
  // A particle without life left is freed at its first update; it needs no rates.
  p.FadeRate = life > 0.0f ? alpha / life : 0.0f;
  p.Size = size;
  p.GrowthRate = life > 0.0f ? growth / life : 0.0f;
  p.Life = life;
  p.VX = vx;
  p.VY = vy;
  p.BlendFlag = blend;
  p.Spin = spin;
  p.KeepOffscreen = keepOffscreen;
  // Not drawn before its first update: the puffs the level's step leaves after the particles
  // moved (the actors' dust, the pick-ups' sparkle) show from the next frame, so the drawing,
  // which follows the whole step, shows the same particles wherever in the step they came.
  p.OnScreen = false;
  p.Drawn = false;
  p.Active = true;
  return true;
}

void ParticleSystem::KillParticle(int slot) {
  Particles[slot].Active = false;
}

void ParticleSystem::SpawnEffect(const std::string& effect, int count, float x, float y, float size,
                                 float life, tv::Color colour, float alpha) {
  const Recipe* recipe = nullptr;
  for (const Recipe& r : kRecipes)
    if (effect == r.Name) recipe = &r;
  if (!recipe) return;
  const SpawnArgs args{x, y, size, life, alpha};
  const int particles = count + recipe->ExtraCount;
  for (int i = 0; i < particles; ++i) {
    const NewParticle p = recipe->Make(args);
    AddParticle(p.Texture, UnpackColour(colour, p.Alpha), p.X, p.Y, p.Depth, p.Life, p.Size,
                p.Growth, p.Alpha, p.VX, p.VY, p.Blend, p.Spin, p.KeepOffscreen);
  }
}

void ParticleSystem::UpdateParticles() {
  const float dt_s = Session.FrameTimeMs * 0.001f;
  const float halfWindow = View.WideScreen ? kHalfWindowWide : kHalfWindow;
  ParticleCount = 0;
  for (int i = 0; i < kParticleSlots; ++i) {
    Particle& p = Particles[i];
    if (!p.Active) continue;
    ParticleCount += 1;
    p.Life -= dt_s;
    p.Alpha -= dt_s * p.FadeRate;
    p.Color.A = p.Alpha;
    p.Size += dt_s * p.GrowthRate;
    p.X += dt_s * p.VX;
    p.Y += dt_s * p.VY;
    if (p.Life <= 0.0f) {
      KillParticle(i);
      continue;
    }
    p.OnScreen = View.CameraX - halfWindow < p.X && p.X < View.CameraX + halfWindow;
    if (p.Y < kFloorY || (!p.OnScreen && !p.KeepOffscreen)) KillParticle(i);
  }

  // A crowded pool lets its dying particles go seven times faster until it is back in limits.
  if (ParticleCount <= ParticleLimitForDetail(Settings.GfxDetail)) return;
  for (Particle& p : Particles)
    if (p.Active && p.Life < kDyingLife_s) p.Life -= kCrowdedExtraAging * dt_s;
}

void ParticleSystem::BeginParticleFrame() {
  ParticlesDrawn = 0;
  for (Particle& p : Particles)
    p.Drawn = false;
}

void ParticleSystem::DrawParticles(float minZ, float maxZ) {
  for (Particle& p : Particles) {
    if (!p.Active || !p.OnScreen || p.Drawn || p.Z < minZ || p.Z > maxZ) continue;
    tv::TVMesh* mesh = ParticleMeshes[p.Texture - 1];
    if (p.BlendFlag)
      mesh->SetAlphaBlending(true, kBlendAdditive);
    else
      mesh->SetAlphaBlending(false, kBlendAlpha);
    mesh->SetPosition(p.X, p.Y, p.Z);
    mesh->SetScale(p.Size, p.Size, 1.0f);
    // Spinning particles all turn in step with the clock, 100 × Spin degrees per second.
    const float angle =
        p.Spin != 0.0f ? static_cast<float>(Engine->GetTickMs() * 0.1 * p.Spin) : 0.0f;
    mesh->SetRotation(0, 0, angle);
    mesh->SetColor(Globals->MakeColor(p.Color.R, p.Color.G, p.Color.B, p.Color.A));
    mesh->Render();
    p.Drawn = true;
    ParticlesDrawn += 1;
  }
}

} // namespace game
