// Particles: the effect recipes, the pool, aging and freeing, thinning and band drawing.
#include "actors/particles.h"
#include "app/engine_handles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"

#include "fixture.h"

#include <cmath>
#include <set>

namespace game {
namespace {

using unitstest::EngineTest;

// Bounds for a value that a recipe draws at random or computes. The small slack absorbs float
// rounding, so a range with equal ends still accepts a computed value.
struct Range {
  float Lo, Hi; // inclusive
  bool Has(float v) const { return v >= Lo - 1e-4f && v <= Hi + 1e-4f; }
};
Range Exactly(float v) {
  return {v, v};
}

// Each test gets a fresh ParticleSystem, with the camera at 0, 16 ms frames and detail 3. Tests
// fill the pool through SpawnEffect or AddParticle, run UpdateParticles to age it, and look at the
// slots directly or at the trace of a drawn frame.
class ParticlesTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteParticlePictures();
    // A fixed seed makes the random recipes give the same values on every run, so a failure can be
    // repeated.
    Randomize(12345);
    game::Session.FrameTimeMs = 16.0f;
    game::View.CameraX = 0.0f;
    game::Settings.GfxDetail = 3;
    // The constructor loads the particle pictures, so they must be on disk by now.
    Sys = new ParticleSystem();
  }
  void TearDown() override {
    // The system goes before the engine that holds its textures and meshes. Tests that delete it
    // themselves leave Sys null or pointing to a new one, so this delete is never a second one.
    delete Sys;
    Sys = nullptr;
    EngineTest::TearDown();
  }

  void WriteParticlePictures() {
    const char* files[] = {"pBubble.dds", "snowpar.bmp", "snowpar2.bmp", "pFlare.dds",
                           "pSmoke.dds",  "p10.dds",     "p100.dds"};
    for (const char* f : files)
      Dir->WritePicture(std::string("gfx/particles/") + f, 8, 8);
  }

  // Counts the slots in use at this moment. That differs from ParticleCount, which is set by
  // UpdateParticles and still includes particles freed by that same update.
  int Live() const {
    int n = 0;
    for (const Particle& p : Sys->Particles)
      n += p.Active ? 1 : 0;
    return n;
  }

  // Kills free slots too. Afterwards new particles fill the pool from slot 0, which lets tests
  // find them by index.
  void Clear() {
    for (int i = 0; i < kParticleSlots; ++i)
      Sys->KillParticle(i);
  }

  // A plain on-screen particle with the given life, in the lowest free slot.
  void AddPlain(float life, float x = 0.0f, float y = 20.0f) {
    // The defaults put it inside the camera window and above the height floor, without speed,
    // growth or spin, so life is what ends it. The depth of 0 is lowered by the slot's own offset.
    ASSERT_TRUE(Sys->AddParticle(1, ParticleColor{1, 1, 1, 1}, x, y, 0, life, 1, 0, 1, 0, 0, false,
                                 0, false));
  }

  ParticleSystem* Sys = nullptr;
};

TEST_F(ParticlesTest, ConstructionLoadsSevenTexturesAndBillboards) {
  for (int n = 1; n <= kParticleTextures; ++n) {
    const int id = Globals->GetTextureByName("particle" + std::to_string(n));
    EXPECT_NE(id, 0) << n;
    // Texture numbers start at 1 and the mesh array at 0, hence n - 1.
    ASSERT_NE(Sys->ParticleMeshes[n - 1], nullptr);
    EXPECT_EQ(Sys->ParticleMeshes[n - 1]->Name(), "particle");
    EXPECT_EQ(Sys->ParticleMeshes[n - 1]->Texture(), id);
  }
  EXPECT_EQ(Live(), 0);
  delete Sys;
  // TearDown deletes Sys as well, so it has to be null here.
  Sys = nullptr;
  for (int n = 1; n <= kParticleTextures; ++n)
    EXPECT_EQ(Globals->GetTextureByName("Particle" + std::to_string(n)), 0) << n;
}

TEST_F(ParticlesTest, LowDetailLoadsTheParticlePicturesAtHalfSize) {
  // The old system is deleted first so that its texture names are free when the new one loads the
  // same pictures at low detail: 8 × 8 becomes 4 × 4.
  delete Sys;
  game::View.LowDetail = true;
  Sys = new ParticleSystem();
  int w = 0, h = 0;
  ASSERT_TRUE(TexFactory->GetTextureSize(Globals->GetTextureByName("Particle4"), w, h));
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);
}

// Every recipe, spawned many times at x = 10, y = 20 with size 2, life 1.5 and alpha 0.5:
// where each value must fall. Growth is the total size change over the particle's life.
TEST_F(ParticlesTest, RecipesAsTheTableGivesThem) {
  // What one recipe must produce. The ranges bound single values, but the sets must match exactly:
  // a listed texture, depth or blend flag that never turns up fails the test just as an unlisted
  // one does. Random recipes therefore need a large Count, and snow, with two textures and four
  // depths, uses 60.
  struct Row {
    const char* Name;
    int Count, Spawned;
    std::set<int> Textures;
    std::set<float> Depths;
    Range X, Y, VX, VY, Life, Size, Growth, Alpha, Spin;
    std::set<bool> Blend;
    bool Keep;
  };
  // The rows are written in terms of these inputs, which shows what a recipe takes from its
  // caller. An x of x ± 0.5 * s is 9 to 11 here, while a plain number, such as the size 1 of
  // endsmoke, ignores the argument.
  const float x = 10, y = 20, s = 2, l = 1.5f, a = 0.5f;
  const Row rows[] = {
      {"p10",
       1,
       1,
       {6},
       {24.95f},
       Exactly(x),
       Exactly(y),
       Exactly(0),
       Exactly(1),
       Exactly(l),
       Exactly(s),
       Exactly(-0.5f),
       Exactly(a),
       Exactly(0),
       {true},
       false},
      {"p100",
       1,
       1,
       {7},
       {24.95f},
       Exactly(x),
       Exactly(y),
       Exactly(0),
       Exactly(1),
       Exactly(l),
       Exactly(s),
       Exactly(-0.5f),
       Exactly(a),
       Exactly(0),
       {true},
       false},
      {"endsmoke",
       40,
       40,
       {4},
       {24.75f},
       {x - 1.5f, x + 1.5f},
       {y - 0.05f, y + 0.05f},
       {-0.25f, 0},
       {0, 2},
       {0, 4},
       Exactly(1),
       Exactly(1),
       {a - 0.125f, a + 0.125f},
       Exactly(0),
       {false},
       false},
      {"bulletsmoke",
       40,
       40,
       {1},
       {24.75f},
       {x - 0.05f, x + 0.05f},
       {y - 0.05f, y + 0.05f},
       Exactly(0),
       Exactly(0),
       {0, 1.5f},
       Exactly(s),
       Exactly(-0.5f),
       Exactly(a),
       Exactly(0),
       {false},
       false},
      {"killsmoke",
       40,
       40,
       {1},
       {24.95f},
       Exactly(x),
       Exactly(y),
       {-2, 2},
       {-2, 2},
       Exactly(l),
       Exactly(0.1f),
       Exactly(2),
       Exactly(a),
       Exactly(0),
       {true},
       false},
      {"goodie_get_smoke",
       40,
       40,
       {4},
       {24.95f},
       Exactly(x),
       Exactly(y),
       {-4.5f, 4.5f},
       {-4.5f, 4.5f},
       Exactly(l),
       Exactly(0.1f),
       Exactly(2),
       Exactly(a),
       {-5, 5},
       {false, true},
       false},
      {"goodie_smoke",
       40,
       40,
       {4},
       {24.95f},
       {x - 0.5f * s, x + 0.5f * s},
       {y - 0.5f * s, y + 0.5f * s},
       Exactly(0),
       {-1, 0},
       Exactly(l),
       Exactly(0),
       Exactly(2),
       Exactly(a),
       {-2, 2},
       {false, true},
       false},
      {"elev_smoke",
       40,
       40,
       {5},
       {25.15f},
       {x - 1.5f * s, x + 1.5f * s},
       {y - 0.25f * s, y + 0.25f * s},
       Exactly(0),
       Exactly(0),
       Exactly(3),
       Exactly(0.2f),
       Exactly(2),
       Exactly(a),
       {-2, 2},
       {false, true},
       false},
      {"smoke",
       40,
       40,
       {1},
       {24.75f},
       {x - 0.125f * s, x + 0.125f * s},
       {y - 0.125f * s, y + 0.125f * s},
       Exactly(-0.1f),
       {0, 1},
       Exactly(l),
       Exactly(0.3f * s),
       Exactly(0.5f),
       Exactly(a),
       Exactly(0),
       {false},
       false},
      {"smokeflat",
       1,
       3,
       {1},
       {24.75f},
       {x - 0.5f, x + 0.5f},
       Exactly(y),
       Exactly(-0.2f),
       {0, 0.5f},
       Exactly(2),
       Exactly(0.1f),
       Exactly(1),
       Exactly(a),
       Exactly(0),
       {true},
       false},
      {"smokeflat_onside",
       1,
       3,
       {1},
       {24.75f},
       {x - 0.5f, x + 0.5f},
       Exactly(y),
       {-1, 1},
       {0, 0.5f},
       Exactly(1),
       Exactly(0.3f),
       Exactly(1),
       Exactly(a),
       Exactly(0),
       {true},
       false},
      {"smokeheavy",
       40,
       40,
       {1},
       {24.75f},
       {x - 0.125f * s, x + 0.125f * s},
       {y - 0.125f * s, y + 0.125f * s},
       Exactly(0),
       {-2, 0},
       Exactly(2),
       Exactly(0.4f * s),
       Exactly(-1),
       Exactly(a),
       Exactly(0),
       {false},
       false},
      {"snow",
       60,
       60,
       {2, 3},
       {14, 24, 34, 44},
       {x - 25, x + 25},
       Exactly(y),
       {-0.25f, 0},
       {-5, -2},
       Exactly(5),
       {0.5f, 1.5f},
       Exactly(-0.5f),
       Exactly(a),
       {-1, 1},
       {true},
       true},
  };
  // 51, 102 and 204 out of 255 are 0.2, 0.4 and 0.8. The alpha of 10 is a decoy: opacity must come
  // from the separate argument a.
  const tv::Color colour = Globals->MakeColor255(51, 102, 204, 10);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // Emptying the pool puts this recipe's particles in slots 0 to Spawned - 1, the ones read
    // below.
    Clear();
    Sys->SpawnEffect(r.Name, r.Count, x, y, s, l, colour, a);
    ASSERT_EQ(Live(), r.Spawned);
    // Depths are collected with the slot offset added back and rounded to hundredths. Without the
    // rounding, float noise would make one recipe depth appear as several set members.
    std::set<int> textures;
    std::set<float> depths;
    std::set<bool> blends;
    for (int i = 0; i < r.Spawned; ++i) {
      const Particle& p = Sys->Particles[i];
      SCOPED_TRACE(i);
      textures.insert(p.Texture);
      // Slot i + 1 sits 1/10000 nearer than the recipe's depth.
      depths.insert(std::round((p.Z + static_cast<float>(i + 1) / 10000) * 100) / 100);
      blends.insert(p.BlendFlag);
      EXPECT_TRUE(r.X.Has(p.X)) << p.X;
      EXPECT_TRUE(r.Y.Has(p.Y)) << p.Y;
      EXPECT_TRUE(r.VX.Has(p.VX)) << p.VX;
      EXPECT_TRUE(r.VY.Has(p.VY)) << p.VY;
      EXPECT_TRUE(r.Life.Has(p.Life)) << p.Life;
      EXPECT_TRUE(r.Size.Has(p.Size)) << p.Size;
      // Some recipes draw a life from 0 upwards, and a rate times a life of 0 would say nothing
      // about the total.
      if (p.Life > 0) {
        EXPECT_TRUE(r.Growth.Has(p.GrowthRate * p.Life)) << p.GrowthRate;
        // The fade rate is alpha divided by life, so a particle turns fully transparent just as
        // its life ends: 0.5 over 1.5 seconds is a third per second.
        EXPECT_NEAR(p.FadeRate * p.Life, p.Alpha, 1e-4f);
      }
      EXPECT_TRUE(r.Alpha.Has(p.Alpha)) << p.Alpha;
      EXPECT_EQ(p.Color.A, p.Alpha);
      EXPECT_TRUE(r.Spin.Has(p.Spin)) << p.Spin;
      EXPECT_EQ(p.KeepOffscreen, r.Keep);
      // Red, green and blue come from the packed colour; its alpha byte is ignored.
      EXPECT_FLOAT_EQ(p.Color.R, 0.2f);
      EXPECT_FLOAT_EQ(p.Color.G, 0.4f);
      EXPECT_FLOAT_EQ(p.Color.B, 0.8f);
    }
    EXPECT_EQ(textures, r.Textures);
    EXPECT_EQ(depths, r.Depths);
    EXPECT_EQ(blends, r.Blend);
  }
}

TEST_F(ParticlesTest, SmokeFlatAddsTwoToTheCount) {
  // Two is added before the count is used, so -1 still gives one particle, and a sum of zero or
  // less gives none.
  const struct { int Count, Spawned; } cases[] = {{1, 3}, {0, 2}, {-1, 1}, {-2, 0}, {-50, 0}};
  for (const auto& c : cases) {
    Clear();
    Sys->SpawnEffect("smokeflat", c.Count, 0, 20, 1, 1, 0xFFFFFFFF, 1);
    EXPECT_EQ(Live(), c.Spawned) << c.Count;
    Clear();
    Sys->SpawnEffect("smokeflat_onside", c.Count, 0, 20, 1, 1, 0xFFFFFFFF, 1);
    EXPECT_EQ(Live(), c.Spawned) << c.Count;
  }
}

TEST_F(ParticlesTest, EffectNamesMatchExactly) {
  // Case, trailing spaces and partial names all count as different, and an unknown name spawns
  // nothing.
  for (const char* name : {"Snow", "SNOW", "snow ", "Smoke", "p1000", "", "smokeflat_"})
    Sys->SpawnEffect(name, 3, 0, 20, 1, 1, 0xFFFFFFFF, 1);
  EXPECT_EQ(Live(), 0);
}

TEST_F(ParticlesTest, FullPoolDropsNewParticlesAndSlotsKeepTheirDepths) {
  // Asks for 25 more than fit; the surplus is dropped without disturbing those already placed.
  Sys->SpawnEffect("smoke", kParticleSlots + 25, 0, 20, 1, 1, 0xFFFFFFFF, 1);
  EXPECT_EQ(Live(), kParticleSlots);
  EXPECT_NEAR(Sys->Particles[0].Z, 24.7499f, 1e-5f);
  // The pool has 600 slots, so the last one sits 600 / 10000 = 0.06 below the recipe's 24.75.
  EXPECT_NEAR(Sys->Particles[kParticleSlots - 1].Z, 24.69f, 1e-5f);

  Sys->SpawnEffect("p10", 1, 0, 20, 2, 2, 0xFFFFFFFF, 1);
  // AddParticle reports the full pool by returning false, while SpawnEffect just adds nothing.
  EXPECT_FALSE(Sys->AddParticle(1, {}, 0, 20, 0, 1, 1, 0, 1, 0, 0, false, 0, false));
  EXPECT_EQ(Live(), kParticleSlots);

  // A freed slot is the one reused, with its own depth.
  Sys->KillParticle(299);
  Sys->SpawnEffect("p10", 1, 0, 20, 2, 2, 0xFFFFFFFF, 1);
  // Slot 299 is the 300th, so its offset is 300 / 10000 = 0.03. The offset belongs to the slot,
  // whatever effect lands in it.
  EXPECT_EQ(Sys->Particles[299].Texture, 6);
  EXPECT_NEAR(Sys->Particles[299].Z, 24.95f - 0.03f, 1e-5f);
}

TEST_F(ParticlesTest, UpdateAgesMovesFadesAndGrows) {
  ASSERT_TRUE(Sys->AddParticle(3, ParticleColor{1, 1, 1, 1}, 1.0f, 20.0f, 30.0f, 2.0f, 1.0f, 0.5f,
                               0.8f, 2.0f, -1.0f, true, 0.5f, false));
  // A tenth of a second. The growth of 0.5 and the alpha of 0.8 are spread over a life of 2
  // seconds, giving rates of 0.25 and 0.4 per second, and the speeds of 2 and -1 move the particle
  // by 0.2 and -0.1.
  game::Session.FrameTimeMs = 100.0f;
  Sys->UpdateParticles();
  const Particle& p = Sys->Particles[0];
  EXPECT_EQ(Sys->ParticleCount, 1);
  EXPECT_FLOAT_EQ(p.Life, 1.9f);
  EXPECT_FLOAT_EQ(p.Alpha, 0.8f - 0.1f * 0.4f);
  EXPECT_FLOAT_EQ(p.Color.A, p.Alpha);
  EXPECT_FLOAT_EQ(p.Size, 1.0f + 0.1f * 0.25f);
  EXPECT_FLOAT_EQ(p.X, 1.2f);
  EXPECT_FLOAT_EQ(p.Y, 19.9f);
  EXPECT_TRUE(p.OnScreen);
  EXPECT_FLOAT_EQ(p.Z, 30.0f - 0.0001f);
}

TEST_F(ParticlesTest, LifeRunsOut) {
  AddPlain(0.02f);
  // 0.02 s less 0.016 s leaves 0.004 s, so it lives through this update and runs out in the next.
  Sys->UpdateParticles();
  EXPECT_EQ(Live(), 1);
  Sys->UpdateParticles();
  EXPECT_EQ(Live(), 0);
  EXPECT_EQ(Sys->ParticleCount, 1); // counted by the update that freed it
  Sys->UpdateParticles();
  EXPECT_EQ(Sys->ParticleCount, 0);
}

TEST_F(ParticlesTest, ZeroLifeIsFreedAtTheFirstUpdateWithoutInfiniteRates) {
  AddPlain(0.0f);
  const Particle& p = Sys->Particles[0];
  EXPECT_TRUE(std::isfinite(p.FadeRate));
  EXPECT_TRUE(std::isfinite(p.GrowthRate));
  // With no time passing, life stays at exactly 0, so the update must free at zero and not wait
  // for a negative value.
  game::Session.FrameTimeMs = 0.0f; // as right after a level load
  Sys->UpdateParticles();
  // p still refers to the slot after it is freed, since the pool keeps its storage; that is why
  // the checks below may read it.
  EXPECT_EQ(Live(), 0);
  EXPECT_TRUE(std::isfinite(p.Alpha));
  EXPECT_TRUE(std::isfinite(p.Size));
}

TEST_F(ParticlesTest, OffScreenOnlySnowSurvives) {
  game::View.CameraX = 100.0f;
  Sys->SpawnEffect("snow", 1, 100, 28, 1, 1, 0xFFFFFFFF, 0.6f);
  Sys->SpawnEffect("smoke", 1, 100, 28, 1, 1, 0xFFFFFFFF, 1);
  // Both are moved 30 units left of the camera, outside its window. The snow in slot 0 has
  // KeepOffscreen set and the smoke in slot 1 has not.
  Sys->Particles[0].X = 70.0f;
  Sys->Particles[1].X = 70.0f;
  Sys->UpdateParticles();
  EXPECT_TRUE(Sys->Particles[0].Active);
  EXPECT_FALSE(Sys->Particles[0].OnScreen);
  EXPECT_FALSE(Sys->Particles[1].Active);

  // An off-screen particle is not drawn, and becomes drawable again once back in view.
  Sys->BeginParticleFrame();
  // The band covers both particles' depths, so it is OnScreen that keeps the snow from being
  // drawn.
  Sys->DrawParticles(0, 100);
  EXPECT_EQ(Sys->ParticlesDrawn, 0);
  Sys->Particles[0].X = 99.0f;
  Sys->UpdateParticles();
  EXPECT_TRUE(Sys->Particles[0].OnScreen);
}

TEST_F(ParticlesTest, CameraWindowIsWiderOnWideScreens) {
  for (bool wide : {false, true}) {
    Clear();
    game::View.WideScreen = wide;
    // x = 15 is outside the normal window and inside the wide one, while -13.9 is inside both.
    AddPlain(5.0f, 15.0f);
    AddPlain(5.0f, -13.9f);
    Sys->UpdateParticles();
    EXPECT_EQ(Sys->Particles[0].Active, wide) << wide;
    EXPECT_TRUE(Sys->Particles[1].Active) << wide;
  }
  game::View.WideScreen = false;
}

TEST_F(ParticlesTest, HeightFloorFreesEvenWithLifeLeft) {
  AddPlain(5.0f, 0.0f, 8.0f);
  AddPlain(5.0f, 0.0f, 7.99f);
  // In 50 ms it falls 0.1 to 0.25, from 8.05 to at most 7.95. The floor at 8 is checked after the
  // move, and KeepOffscreen gives no protection from it. A height of exactly 8 survives.
  Sys->SpawnEffect("snow", 1, 0, 8.05f, 1, 1, 0xFFFFFFFF, 0.6f); // falls 2..5 per second
  game::Session.FrameTimeMs = 50.0f;
  Sys->UpdateParticles();
  EXPECT_TRUE(Sys->Particles[0].Active);
  EXPECT_FALSE(Sys->Particles[1].Active);
  EXPECT_FALSE(Sys->Particles[2].Active);
}

TEST_F(ParticlesTest, DetailLimits) {
  const struct {
    int Detail, Limit;
  } cases[] = {{-3, 350}, {0, 350}, {1, 350}, {2, 450}, {3, 550}, {4, 550}, {99, 550}};
  // Levels below 1 count as 1 and levels above 3 count as 3.
  for (const auto& c : cases)
    EXPECT_EQ(ParticleLimitForDetail(c.Detail), c.Limit) << c.Detail;
}

TEST_F(ParticlesTest, CrowdedPoolAgesDyingParticlesSevenTimesFaster) {
  const struct {
    int Detail, Live;
    bool Thinned;
  } cases[] = {{3, 551, true},  {3, 550, false}, {2, 451, true}, {1, 351, true},
               {1, 350, false}, {0, 351, true},  {4, 551, true}, {4, 550, false}};
  const float dt = 0.016f;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "detail " << c.Detail << ", live " << c.Live);
    Clear();
    game::Settings.GfxDetail = c.Detail;
    AddPlain(0.4f);
    AddPlain(0.6f);
    for (int i = 2; i < c.Live; ++i)
      AddPlain(3.0f);
    // Crowding is judged by the particles present at this very update: the first case is thinned
    // although no earlier update has counted it. The limit itself is still allowed, so 550 at
    // detail 3 ages normally and 551 does not.
    Sys->UpdateParticles();
    EXPECT_EQ(Sys->ParticleCount, c.Live);
    // When thinned, 0.4 loses 7 × 0.016 = 0.112 and ends at 0.288; otherwise it loses 0.016.
    EXPECT_NEAR(Sys->Particles[0].Life, 0.4f - (c.Thinned ? 7 : 1) * dt, 1e-5f);
    // Only particles below half a second are hurried (this one was 0.6 before the update).
    EXPECT_NEAR(Sys->Particles[1].Life, 0.6f - dt, 1e-5f);
  }
  game::Settings.GfxDetail = 3;
}

TEST_F(ParticlesTest, BandsDrawEachParticleOncePerFrame) {
  const tv::Color colour = Globals->MakeColor(1, 0.5f, 0, 1);
  // p10 takes slot 0 and smoke slot 1, which fixes their depths: 24.95 - 0.0001 and 24.75 -
  // 0.0002.
  Sys->SpawnEffect("p10", 1, 2, 20, 2, 2, colour, 1);       // depth 24.9499
  Sys->SpawnEffect("smoke", 1, -3, 21, 1, 1, colour, 0.5f); // depth 24.7498
  Sys->UpdateParticles();

  auto trace = Frame([&] {
    Sys->BeginParticleFrame();
    // Smoke at 24.7498 falls in this band and is marked as drawn, so the next two bands, which
    // also contain it, pass it by. p10 lies outside all four.
    Sys->DrawParticles(24.65f, 24.75f);
    Sys->DrawParticles(24.70f, 24.80f); // overlaps the first band
    Sys->DrawParticles(24.65f, 24.75f); // the same band again
    Sys->DrawParticles(13.9f, 14.0f);   // nothing lives there
  });
  EXPECT_EQ(Sys->ParticlesDrawn, 1);
  int particleDraws = 0;
  for (const tv::TraceEntry& e : trace) {
    if (e.Mesh != "particle") continue;
    ++particleDraws;
    EXPECT_EQ(e.Texture, "Particle1");
    EXPECT_NEAR(e.Z, 24.7498f, 1e-4f);
  }
  EXPECT_EQ(particleDraws, 1);

  // The next frame starts afresh: both bands draw their particle once.
  trace = Frame([&] {
    // BeginParticleFrame clears both the marks and the ParticlesDrawn counter. Without it, smoke
    // would still count as drawn from the frame before.
    Sys->BeginParticleFrame();
    Sys->DrawParticles(24.65f, 24.75f);
    Sys->DrawParticles(24.85f, 24.95f);
    Sys->DrawParticles(24.85f, 24.95f);
  });
  EXPECT_EQ(Sys->ParticlesDrawn, 2);
  std::vector<std::string> drawn;
  for (const tv::TraceEntry& e : trace)
    if (e.Mesh == "particle") drawn.push_back(e.Texture);
  // The order follows the band calls, not the slots: smoke comes first although p10 has the lower
  // slot.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Particle1", "Particle6"}));
}

TEST_F(ParticlesTest, DrawnQuadCarriesPositionSizeAndTint) {
  ASSERT_TRUE(Sys->AddParticle(5, ParticleColor{1, 0, 0, 1}, 2.0f, 20.0f, 25.1f, 3.0f, 1.5f, 0,
                               0.5f, 0, 0, false, 0, false));
  game::Session.FrameTimeMs = 0.0f;
  // A zero frame time lets the update refresh OnScreen without changing position, size or alpha,
  // so the values given above can be compared exactly.
  Sys->UpdateParticles();
  const auto trace = Frame([&] {
    Sys->BeginParticleFrame();
    // The depth is 25.1 - 0.0001 = 25.0999, inside this band.
    Sys->DrawParticles(25.05f, 25.15f);
  });
  // Points into trace, which outlives it in this scope.
  const tv::TraceEntry* quad = nullptr;
  for (const tv::TraceEntry& e : trace)
    if (e.Mesh == "particle") quad = &e;
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->Texture, "Particle5");
  EXPECT_FLOAT_EQ(quad->X, 2.0f);
  EXPECT_FLOAT_EQ(quad->Y, 20.0f);
  EXPECT_FLOAT_EQ(quad->W, 1.5f);
  EXPECT_FLOAT_EQ(quad->H, 1.5f);
  // The opacity is the alpha argument of 0.5, not the 1 in the colour passed to AddParticle.
  EXPECT_EQ(quad->Colour, Globals->MakeColor(1, 0, 0, 0.5f));
}

} // namespace
} // namespace game
