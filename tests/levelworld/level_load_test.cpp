// Loading and unloading a compiled level on the headless engine: the tables, lifts, meshes and
// log lines, and every broken file or count that must send the player back to a menu with the
// reason in the log rather than crash or read outside a table.
#include "actors/actors.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "level_fixture.h"
#include "world/level.h"

#include "actors/hero.h"
#include "actors/particles.h"
#include "app/engine_handles.h"
#include "app/profiles.h"
#include "audio/sound_system.h"
#include "world/level_textures.h"

#include <cstdio>
#include <functional>
#include <sstream>

using namespace game;

namespace levelworldtest {

namespace {

std::string Int16(int16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// The lines of the log from the first one equal to `from`.
std::vector<std::string> LinesFrom(const std::string& log, const std::string& from) {
  std::vector<std::string> out;
  std::istringstream in(log);
  std::string line;
  bool on = false;
  while (std::getline(in, line)) {
    on = on || line == from;
    if (on) out.push_back(line);
  }
  return out;
}

// The wanted lines appear in this order (other lines may stand between them).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  size_t next = 0;
  for (const std::string& l : lines)
    if (next < wanted.size() && l == wanted[next]) ++next;
  return next == wanted.size();
}

// Nothing of a level is left: no table, mesh, manager, landscape or level texture.
void ExpectNothingLoaded() {
  EXPECT_EQ(game::World.ObjectCount, 0);
  EXPECT_EQ(game::World.BoxCount, 0);
  EXPECT_EQ(game::World.LiftCount, 0);
  EXPECT_EQ(KeyBuffer, nullptr);
  EXPECT_EQ(game::Actors.Particles, nullptr);
  EXPECT_EQ(Landscape, nullptr);
  EXPECT_EQ(Camera, nullptr);
  EXPECT_EQ(Atmosphere, nullptr);
  EXPECT_EQ(PlayerMesh, nullptr);
  EXPECT_EQ(CursorMesh, nullptr);
  EXPECT_EQ(SkyMesh, nullptr);
  EXPECT_EQ(SunMesh, nullptr);
  for (int i = 0; i < kObjectMeshCount; ++i)
    EXPECT_EQ(game::Pictures.Meshes[i].Mesh, nullptr) << "billboard " << i;
  EXPECT_EQ(MatFactory->GetMaterialByName("objmat"), 0);
  EXPECT_EQ(Globals->GetTextureByName("ObjTex1"), 0);
  EXPECT_EQ(Globals->GetTextureByName("ObjTex151"), 0);
  EXPECT_EQ(Globals->GetTextureByName("HugeLandTex"), 0);
}

class LoadTest : public LevelTest {
protected:
  // Replaces (or adds) keys of info.mgi's section "main".
  void SetInfo(const std::vector<std::pair<std::string, std::string>>& keys) {
    std::istringstream in(Dir->Read(LevelRel("info.mgi")));
    std::string out, line;
    while (std::getline(in, line)) {
      bool replaced = false;
      for (const auto& [key, value] : keys)
        replaced = replaced || line.rfind(key + "=", 0) == 0;
      if (!replaced) out += line + "\n";
      if (line == "[main]")
        for (const auto& [key, value] : keys)
          out += key + "=" + value + "\n";
    }
    Dir->Write(LevelRel("info.mgi"), out);
  }
};

TEST_F(LoadTest, BuildsTheLevelFromItsFilesAndLogsEachStage) {
  Install(8);
  SetInfo({{"fog_r", "0.5"}, {"fog_g", "0.25"}, {"fog_b", "1"}});
  Load();

  // Fixture 8: an object of kind 100 at x 30 and a lift of kind 101 at x 60 with its box.
  ASSERT_EQ(game::World.ObjectCount, 2);
  ASSERT_GE(game::World.BoxCount, 1);
  EXPECT_EQ(game::World.LoadedLevel, 0);
  EXPECT_EQ(game::World.Objects[1].Kind, 100);
  EXPECT_EQ(game::World.Objects[2].Kind, 101);
  ASSERT_EQ(game::World.LiftCount, 1) << "kind 100 is not a lift, 101 is";
  const Lift& lift = game::World.Lifts[1];
  EXPECT_EQ(lift.ObjectSlot, 2);
  ASSERT_GE(lift.CollisionSlot, 1);
  EXPECT_EQ(game::World.Boxes[lift.CollisionSlot].X, 60.0f);
  EXPECT_FLOAT_EQ(lift.Travel, 0.1f);
  EXPECT_EQ(lift.Direction, 1.0f);
  EXPECT_EQ(lift.BaseY, game::World.Objects[2].Y);
  for (int i = 1; i <= game::World.ObjectCount; ++i) {
    EXPECT_EQ(game::World.Objects[i].SwayDir, 1);
    EXPECT_GE(game::World.Objects[i].SwayPhase, 0.0f);
    EXPECT_LT(game::World.Objects[i].SwayPhase, 4.0f);
  }

  // The hero at the start, the camera 8 ahead, the end's height from the landscape.
  EXPECT_EQ(game::Hero.X, game::World.StartX);
  EXPECT_EQ(game::Hero.Y, game::World.StartY);
  EXPECT_EQ(game::Hero.Z, 24.8f);
  EXPECT_EQ(game::Hero.VY, -1.0f);
  EXPECT_EQ(game::View.CameraX, game::Hero.X + 8);
  EXPECT_EQ(game::Hero.FootOffset, 2.45f);
  ASSERT_NE(Landscape, nullptr);
  EXPECT_EQ(game::World.EndY, Landscape->GetHeight(game::World.EndX, 25.0f));
  EXPECT_EQ(game::Session.FrameTimeMs, 0.0f);

  // One billboard per listed picture at its ratio.mgi size, and the three groups.
  ASSERT_NE(game::Pictures.Meshes[1].Mesh, nullptr);
  EXPECT_EQ(game::Pictures.Meshes[1].Mesh->Name(), "obj");
  EXPECT_EQ(game::Pictures.Meshes[1].Width, 2.0f);
  EXPECT_EQ(game::Pictures.Meshes[1].Height, 3.0f);
  for (int first : {kTreePicture, kGrassPicture, kOtherPicture})
    for (int i = first; i < first + kGroupPictures; ++i) {
      ASSERT_NE(game::Pictures.Meshes[i].Mesh, nullptr) << i;
      EXPECT_EQ(game::Pictures.Meshes[i].Mesh->Name(), "test");
    }
  ASSERT_NE(PlayerMesh, nullptr);
  EXPECT_EQ(PlayerMesh->Name(), "head");
  ASSERT_NE(CursorMesh, nullptr);
  ASSERT_NE(SkyMesh, nullptr);
  ASSERT_NE(SunMesh, nullptr);
  for (const char* m : {"soldiermat", "treemat", "objmat", "landmat_bs"})
    EXPECT_NE(MatFactory->GetMaterialByName(m), 0) << m;

  const std::vector<std::string> lines =
      LinesFrom(Log(), "-------------- Laduje level :0 --------------");
  const std::string rule(40, '-');
  ASSERT_GE(lines.size(), 12u) << Log();
  EXPECT_EQ(lines[1].rfind(" mem available : ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind(" mem used : ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], rule);
  // The managers may log lines of their own in between.
  EXPECT_TRUE(
      InOrder(lines, {"ladowanie muzyki :music_level0", "fog0.5 0.25 1", "znaleziono wind:1"}))
      << Log();
  const std::vector<std::string> tail = LinesFrom(Log(), "znaleziono wind:1");
  ASSERT_EQ(tail.size(), 5u) << Log();
  EXPECT_EQ(tail[1], rule);
  EXPECT_EQ(tail[2].rfind(" mem available : ", 0), 0u);
  EXPECT_EQ(tail[3].rfind(" mem used : ", 0), 0u);
  EXPECT_EQ(tail[4], "---------- Koniec ładowania :0 --------------");
}

TEST_F(LoadTest, TurnsTheDiscBetweenSteps) {
  Install(6);
  const int64_t before = Engine->GetFrameCount();
  Load();
  // The loading picture is drawn between the steps: after the music, the object table, each
  // listed picture, the groups, the backdrop and the fog.
  EXPECT_GE(Engine->GetFrameCount() - before, 6);
}

TEST_F(LoadTest, UnloadTakesEverythingDownAndAllowsALoadAgain) {
  Install(7);
  Load();
  ASSERT_EQ(game::World.LiftCount, 1);
  game::RunToEnd(Form.UnloadLevel());
  game::RunToEnd(Form.UnloadLevelTextures(0));
  ExpectNothingLoaded();
  game::RunToEnd(Form.UnloadLevel()); // a second unload finds nothing to take down
  Load();
  EXPECT_EQ(game::World.LiftCount, 1);
  EXPECT_NE(PlayerMesh, nullptr);
}

TEST_F(LoadTest, APictureWithoutItsTextureGetsNoBillboard) {
  Install(0);
  Dir->Write(LevelRel("textures"), "obj\\a.dds\n+\nobj\\missing.dds\n");
  Dir->WritePicture("gfx/obj/a.dds", 4, 4);
  std::remove(Dir->Abs("gfx/drzewo_2.dds").c_str());
  Load();
  EXPECT_NE(game::Pictures.Meshes[1].Mesh, nullptr);
  EXPECT_EQ(game::Pictures.Meshes[2].Mesh, nullptr) << "\"+\" reserves the number only";
  EXPECT_EQ(game::Pictures.Meshes[3].Mesh, nullptr);
  EXPECT_EQ(game::Pictures.Meshes[152].Mesh, nullptr);
  EXPECT_NE(game::Pictures.Meshes[151].Mesh, nullptr);
  EXPECT_NE(Log().find("no billboard for picture 3 "), std::string::npos) << Log();
  EXPECT_NE(Log().find("no billboard for picture 152 "), std::string::npos) << Log();
}

// ---------------------------------------------------------------------------------------------
// Broken levels: each case breaks a good copy of fixture 8 (two objects, one lift).

class FaultTest;

struct Fault {
  const char* Name;
  std::function<void(FaultTest&)> Break;
  const char* Reason; // found in the log line, with the file's name
};

class FaultTest : public LevelTest, public ::testing::WithParamInterface<Fault> {
public:
  using LevelTest::Patch;
  using LevelTest::Truncate;
  using LevelTest::WriteObjects;
  void Remove(const std::string& file) { std::remove(Dir->Abs(LevelRel(file)).c_str()); }
};

std::vector<LevelObject> Lifts(int count) {
  std::vector<LevelObject> objects(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    LevelObject& o = objects[static_cast<size_t>(i)];
    o.X = 10.0f + static_cast<float>(i);
    o.Z = 24.8f;
    o.Kind = 110;
  }
  return objects;
}

TEST_P(FaultTest, TheLevelIsNotEnteredAndThePlayerGoesBackToTheMap) {
  Install(8);
  GetParam().Break(*this);
  game::Profiles.Active.Level = 0;
  Form.HandleLoadCampaignLevel();
  Form.FinishStepUnderWay();

  EXPECT_EQ(game::Session.GameState, State::WorldMap);
  const std::string log = Log();
  const size_t at = log.find("level 0 cannot be played: ");
  ASSERT_NE(at, std::string::npos) << log;
  const std::string line = log.substr(at, log.find('\n', at) - at);
  EXPECT_NE(line.find(GetParam().Reason), std::string::npos) << line;
  EXPECT_EQ(log.find("Koniec"), std::string::npos);
  ExpectNothingLoaded();

  // What was built is gone for good: the repaired level loads and plays.
  Install(8);
  game::Session.GameState = State::LoadCampaignLevel;
  Form.HandleLoadCampaignLevel();
  Form.FinishStepUnderWay();
  EXPECT_EQ(game::Session.GameState, State::Playing);
  EXPECT_EQ(game::World.LiftCount, 1);
}

const Fault kFaults[] = {
    {"MergedMissing", [](FaultTest& t) { t.Remove("merged.obj"); }, "merged.obj"},
    {"MergedShort", [](FaultTest& t) { t.Truncate("merged.obj", 2480123); }, "merged.obj"},
    {"MergedEmpty", [](FaultTest& t) { t.Truncate("merged.obj", 0); }, "merged.obj"},
    {"CollisionMissing", [](FaultTest& t) { t.Remove("collision.obj"); }, "collision.obj"},
    {"CollisionShort", [](FaultTest& t) { t.Truncate("collision.obj", 36035); }, "collision.obj"},
    {"LandMissing", [](FaultTest& t) { t.Remove("land.mgl"); }, "land.mgl"},
    {"LandNotAHeightField", [](FaultTest& t) { t.Patch("land.mgl", 0, "XXXX"); }, "land.mgl"},
    {"LandCut", [](FaultTest& t) { t.Truncate("land.mgl", 100); }, "land.mgl"},
    {"ObjectCountNegative", [](FaultTest& t) { t.Patch("merged.obj", 124, Int16(-1)); },
     "merged.obj"},
    {"ObjectCountBeyondTable", [](FaultTest& t) { t.Patch("merged.obj", 124, Int16(20001)); },
     "merged.obj"},
    {"CollisionCountNegative", [](FaultTest& t) { t.Patch("collision.obj", 36, Int16(-300)); },
     "collision.obj"},
    {"CollisionCountBeyondTable", [](FaultTest& t) { t.Patch("collision.obj", 36, Int16(1001)); },
     "collision.obj"},
    {"MoreThan100Lifts", [](FaultTest& t) { t.WriteObjects(Lifts(101)); }, "merged.obj"},
};

INSTANTIATE_TEST_SUITE_P(BrokenLevels, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.Name);
                         });

TEST_F(LoadTest, HundredLiftsAreAllowed) {
  Install(8);
  WriteObjects(Lifts(100));
  Load();
  EXPECT_EQ(game::World.LiftCount, 100);
}

TEST_F(LoadTest, AGameOverGoesBackToTheLastCheckpointAtOrBeforeTheLevel) {
  game::Systems.Sound = new SoundSystem(); // silent without a sound device
  const struct { int Level, BackTo; } cases[] = {{2, 0}, {3, 3}, {5, 3}, {6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    Install(8, c.Level);
    game::Profiles.Active.Level = c.Level;
    Form.HandleLoadCampaignLevel();
    Form.FinishStepUnderWay();
    ASSERT_EQ(game::Session.GameState, State::Playing);
    game::Profiles.Active.Lives = 0;
    game::Session.GameState = State::LifeLost;
    Form.HandleLifeLost();
    Form.FinishStepUnderWay();
    EXPECT_EQ(game::Session.GameState, State::GameOver);
    EXPECT_EQ(game::Profiles.Active.Level, c.BackTo);
    EXPECT_EQ(game::Profiles.Active.Lives, 5);
  }
  delete game::Systems.Sound;
  game::Systems.Sound = nullptr;
}

TEST_F(LoadTest, ACompletedLevelLeadsToTheMapTheHalfwayStoryOrTheEnding) {
  game::Systems.Sound = new SoundSystem(); // silent without a sound device
  constexpr int kScore = 4321, kLives = 3;
  // Past the frozen peaks (level 2) the story of the way down plays before the map; past the
  // summit (level 5) the ending plays and the profile starts over with the score kept.
  const struct {
    int Level;
    State Next;
    int LevelAfter, LevelsDoneAfter, LivesAfter;
    bool Created;
  } cases[] = {
      {0, State::WorldMap, 1, 1, kLives, true}, {2, State::MidwaySequence, 3, 3, kLives, true},
      {3, State::WorldMap, 4, 4, kLives, true}, {4, State::WorldMap, 5, 5, kLives, true},
      {5, State::EndSequence, 0, 0, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    Install(8, c.Level);
    game::Profiles.Active.Created = true;
    game::Profiles.Active.Level = c.Level;
    game::Profiles.Active.LevelsDone = c.Level;
    game::Profiles.Active.Lives = kLives;
    game::Profiles.Active.Score = kScore;
    Form.HandleLoadCampaignLevel();
    Form.FinishStepUnderWay();
    ASSERT_EQ(game::Session.GameState, State::Playing);
    game::Session.GameState = State::LevelComplete;
    Form.HandleLevelComplete();
    Form.FinishStepUnderWay();
    EXPECT_EQ(game::Session.GameState, c.Next);
    // What was saved, read back from the profile's file.
    game::Profiles.Active = ProfileRecord{};
    game::LoadProfile(game::Profiles.Index);
    EXPECT_EQ(game::Profiles.Active.Level, c.LevelAfter);
    EXPECT_EQ(game::Profiles.Active.LevelsDone, c.LevelsDoneAfter);
    EXPECT_EQ(int(game::Profiles.Active.Lives), c.LivesAfter);
    EXPECT_EQ(game::Profiles.Active.Created != 0, c.Created);
    EXPECT_EQ(game::Profiles.Active.Score, kScore);
    ExpectNothingLoaded();
  }
  delete game::Systems.Sound;
  game::Systems.Sound = nullptr;
}

TEST_F(LoadTest, ABrokenLevelAfterALostLifeGoesBackToTheMainMenu) {
  Install(8);
  game::Systems.Sound = new SoundSystem(); // silent without a sound device
  Form.HandleLoadCampaignLevel();
  Form.FinishStepUnderWay();
  ASSERT_EQ(game::Session.GameState, State::Playing);
  Truncate("collision.obj", 1000);
  game::Profiles.Active.Lives = 3;
  game::Session.GameState = State::LifeLost;
  Form.HandleLifeLost();
  Form.FinishStepUnderWay();
  EXPECT_EQ(game::Session.GameState, State::MainMenu);
  EXPECT_NE(Log().find("level 0 cannot be played: "), std::string::npos);
  ExpectNothingLoaded();
  delete game::Systems.Sound;
  game::Systems.Sound = nullptr;
}

} // namespace

} // namespace levelworldtest
