// The actors' test level: landscape, boxes, sounds on the null device, particles, hero, camera.
#include "actors_fixture.h"

#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "actors/timers.h"
#include "app/engine_handles.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "world/level.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace actorstest {

namespace {

using namespace game;

// Prepares a small game world for each test on top of EngineTest. SetUp writes the sound files and
// their list, creates the sound and particle systems, resets shared game globals and lays flat
// ground. A test can then add boxes, reshape the land, step frames with EnemyFrame and inspect the
// sounds and particles that result. TearDown deletes what the global pointers hold, so managers a
// test stores there belong to the fixture.
const char* const kSounds[] = {"kill",  "ai_hit", "shoot", "pickup", "gift",  "pickup_ammo",
                               "popup", "fs1_0",  "fs2_0", "fs1_3",  "fs2_3", "end_mission"};

// Appends raw bytes in the machine's own order; the WAV fields built from them need a
// little-endian host.
void Put(std::string& out, const void* p, size_t n) {
  out.append(static_cast<const char*>(p), n);
}
template <typename T> void Put(std::string& out, T v) {
  Put(out, &v, sizeof v);
}

// Half a second of a quiet 16-bit mono tone: long enough to still be playing within a test.
std::string Wave() {
  const uint32_t rate = 8000, samples = rate / 2;
  std::string pcm;
  for (uint32_t i = 0; i < samples; ++i)
    Put<int16_t>(pcm, static_cast<int16_t>(1000 * std::sin(i * 0.3)));
  std::string out = "RIFF";
  // The RIFF size leaves out the first 8 bytes of the file: 4000 samples make 8000 bytes of sound,
  // so the field holds 8036 and the file is 8044 long.
  Put<uint32_t>(out, 36 + static_cast<uint32_t>(pcm.size()));
  out += "WAVEfmt ";
  Put<uint32_t>(out, 16);
  Put<uint16_t>(out, 1); // PCM
  Put<uint16_t>(out, 1); // mono
  Put<uint32_t>(out, rate);
  // Bytes per second, at 2 bytes a sample: 16000.
  Put<uint32_t>(out, rate * 2);
  Put<uint16_t>(out, 2);
  Put<uint16_t>(out, 16);
  out += "data";
  Put<uint32_t>(out, static_cast<uint32_t>(pcm.size()));
  return out + pcm;
}

} // namespace

void ActorsTest::SetUp() {
  EngineTest::SetUp();
  // OpenAL Soft reads this when it starts, so it is set before the SoundSystem is created.
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string list;
  int n = 0;
  for (const char* s : kSounds) {
    // Sections count from 1 in the order of kSounds, so the first is [1] with name=kill.
    list += "[" + std::to_string(++n) + "]\nname=" + s + "\nvol=1\n";
    Dir->Write(std::string("sfx/") + s + ".wav", Wave());
  }
  Dir->Write("sfx/sound.mgi", list);
  game::Settings.VolSfx = game::Settings.VolMusic = 1.0f;
  game::Systems.Sound = new SoundSystem();
  game::Actors.Particles = new ParticleSystem();
  // A fixed seed makes the random choices repeat from run to run.
  Randomize(7);

  game::Session.FrameTimeMs = 16.0f;
  game::View.CameraX = 0;
  game::Hero.X = -1000; // far from everything unless a test moves the hero
  game::Hero.Y = 0;
  game::Hero.GodMode = game::Hero.Hurt = game::Hero.Dead = false;
  game::Settings.DebugMode = 0;
  game::Hero.GoalsLeft = 10;
  game::Hero.Ammo = 0;
  game::Hero.HitOffsetY = -0.8f;
  game::Profiles.Active = ProfileRecord{};
  game::World.BoxCount = 0;
  std::memset(static_cast<void*>(game::World.Boxes), 0, sizeof game::World.Boxes);
  for (int a = 0; a < kTimerActorCount; ++a)
    for (int s = 0; s < kTimerSlotCount; ++s)
      ClearTimer(a, s);
  MakeLand([](float) { return 0.0f; });
}

// Deleting a null pointer does nothing, so a test need not create each manager. Clearing the
// pointers keeps the next test from seeing freed objects.
void ActorsTest::TearDown() {
  // The actor managers a test started go before the systems they draw and sound through.
  delete game::Actors.Pickups;
  game::Actors.Pickups = nullptr;
  delete game::Actors.Enemies;
  game::Actors.Enemies = nullptr;
  delete game::Actors.Snowballs;
  game::Actors.Snowballs = nullptr;
  delete game::Actors.Particles;
  game::Actors.Particles = nullptr;
  delete game::Systems.Sound;
  game::Systems.Sound = nullptr;
  delete Landscape;
  Landscape = nullptr;
  EngineTest::TearDown();
}

// Height depends on x alone. With 401 columns 1 apart from -100 and 3 rows 25 apart from 0, the
// land covers x -100 to 300 and z 0 to 50.
void ActorsTest::MakeLand(const std::function<float(float)>& height) {
  const uint32_t cols = 401, rows = 3;
  const float originX = -100, originZ = 0, spacingX = 1, spacingZ = 25;
  std::string out = "MGL1";
  Put(out, cols);
  Put(out, rows);
  Put(out, originX);
  Put(out, originZ);
  Put(out, spacingX);
  Put(out, spacingZ);
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c)
      Put<float>(out, height(originX + static_cast<float>(c) * spacingX));
  Dir->Write("land.mgl", out);
  delete Landscape;
  Landscape = new tv::TVLandscape();
  // A failed ASSERT_TRUE leaves MakeLand but not its caller, which carries on.
  ASSERT_TRUE(Landscape->LoadFromFile(Dir->Abs("land.mgl")));
}

int ActorsTest::AddBox(float x, float bottom, float height, float left, float right,
                       bool passThrough, int surface, float topTrim) {
  // Boxes are numbered from 1, so slot 0 is not filled here. The caller must keep the count within
  // the array.
  const int k = ++game::World.BoxCount;
  CollisionBox& b = game::World.Boxes[k];
  b.X = x;
  b.Y = bottom;
  b.Height = height;
  b.LeftExtent = left;
  b.RightExtent = right;
  b.TopTrim = topTrim;
  b.SurfaceKind = static_cast<uint8_t>(surface);
  b.PassThrough = passThrough ? 1 : 0;
  // The first box carries the total for the whole array, so it is rewritten on each call: after
  // three calls, Boxes[1].Count is 3.
  game::World.Boxes[1].Count = static_cast<int16_t>(game::World.BoxCount);
  return k;
}

std::vector<tv::TraceEntry> ActorsTest::EnemyFrame() {
  game::Actors.Enemies->UpdateEnemies();
  game::Actors.Enemies->StepEnemies();
  auto trace = Frame([] { game::Actors.Enemies->DrawEnemies(); });
  UpdateTimers();
  return trace;
}

std::vector<std::string> ActorsTest::Sounds() {
  auto s = game::Systems.Sound->TakeStartedSounds();
  SoundsSeen.insert(SoundsSeen.end(), s.begin(), s.end());
  return s;
}

// Looks through the batch that Sounds() returns now, not through SoundsSeen, where earlier batches
// are kept. To check several names from one batch, call Sounds() once and search its result.
bool ActorsTest::Played(const std::string& name) {
  for (const std::string& s : Sounds())
    if (s == name) return true;
  return false;
}

// Counts active particles with this texture less than 0.01 away on each axis: for x 5, one at
// 5.005 counts and one at 5.02 does not.
int ActorsTest::ParticlesAt(float x, float y, int texture) const {
  int n = 0;
  for (const Particle& p : game::Actors.Particles->Particles)
    n +=
        p.Active && p.Texture == texture && std::fabs(p.X - x) < 0.01f && std::fabs(p.Y - y) < 0.01f
            ? 1
            : 0;
  return n;
}

} // namespace actorstest
