// The level-test fixture: compiled fixture levels copied into a scratch game directory, their
// pictures drawn, and the level code of the main window run on the headless engine.
#include "level_fixture.h"

#include "actors/animation.h"
#include "actors/hero.h"
#include "app/engine_handles.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"
#include "world/level_textures.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace game;

namespace levelworldtest {

namespace {

// Gives each test a game directory it may damage and a game in a known state. The usual path is
// Install, then optional changes to the copied files, then Load, which runs the loading steps to
// their end; alternatively ClearTables, AddObject and AddBox fill the in-memory tables with no
// level at all. DrawPass then turns one scenery pass into a list of meshes. Slots count from 1
// throughout, and slot 1 also carries the number of entries.
constexpr uint32_t kPictureColour = 0xFF60A040;
const char* const kGroupFiles[] = {"drzewo_", "trawa_", "other_"};

} // namespace

void LevelTest::SetUp() {
  EngineTest::SetUp();
  game::Profiles.Active = ProfileRecord{};
  game::Profiles.Active.Lives = 5;
  game::Profiles.Active.Level = 0;
  InitPlayerAnimations();
  game::Settings.GfxDetail = 3;
  game::View.DetailLevel = 4;
  game::View.WideScreen = false;
  game::Session.FrameTimeMs = 16.0f;
  game::Session.GameState = State::LoadCampaignLevel;
}

void LevelTest::TearDown() {
  if (levelUp_) {
    // The level is taken down before the base class's TearDown, the reverse of the order in SetUp.
    game::RunToEnd(Form.UnloadLevel());
    game::RunToEnd(Form.UnloadLevelTextures(game::World.LoadedLevel));
  }
  EngineTest::TearDown();
}

std::string LevelTest::LevelRel(const std::string& file, int n) {
  return "lvl/level" + std::to_string(n) + "/" + file;
}

void LevelTest::Install(int fixture, int as) {
  const fs::path from =
      fs::path(LEVELWORLD_FIXTURE_DATA) / "lvl" / ("level" + std::to_string(fixture));
  ASSERT_TRUE(fs::is_directory(from)) << from << " is missing: run the fixture build first";
  const fs::path to = Dir->Abs("lvl/level" + std::to_string(as));
  // Starting from an empty directory lets a second Install repair a level: files a test cut or
  // removed come back, and files it added go.
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    fs::copy_file(entry.path(), to / entry.path().filename());

  std::ifstream list(to / "textures");
  std::string line, first;
  while (std::getline(list, line)) {
    // getline splits at the newline only, so a list with CRLF endings would leave a carriage
    // return on the picture's name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line == "+") continue;
    if (first.empty()) first = line;
    Dir->WritePicture("gfx/" + line, 8, 8, kPictureColour);
  }
  for (const char* group : kGroupFiles)
    for (int j = 1; j <= 3; ++j)
      Dir->WritePicture("gfx/" + std::string(group) + std::to_string(j) + ".dds", 8, 8,
                        kPictureColour);
  // A list that starts with obj\lift_wood.dds gives the section [obj\lift_wood.dds]; later
  // pictures get no section.
  if (!first.empty()) Dir->Write("gfx/ratio.mgi", "[" + first + "]\nx=2\ny=3\n");
}

void LevelTest::Load(int n) {
  // Set before the loading starts, so that TearDown also unloads a level whose loading stopped
  // half way.
  levelUp_ = true;
  game::RunToEnd(Form.LoadLevelTextures(n));
  game::RunToEnd(Form.LoadLevel(n));
}

void LevelTest::Patch(const std::string& file, size_t offset, const std::string& bytes, int n) {
  // Opening for both reading and writing keeps the other bytes, where writing alone would empty
  // the file, and it fails if the file does not exist.
  std::fstream f(Dir->Abs(LevelRel(file, n)), std::ios::binary | std::ios::in | std::ios::out);
  ASSERT_TRUE(f) << file;
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LevelTest::Truncate(const std::string& file, size_t bytes, int n) {
  fs::resize_file(Dir->Abs(LevelRel(file, n)), bytes);
}

void LevelTest::WriteObjects(const std::vector<LevelObject>& objects, int n) {
  std::vector<LevelObject> table(kObjectSlots);
  // Shifted by one: objects[0] goes to slot 1 and slot 0 stays zeroed.
  for (size_t i = 0; i < objects.size() && i + 1 < table.size(); ++i)
    table[i + 1] = objects[i];
  // Has to follow the loop, because copying objects[0] into slot 1 overwrites its Count.
  table[1].Count = static_cast<int16_t>(objects.size());
  Dir->Write(LevelRel("merged.obj", n), std::string(reinterpret_cast<const char*>(table.data()),
                                                    table.size() * sizeof(LevelObject)));
}

void LevelTest::ClearTables() {
  std::memset(game::World.Objects, 0, sizeof game::World.Objects);
  std::memset(game::World.Boxes, 0, sizeof game::World.Boxes);
  game::World.ObjectCount = game::World.BoxCount = game::World.LiftCount = 0;
}

LevelObject& LevelTest::AddObject(float x, float y, float z, int meshNo, const char* name,
                                  int kind) {
  // The count is raised first, so after ClearTables the first object takes slot 1.
  LevelObject& o = game::World.Objects[++game::World.ObjectCount];
  o = LevelObject{};
  o.X = x, o.Y = y, o.Z = z;
  o.Scale = 1;
  o.MeshNo = static_cast<uint8_t>(meshNo);
  std::strncpy(o.Name, name, sizeof o.Name);
  o.Colour = 0xFFFFFFFF;
  o.SwayPhase = 1;
  o.SwayDir = 1;
  o.Kind = kind;
  // Written after the reset above, which for the first object clears the very slot that holds the
  // count.
  game::World.Objects[1].Count = static_cast<int16_t>(game::World.ObjectCount);
  return o;
}

CollisionBox& LevelTest::AddBox(float x, float y, float height, float left, float right,
                                float topTrim) {
  CollisionBox& b = game::World.Boxes[++game::World.BoxCount];
  b = CollisionBox{};
  b.X = x, b.Y = y, b.Height = height;
  b.LeftExtent = left, b.RightExtent = right, b.TopTrim = topTrim;
  game::World.Boxes[1].Count = static_cast<int16_t>(game::World.BoxCount);
  return b;
}

std::vector<tv::TraceEntry> LevelTest::Meshes(const std::vector<tv::TraceEntry>& trace) {
  std::vector<tv::TraceEntry> out;
  for (const tv::TraceEntry& e : trace)
    if (e.What == "mesh") out.push_back(e);
  return out;
}

std::vector<tv::TraceEntry> LevelTest::DrawPass() {
  Form.StepScenery();
  return Meshes(Frame([&] { Form.DrawScenery(); }));
}

} // namespace levelworldtest
