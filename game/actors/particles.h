// The particle system of a level: puffs of smoke and dust, sparkles, points signs and snow as
// tinted camera-facing quads, from a fixed pool, drawn in depth bands between level objects.
#pragma once

#include <tv/tv.h>

#include <string>

namespace game {

constexpr int kParticleSlots = 600;
constexpr int kParticleTextures = 7;

struct ParticleColor {
  float R = 0, G = 0, B = 0, A = 0;
};

struct Particle {
  bool Active = false;
  bool OnScreen = false; // inside the camera window at the last update
  float X = 0, Y = 0, Z = 0;
  int Texture = 1;      // 1..7: texture and billboard mesh
  float VX = 0, VY = 0; // units per second
  float Size = 0;       // scale of the 1 × 1 billboard
  float GrowthRate = 0; // size change per second
  ParticleColor Color;  // tint; A follows Alpha
  float Alpha = 0;
  float FadeRate = 0;     // opacity lost per second
  bool BlendFlag = false; // additive when set, alpha-blended otherwise
  float Life = 0;         // seconds left
  bool KeepOffscreen = false;
  float Spin = 0;     // turns 100 × Spin degrees per second in the screen plane
  bool Drawn = false; // already drawn this frame
};

class ParticleSystem {
public:
  // Loads the seven particle textures and makes one billboard for each.
  ParticleSystem();
  // Deletes the textures and destroys the billboards.
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Starts the named effect (exact case); an unknown name spawns nothing. Particles beyond the
  // pool's capacity are dropped. colour is 0xAARRGGBB of which the alpha byte is ignored: the
  // opacity is alpha.
  void SpawnEffect(const std::string& effect, int count, float x, float y, float size, float life,
                   tv::Color colour, float alpha);
  // Ages, moves, fades and frees the particles; once per playing frame.
  void UpdateParticles();
  // Starts a frame of band drawing: nothing is drawn yet.
  void BeginParticleFrame();
  // Draws the live, on-screen particles with minZ <= Z <= maxZ not yet drawn this frame.
  void DrawParticles(float minZ, float maxZ);

  // Puts one particle into the lowest free slot; false when the pool is full. A depth of 0
  // means the default depth 24.75.
  bool AddParticle(int texture, const ParticleColor& colour, float x, float y, float depth,
                   float life, float size, float growth, float alpha, float vx, float vy,
                   bool blend, float spin, bool keepOffscreen);
  void KillParticle(int slot); // slot index 0..599

  tv::TVMesh* ParticleMeshes[kParticleTextures] = {}; // mesh of texture n at n - 1
  int ParticleCount = 0;                              // live particles counted by the last update
  int ParticlesDrawn = 0;                             // drawn since the last BeginParticleFrame
  Particle Particles[kParticleSlots];
};

// Live particles above which dying particles age seven times faster, for a detail setting;
// settings below 1 use the limit of 1 and above 3 the limit of 3.
int ParticleLimitForDetail(int gfxDetail);

} // namespace game
