// The front-end fixture: pictures by name, a silent sound system, the splash player and
// scripted input on top of the headless engine fixture.
#include "frontend_fixture.h"

#include "app/engine_handles.h"
#include "app/session.h"
#include "app/systems.h"
#include "audio/sound_system.h"
#include "screens/menus.h"
#include "screens/screen_state.h"
#include "screens/splash.h"

#include <cctype>
#include <sstream>

namespace frontendtest {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// above 127 can be.
std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

// The base class goes first here and last in TearDown, so the engine fixture surrounds the objects
// made here. The screen and session flags are globals that outlive a test, so they are reset each
// time.
void FrontEndTest::SetUp() {
  unitstest::EngineTest::SetUp();
  game::Systems.Sound = new game::SoundSystem();
  game::Systems.Splash = new game::SplashScreen();
  game::Screens.SkipLatch = false;
  game::Session.ClickLatch = false;
  game::Screens.MenuItem = game::kNoMenuItem;
  game::Screens.MenuItemPrev = game::kNoMenuItem;
  game::Screens.NewGameConfirm = false;
  game::Session.FrameTimeMs = 16.0f;
}

void FrontEndTest::TearDown() {
  delete game::Systems.Splash;
  // Cleared so that no pointer to a deleted object is left between tests.
  game::Systems.Splash = nullptr;
  delete game::Systems.Sound;
  game::Systems.Sound = nullptr;
  unitstest::EngineTest::TearDown();
}

// Turns offsets into absolute frame numbers: at frame count 10, {2, "button1 down"} becomes the
// line "12 button1 down".
void FrontEndTest::Input(const std::vector<std::pair<int, std::string>>& events) {
  const int64_t next = game::Engine->GetFrameCount();
  std::ostringstream script;
  for (const auto& [offset, words] : events)
    script << next + offset << ' ' << words << '\n';
  // The counter gives each call within a test its own file.
  const std::string name = "input" + std::to_string(scripts_++) + ".txt";
  Dir->Write(name, script.str());
  ASSERT_TRUE(game::Engine->LoadInputScript(Dir->Abs(name)));
  // Events of the next frame reach the input state now, before a screen reads the mouse.
  game::Engine->PumpEvents();
}

void FrontEndTest::LoadPictures(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string rel = "pictures/" + name + ".dds";
    Dir->WritePicture(rel, 8, 8, 0xFFFFFFFF);
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_GT(game::TexFactory->LoadTexture(Dir->Abs(rel), name, -1, -1, tv::kKeyAlpha), 0) << name;
  }
}

// Returns copies in trace order; an empty texture name matches every texture.
std::vector<tv::TraceEntry> FrontEndTest::Drawn(const std::string& what,
                                                const std::string& texture) {
  std::vector<tv::TraceEntry> out;
  for (const tv::TraceEntry& e : game::Engine->LastFrameTrace()) {
    if (e.What != what) continue;
    if (!texture.empty() && Lower(e.Texture) != Lower(texture)) continue;
    out.push_back(e);
  }
  return out;
}

} // namespace frontendtest
