// Level loading and the object pass on the headless engine: the load time (level textures and
// level) of campaign level 0 and of a stress level with full tables (20 000 objects, 1 000
// boxes, 100 lifts), and the CPU cost of one object pass and one lift step over the stress
// level. Reads the built game data (build/bin); the stress level is written here, into a
// scratch game directory beside level 0.
#include "actors/animation.h"
#include "actors/hero.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"
#include "world/level_textures.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace game;

namespace {

constexpr int kStressLevel = 1;
constexpr int kStressObjects = kObjectSlots - 1;
constexpr int kStressBoxes = kCollisionSlots - 1;
constexpr int kStressLifts = kMaxLifts;
constexpr float kLevelWidth = 1024.0f;

// The stress level's objects: nearest first, spread along the level and from z 6 to 110, on
// the level's pictures and the three groups, named as the pass tests them; every 200th a lift
// standing on a box at its x.
void WriteStressTables(const fs::path& dir, int pictures) {
  std::vector<LevelObject> objects(kObjectSlots);
  std::vector<CollisionBox> boxes(kCollisionSlots);
  static const char* const kNames[] = {"grass", "tree", "drzewo_1", "bush", "rock"};
  int lifts = 0;
  for (int i = 1; i <= kStressObjects; ++i) {
    LevelObject& o = objects[static_cast<size_t>(i)];
    const float f = static_cast<float>(i) / kStressObjects;
    o.X = static_cast<float>((i * 7919) % 1024);
    o.Y = 1;
    o.Z = 6.5f + f * 103.5f;
    o.Scale = 1 + static_cast<float>(i % 5);
    o.MeshNo = static_cast<uint8_t>(i % 4 == 0 ? kTreePicture + i % 3 : 1 + i % pictures);
    std::strncpy(o.Name, kNames[i % 5], sizeof o.Name);
    o.Colour = 0xFFFFFFFF;
    o.MinDetail = static_cast<uint8_t>(i % 3);
    o.Kind = i % 50 == 0 ? 1 : 0;
    if (i % 200 == 0 && lifts < kStressLifts) {
      o.Kind = 110 + lifts % 50;
      CollisionBox& b = boxes[static_cast<size_t>(++lifts)];
      b.X = o.X + 0.001f * static_cast<float>(lifts); // one box per lift, found by its x
      o.X = b.X;
      b.Y = 1, b.Height = 1, b.LeftExtent = b.RightExtent = 2, b.TopTrim = 0.5f;
    }
  }
  for (int k = lifts + 1; k <= kStressBoxes; ++k) {
    CollisionBox& b = boxes[static_cast<size_t>(k)];
    b.X = kLevelWidth * static_cast<float>(k) / kStressBoxes;
    b.Y = 0, b.Height = 2, b.LeftExtent = b.RightExtent = 1, b.TopTrim = 0;
  }
  objects[1].Count = kStressObjects;
  boxes[1].Count = kStressBoxes;
  std::ofstream(dir / "merged.obj", std::ios::binary)
      .write(reinterpret_cast<const char*>(objects.data()),
             static_cast<std::streamsize>(objects.size() * sizeof(LevelObject)));
  std::ofstream(dir / "collision.obj", std::ios::binary)
      .write(reinterpret_cast<const char*>(boxes.data()),
             static_cast<std::streamsize>(boxes.size() * sizeof(CollisionBox)));
}

// A game directory: the built data linked in, level 0 as built and the stress level as level 1
// (level 0's files with the stress tables).
struct GameData {
  fs::path Dir;
  GameData() {
    const fs::path data = LEVELWORLD_GAME_DATA;
    Dir = fs::temp_directory_path() / ("bw-levelworld-bench-" + std::to_string(getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "lvl");
    for (const auto& entry : fs::directory_iterator(data)) {
      const std::string leaf = entry.path().filename().string();
      if (leaf == "lvl" || leaf == "debug.log") continue;
      fs::create_symlink(entry.path(), Dir / leaf);
    }
    fs::create_directory_symlink(data / "lvl" / "level0", Dir / "lvl" / "level0");
    const fs::path stress = Dir / "lvl" / ("level" + std::to_string(kStressLevel));
    fs::create_directories(stress);
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(data / "lvl" / "level0")) {
      const std::string leaf = entry.path().filename().string();
      if (leaf == "merged.obj" || leaf == "collision.obj") continue;
      fs::create_symlink(entry.path(), stress / leaf);
    }
    std::ifstream list(data / "lvl" / "level0" / "textures");
    for (std::string line; std::getline(list, line);)
      ++pictures;
    WriteStressTables(stress, pictures > 0 ? pictures : 1);
  }
  ~GameData() { fs::remove_all(Dir); }
};

struct HeadlessGame {
  GameData Data;
  GameApp Form;
  HeadlessGame() {
    game::Paths.DataDir = Data.Dir.string() + "/";
    Engine = new tv::TVEngine(tv::BackendKind::Headless);
    Engine->SetBaseDirectory(game::Paths.DataDir);
    Engine->SetFixedFrameMs(16.0f);
    Engine->InitWindowed(1280, 1024);
    InputEngine = new tv::TVInputEngine();
    Globals = new tv::TVGlobals();
    Scene = new tv::TVScene();
    TexFactory = new tv::TVTextureFactory();
    TexFactory2 = new tv::TVTextureFactory();
    Screen2D = new tv::TVScreen2DImmediate();
    MatFactory = new tv::TVMaterialFactory();
    game::View.Width = 1280, game::View.Height = 1024;
    game::View.RefScaleX = game::View.RefScaleY = 1;
    game::Settings.GfxDetail = 3;
    game::View.DetailLevel = 4;
    Randomize(1);
    game::Profiles.Active.Lives = 5;
    InitPlayerAnimations();
    Form.LoadBaseTextures();
  }
  ~HeadlessGame() {
    delete MatFactory;
    delete Screen2D;
    delete TexFactory2;
    delete TexFactory;
    delete Scene;
    delete Globals;
    delete InputEngine;
    delete Engine;
  }
  void Load(int n) {
    game::RunToEnd(Form.LoadLevelTextures(n));
    game::RunToEnd(Form.LoadLevel(n));
  }
  void Unload(int n) {
    game::RunToEnd(Form.UnloadLevel());
    game::RunToEnd(Form.UnloadLevelTextures(n));
  }
};

HeadlessGame& Game() {
  static HeadlessGame game;
  return game;
}

// Level textures and level, as the loading state does.
void BM_LoadLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  HeadlessGame& g = Game();
  int objects = 0, boxes = 0;
  for (auto _ : state) {
    g.Load(level);
    state.PauseTiming();
    objects = game::World.ObjectCount, boxes = game::World.BoxCount;
    g.Unload(level);
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["boxes"] = boxes;
}
BENCHMARK(BM_LoadLevel)->ArgName("level")->Arg(0)->Arg(kStressLevel)->Unit(benchmark::kMillisecond);

// The level alone, its textures kept: the reload after a lost life.
void BM_ReloadLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  HeadlessGame& g = Game();
  game::RunToEnd(g.Form.LoadLevelTextures(level));
  for (auto _ : state) {
    game::RunToEnd(g.Form.LoadLevel(level));
    state.PauseTiming();
    game::RunToEnd(g.Form.UnloadLevel());
    state.ResumeTiming();
  }
  game::RunToEnd(g.Form.UnloadLevelTextures(level));
}
BENCHMARK(BM_ReloadLevel)
    ->ArgName("level")
    ->Arg(0)
    ->Arg(kStressLevel)
    ->Unit(benchmark::kMillisecond);

// One frame's object pass (its step and its drawing) over the stress level with the camera
// mid-level; an empty frame is measured beside it for the engine's own frame bookkeeping.
void BM_ObjectPass(benchmark::State& state) {
  HeadlessGame& g = Game();
  g.Load(kStressLevel);
  game::View.CameraX = game::Hero.X = kLevelWidth / 2;
  game::Session.FrameTimeMs = 16;
  const bool pass = state.range(0) != 0;
  for (auto _ : state) {
    Engine->BeginFrame(0);
    if (pass) {
      g.Form.StepScenery();
      g.Form.DrawScenery();
    }
    Engine->EndFrame();
  }
  state.counters["drawn"] = game::World.DrawnObjectCount;
  g.Unload(kStressLevel);
}
BENCHMARK(BM_ObjectPass)->ArgName("pass")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LiftStep(benchmark::State& state) {
  HeadlessGame& g = Game();
  g.Load(kStressLevel);
  for (auto _ : state)
    g.Form.MoveLifts();
  state.counters["lifts"] = game::World.LiftCount;
  g.Unload(kStressLevel);
}
BENCHMARK(BM_LiftStep)->Unit(benchmark::kMicrosecond);

} // namespace
