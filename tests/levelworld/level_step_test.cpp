// The playing frame's two halves on a fixture level full of life (swaying trees, a hazard under
// the hero, walking enemies, one defeated with a drop, sweets, a pop-up, the debug read-out, the
// mission banner and the capture-the-flag start): drawing a frame changes nothing of the game,
// draws no random number and starts no sound, so a level only stepped goes the same way.
#include "actors/actors.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "level_fixture.h"
#include "screens/popups.h"
#include "screens/screen_state.h"
#include "world/level.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace game;

namespace levelworldtest {

namespace {

constexpr float kHeroX = 100.0f;
constexpr int kDropSlot = 6;
constexpr int kFrames = 300; // 4.8 s at 16 ms: past the defeated enemy's 4 s fade
constexpr int kProbeDraws = 1 << 30;
const char* const kSounds[] = {"kill", "popup", "ctf_mode", "hurt", "fs1_0", "fs2_0"};

void Put32(std::string& out, uint32_t v) {
  for (int b = 0; b < 4; ++b)
    out += static_cast<char>(v >> (8 * b) & 0xFF);
}

// A tenth of a second of 8-bit silence: enough for the sound list to take the name.
std::string SilentWave() {
  constexpr uint32_t kRate = 8000, kSamples = kRate / 10;
  std::string out = "RIFF";
  Put32(out, 36 + kSamples);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put32(out, 1 | 1 << 16); // PCM, mono
  Put32(out, kRate);
  Put32(out, kRate);       // bytes per second
  Put32(out, 1 | 8 << 16); // one byte a sample, 8 bits
  out += "data";
  Put32(out, kSamples);
  return out + std::string(kSamples, '\x80');
}

// The game's state as raw bytes, part by part, so that any write shows.
struct Snapshot {
  std::vector<std::pair<const char*, std::string>> Parts;

  template <typename T> void Add(const char* name, const T& v) {
    Parts.emplace_back(name, std::string(reinterpret_cast<const char*>(&v), sizeof v));
  }
};

Snapshot Take() {
  Snapshot s;
  s.Add("hero", Hero);
  s.Add("world", World);
  s.Add("view", View);
  s.Add("session", Session);
  s.Add("screens", Screens);
  s.Add("pop-ups", PopUps);
  s.Add("score", Profiles.Active.Score);
  s.Add("animations", Actors.Anims);
  s.Add("timers", Actors.Timers);
  s.Add("enemies", Actors.Enemies->Enemies);
  s.Add("pick-ups", Actors.Pickups->Goodies);
  s.Add("pick-ups shown", Actors.Pickups->Shown);
  s.Add("snowballs", Actors.Snowballs->Projectiles);
  s.Add("particle count", Actors.Particles->ParticleCount);
  // Which particles a pass has drawn is the drawing's own bookkeeping.
  for (Particle p : Actors.Particles->Particles) {
    p.Drawn = false;
    s.Add("particle", p);
  }
  return s;
}

class StepTest : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string list;
    int n = 0;
    for (const char* name : kSounds) {
      list += "[" + std::to_string(++n) + "]\nname=" + name + "\nvol=1\n";
      Dir->Write(std::string("sfx/") + name + ".wav", SilentWave());
    }
    Dir->Write("sfx/sound.mgi", list);
    Systems.Sound = new SoundSystem();
    Install(6);
    Dir->Write(LevelRel("popup.mgi"), "[1]\nx_l=90\nx_r=110\ntex=tut_walk\n");
    Dir->WritePicture("gfx/tut/tut_walk_pl.dds", 4, 4);
    for (int f : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13})
      Dir->WritePicture("gfx/enemy/mis" + std::to_string(f) + ".dds", 4, 4);
    Load();
    Liven();
  }
  void TearDown() override {
    Settings.DebugMode = 0;
    World.CtfMode = 0;
    LevelTest::TearDown();
    delete Systems.Sound;
    Systems.Sound = nullptr;
  }

  // Objects nearest first around the hero's depth, so that the actors come between them.
  static void Liven() {
    ClearTables();
    View.CameraX = kHeroX;
    Hero.X = Hero.PrevX = kHeroX;
    struct Thing {
      float Dx, Z;
      const char* Name;
      int Kind;
      float RotZ;
    };
    const Thing things[] = {{-3, 12, "grass", 0, 1.9f}, {2, 20, "tree", 0, 0.98f},
                            {0, 26, "spikes", 2, 0.0f}, {-4, 30, "tree", 0, -0.97f},
                            {5, 40, "tree", 0, 0.99f},  {1, 45, "drzewo_1", 0, 0.0f}};
    for (const Thing& t : things) {
      LevelObject& o = AddObject(kHeroX + t.Dx, 0, t.Z, 1, t.Name, t.Kind);
      o.Scale = 2;
      o.RotZ = t.RotZ;
      o.SwayPhase = 10; // turns within a few frames, then at a random pace
    }
    // After the level's own gift: slots 2..5, the drop in 6.
    for (float dx : {-6.0f, -2.0f, 3.0f, 7.0f})
      Actors.Pickups->Spawn(1, kHeroX + dx, 0);
    Actors.Enemies->SpawnEnemy(0, 1, kHeroX - 5, 0, 3, 0);
    Actors.Enemies->SpawnEnemy(1, 1, kHeroX + 6, 0, 2, 1);
    Actors.Enemies->SpawnEnemy(0, 1, kHeroX + 9, 0, 0, 3);
    Actors.Enemies->Enemies[2].Health = 0; // defeated in its first step, leaving a sweet
    Settings.DebugMode = 1;
    World.CtfMode = 1;
    Screens.LevelIntroTime = 0;
    Hero.MissionEnded = true;
    PopUps.BannerTime = 0;
    Session.FrameTimeMs = 16.0f; // loading leaves it at 0
    Randomize(1);
  }
};

TEST_F(StepTest, DrawingAFrameChangesNothingOfTheGame) {
  std::vector<std::string> stepSounds;
  int hurts = 0, mostParticles = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    const int healthBefore = Hero.Health;
    Frame([&] {
      Form.StepLevel();
      for (const std::string& s : Systems.Sound->TakeStartedSounds())
        stepSounds.push_back(s);
      Randomize(static_cast<uint32_t>(frame));
      const int next = Random(kProbeDraws);
      Randomize(static_cast<uint32_t>(frame));
      const Snapshot stepped = Take();

      Form.DrawLevel();

      EXPECT_EQ(Random(kProbeDraws), next) << "the drawing drew a random number";
      EXPECT_TRUE(Systems.Sound->TakeStartedSounds().empty());
      const Snapshot drawn = Take();
      for (size_t k = 0; k < stepped.Parts.size(); ++k)
        ASSERT_TRUE(stepped.Parts[k].second == drawn.Parts[k].second)
            << stepped.Parts[k].first << " changed while drawn";
    });
    hurts += Hero.Health < healthBefore ? 1 : 0;
    // The defeated enemy's sweet lands in the first free slot after the step drew the others:
    // it shows from the next frame.
    if (frame <= 1) {
      ASSERT_TRUE(Actors.Pickups->Goodies[kDropSlot].Active);
      EXPECT_EQ(Actors.Pickups->Shown[kDropSlot], frame == 1);
    }
    mostParticles = std::max(mostParticles, Actors.Particles->ParticleCount);
  }
  // The frames did run through what drawing used to step.
  EXPECT_GE(hurts, 1);
  EXPECT_FALSE(Actors.Enemies->Enemies[2].Dying);
  EXPECT_GT(World.DrawnObjectCount, 0);
  EXPECT_GT(mostParticles, 0);
  EXPECT_GT(PopUps.BannerTime, 0);
  EXPECT_GT(Screens.LevelIntroTime, 2.0f);
  const auto heard = [&](const std::string& name) {
    return std::find(stepSounds.begin(), stepSounds.end(), name) != stepSounds.end();
  };
  EXPECT_TRUE(heard("kill"));
  EXPECT_TRUE(heard("popup"));
  EXPECT_TRUE(heard("ctf_mode"));
}

} // namespace

} // namespace levelworldtest
