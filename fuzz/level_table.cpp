// One file of a level directory (FUZZ_LEVEL_FILE: merged.obj, collision.obj, cpu.mgi, goodies.mgi
// or popup.mgi) made from the fuzzer's bytes, the rest compiled from a small level source; the
// level is loaded on the headless engine as the loading state does, played through the object
// pass, lifts and collision for a few frames at several places, and unloaded. A broken file may
// only end in a LevelError.
#include "actors/hero.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/paths.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"
#include "fuzz_input.h"
#include "levels/compiler.h"
#include "world/level.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024; // pixels
constexpr float kFrameMs = 16.0f;
constexpr float kHeroPlaces[] = {-50.0f, 0.0f, 10.0f, 60.0f, 120.0f, 190.0f, 5000.0f};
constexpr int kFramesPerPlace = 3;

// The file the fuzzer's bytes make. A fixed table (FUZZ_LEVEL_OVERLAY) must hold all its slots or
// the level is refused at once, so the bytes are laid over the head of the compiled table: the
// count and the first records. A text table is the bytes alone.
std::string Compiled; // FUZZ_LEVEL_FILE as compiled

std::string LevelFileBytes(const uint8_t* data, size_t size) {
#ifdef FUZZ_LEVEL_OVERLAY
  std::string bytes = Compiled;
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  return bytes;
#else
  return std::string(reinterpret_cast<const char*>(data), size);
#endif
}

// Level 0 with every file the compiler makes from FUZZ_LEVEL_SOURCE.
void InstallLevel(const std::filesystem::path& game) {
  std::ifstream in(FUZZ_LEVEL_SOURCE, std::ios::binary);
  std::ostringstream source;
  source << in.rdbuf();
  const databuild::level::CompiledLevel level =
      databuild::level::CompileLevel(source.str(), FUZZ_LEVEL_SOURCE);
  const auto dir = game / "lvl" / "level0";
  const std::pair<const char*, const std::string*> files[] = {
      {"info.mgi", &level.InfoMgi},       {"textures", &level.Textures},
      {"merged.obj", &level.MergedObj},   {"collision.obj", &level.CollisionObj},
      {"land.mgl", &level.LandMgl},       {"cpu.mgi", &level.CpuMgi},
      {"goodies.mgi", &level.GoodiesMgi}, {"popup.mgi", &level.PopupMgi}};
  for (const auto& [name, bytes] : files) {
    fuzz::WriteFile(dir / name, reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (std::string_view(name) == FUZZ_LEVEL_FILE) Compiled = *bytes;
  }
}

game::GameApp& Start() {
  static game::GameApp form;
  const auto dir = fuzz::ScratchDir() / "game";
  game::UseFileLayout(tv::PortableLayout(dir.string() + "/"));
  InstallLevel(dir);
  game::Engine = new tv::TVEngine(tv::BackendKind::Headless);
  game::Engine->SetBaseDirectory(dir.string() + "/");
  game::Engine->SetFixedFrameMs(kFrameMs);
  game::InputEngine = new tv::TVInputEngine();
  game::Globals = new tv::TVGlobals();
  game::Scene = new tv::TVScene();
  game::TexFactory = new tv::TVTextureFactory();
  game::TexFactory2 = new tv::TVTextureFactory();
  game::Screen2D = new tv::TVScreen2DImmediate();
  game::Screen2DText = new tv::TVScreen2DText();
  game::MatFactory = new tv::TVMaterialFactory();
  fuzz::Require(game::Engine->InitWindowed(kScreenWidth, kScreenHeight));
  game::View.Width = kScreenWidth;
  game::View.Height = kScreenHeight;
  game::View.RefScaleX = game::View.RefScaleY = 1.0f;
  game::View.DetailLevel = 4;
  game::Settings.GfxDetail = 3;
  game::Settings.Language = "pl";
  game::Session.FrameTimeMs = kFrameMs;
  return form;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static game::GameApp& form = Start();
  const auto file = fuzz::ScratchDir() / "game" / "lvl" / "level0" / FUZZ_LEVEL_FILE;
  const std::string bytes = LevelFileBytes(data, size);
  fuzz::WriteFile(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  try {
    game::RunToEnd(form.LoadLevelTextures(0));
    game::RunToEnd(form.LoadLevel(0));
    for (float x : kHeroPlaces) {
      game::Hero.X = game::Hero.PrevX = x;
      for (int frame = 0; frame < kFramesPerPlace; ++frame) {
        form.MoveLifts();
        game::Engine->BeginFrame(0);
        form.CollideHero();
        form.StepScenery();
        form.DrawScenery();
        game::Engine->EndFrame();
      }
    }
  } catch (const game::LevelError&) {
  }
  game::RunToEnd(form.UnloadLevel());
  game::RunToEnd(form.UnloadLevelTextures(0));
  return 0;
}
