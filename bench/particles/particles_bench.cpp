// The particle system's per-frame cost with every one of its 600 slots live: the update, and the
// band pass of the level-object drawing (ten bands, each scanning the whole pool), on the
// headless engine so that only the game's side and the engine's bookkeeping are measured (no
// particle pictures are loaded here, so the engine stops each quad at its missing texture).
#include "actors/particles.h"
#include "app/engine_handles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"

#include <benchmark/benchmark.h>

namespace {

struct HeadlessEngine {
  HeadlessEngine() {
    game::Engine = new tv::TVEngine(tv::BackendKind::Headless);
    game::Engine->SetFixedFrameMs(16.0f);
    game::Engine->InitWindowed(1280, 1024);
    game::Globals = new tv::TVGlobals();
    game::Scene = new tv::TVScene();
    game::TexFactory = new tv::TVTextureFactory();
    game::Randomize(1);
    game::Session.FrameTimeMs = 16.0f;
    game::Settings.GfxDetail = 3;
  }
  ~HeadlessEngine() {
    delete game::TexFactory;
    delete game::Scene;
    delete game::Globals;
    delete game::Engine;
  }
};

// Keeps the pool full: every particle lives long and stays in view.
void Refill(game::ParticleSystem& sys) {
  for (int i = 0; i < game::kParticleSlots; ++i) {
    game::Particle& p = sys.Particles[i];
    if (p.Active) continue;
    sys.AddParticle(1 + i % game::kParticleTextures, {1, 1, 1, 1}, static_cast<float>(i % 20 - 10),
                    20, i % 2 ? 24.95f : 0.0f, 1000, 1, 0, 1, 0, 0, i % 3 == 0, 0.5f, false);
  }
}

void BM_UpdateFullPool(benchmark::State& state) {
  HeadlessEngine engine;
  game::ParticleSystem sys;
  for (auto _ : state) {
    Refill(sys);
    sys.UpdateParticles();
    benchmark::DoNotOptimize(sys.ParticleCount);
  }
}
BENCHMARK(BM_UpdateFullPool);

void BM_BandPassFullPool(benchmark::State& state) {
  HeadlessEngine engine;
  game::ParticleSystem sys;
  Refill(sys);
  sys.UpdateParticles();
  const float bands[][2] = {{13.9f, 14},      {23.9f, 24},      {33.9f, 34},      {43.9f, 44},
                            {25.05f, 25.15f}, {24.85f, 24.95f}, {24.65f, 24.75f}, {24.65f, 24.75f},
                            {24.85f, 24.95f}, {25.05f, 25.15f}};
  for (auto _ : state) {
    game::Engine->BeginFrame(0);
    sys.BeginParticleFrame();
    for (const auto& b : bands)
      sys.DrawParticles(b[0], b[1]);
    game::Engine->EndFrame();
    benchmark::DoNotOptimize(sys.ParticlesDrawn);
  }
}
BENCHMARK(BM_BandPassFullPool);

void BM_SpawnIntoFullPool(benchmark::State& state) {
  HeadlessEngine engine;
  game::ParticleSystem sys;
  Refill(sys);
  for (auto _ : state)
    sys.SpawnEffect("goodie_get_smoke", 15, 0, 20, 1, 1, 0xFFFFFFFF, 0.8f);
}
BENCHMARK(BM_SpawnIntoFullPool);

} // namespace
