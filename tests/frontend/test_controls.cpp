// Menus without a mouse, the options screen and the full-screen chord: the keyboard and a pad
// move a focus that the pointer shares, the options are changed and saved to config.ini, keys
// are rebound, and unknown key names in config.ini fall back to the defaults.
#include "frontend_fixture.h"

#include "app/controls.h"
#include "app/engine_handles.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/settings.h"
#include "screens/menus.h"
#include "screens/options.h"
#include "screens/screen_state.h"

#include "config/config_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace frontendtest {
namespace {

class ControlsTest : public FrontEndTest {
protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    LoadPictures({"MainMenuTex", "gameLogo", "loga", "MenuBtn0", "MenuBtn1", "BtnOK0", "BtnOK1",
                  "BtnDel0", "BtnDel1", "CursorArrowTex", "TestTest"});
    game::Session.GameState = game::State::MainMenu;
    game::Session.PointerLeads = true;
    game::Screens.FocusShown = false;
    game::Profiles.Active = game::ProfileRecord{};
    game::Settings = game::GameSettings{};
    game::UseBindings(config::DefaultBindings());
  }
  void TearDown() override {
    game::UseBindings(config::DefaultBindings());
    FrontEndTest::TearDown();
  }

  // One tick as the frame loop runs it: the commands, then the screen.
  static void Tick(const std::function<void()>& screen) {
    game::ReadCommands();
    screen();
  }

  // Presses and releases each key ("key NAME") or pad button ("pad NAME") in turn, a tick
  // each, on the screen.
  void Press(const std::vector<std::string>& keys, const std::function<void()>& screen) {
    for (const std::string& key : keys) {
      const size_t space = key.find(' ');
      const std::string kind = key.substr(0, space), name = key.substr(space + 1);
      Input({{0, kind + " down " + name}, {1, kind + " up " + name}});
      Tick(screen);
      Tick(screen);
    }
  }

  std::string Config() const {
    std::string text, error;
    EXPECT_TRUE(config::ReadConfigText(game::Paths.ConfigFile, text, error)) << error;
    return text;
  }
};

TEST_F(ControlsTest, KeysOrAPadMoveTheFocusAndConfirm) {
  // A new campaign's menu: Options, Play, Credits, Quit. The first press only shows the focus,
  // on Play; two more reach Credits.
  struct Case {
    const char* Name;
    std::string Down, Confirm;
  };
  for (const Case& c : {Case{"keys", "key DOWN", "key Return"}, Case{"W/S", "key S", "key SPACE"},
                        Case{"pad", "pad down", "pad a"}}) {
    SCOPED_TRACE(c.Name);
    game::Session.GameState = game::State::MainMenu;
    game::Session.PointerLeads = true;
    game::Screens.MenuItem = game::kNoMenuItem;
    game::Screens.FocusShown = false;
    Press({c.Down}, game::MainMenu);
    EXPECT_EQ(game::Screens.MenuItem, 0);
    Press({c.Down}, game::MainMenu);
    EXPECT_EQ(game::Screens.MenuItem, 1);
    const auto lit = Drawn("texture", "MenuBtn1");
    ASSERT_EQ(lit.size(), 1u) << "the focused button is the highlighted one";
    EXPECT_NEAR(CentreY(lit[0]), 853.33f + 60.0f, 0.5f);
    Press({c.Confirm}, game::MainMenu);
    EXPECT_EQ(game::Session.GameState, game::State::Credits);
  }
}

TEST_F(ControlsTest, ThePointerAndTheKeysShareOneFocus) {
  Press({"key DOWN", "key DOWN"}, game::MainMenu);
  EXPECT_EQ(game::Screens.MenuItem, 1);
  // The pointer moves onto Quit: it leads and its item is the one highlighted.
  Input({{0, "mouse 1000 973"}});
  Tick(game::MainMenu);
  EXPECT_EQ(game::Screens.MenuItem, 2);
  // A key takes over where the pointer was, then moves on from there.
  Press({"key UP"}, game::MainMenu);
  EXPECT_EQ(game::Screens.MenuItem, 2);
  Press({"key UP"}, game::MainMenu);
  EXPECT_EQ(game::Screens.MenuItem, 1);
}

TEST_F(ControlsTest, PauseMenuBackResumesAndOptionsOpenFromIt) {
  for (const char* resume : {"key ESC", "pad start", "pad b"}) {
    SCOPED_TRACE(resume);
    game::Session.GameState = game::State::PauseMenu;
    Press({resume}, game::PauseMenu);
    EXPECT_EQ(game::Session.GameState, game::State::Playing);
  }

  game::Session.GameState = game::State::PauseMenu;
  game::Screens.FocusShown = false; // as the frame loop does on a change of state
  Press({"key DOWN", "key DOWN", "key Return"}, game::PauseMenu);
  EXPECT_EQ(game::Session.GameState, game::State::Options);
  // Back from the options goes back to the pause menu.
  Press({"key ESC"}, game::OptionsScreen);
  EXPECT_EQ(game::Session.GameState, game::State::PauseMenu);
}

TEST_F(ControlsTest, OptionsChangeTheVolumesAndSaveThemWhenLeft) {
  Dir->Write("config.ini", "[setup]\r\nres_x=1024\r\n; the player's note\r\nvol_music=1.0\r\n");
  game::Settings.VolMusic = 1.0f;
  game::Settings.VolSfx = 0.5f;
  game::OpenOptions(game::State::MainMenu);
  // Music volume: the first press shows the focus; Left lowers by a tenth, Right stops at 100 %.
  Press({"key DOWN", "key LEFT", "key LEFT", "key LEFT"}, game::OptionsScreen);
  EXPECT_FLOAT_EQ(game::Settings.VolMusic, 0.7f);
  Press({"key DOWN", "key RIGHT"}, game::OptionsScreen);
  EXPECT_FLOAT_EQ(game::Settings.VolSfx, 0.6f);
  EXPECT_EQ(Config().find("vol_music=0.7"), std::string::npos) << "saved when left, not before";

  Press({"key ESC"}, game::OptionsScreen);
  EXPECT_EQ(game::Session.GameState, game::State::MainMenu);
  const std::string saved = Config();
  for (const char* line : {"res_x=1024\r\n", "; the player's note\r\n", "vol_music=0.7\r\n",
                           "vol_sfx=0.6\r\n", "lang=pl\r\n", "[controls]", "jump=W,Up"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
}

TEST_F(ControlsTest, KeysAreReboundOnTheKeysPage) {
  game::OpenOptions(game::State::MainMenu);
  // Controls is the fifth item; its page opens with the focus on Left's first key.
  Press({"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key Return"},
        game::OptionsScreen);
  Press({"key RIGHT"}, game::OptionsScreen); // Left's second key
  Press({"key Return", "key J"}, game::OptionsScreen);
  EXPECT_EQ(game::Settings.Keys[config::Action::Left], (config::ActionKeys{"A", "J"}));
  EXPECT_TRUE(game::IsActionKey(config::Action::Left, tv::KeyFromName("J")));
  // Esc while waiting keeps the key; Backspace clears a second key.
  Press({"key Return", "key ESC"}, game::OptionsScreen);
  EXPECT_EQ(game::Settings.Keys[config::Action::Left], (config::ActionKeys{"A", "J"}));
  EXPECT_EQ(game::Session.GameState, game::State::Options);
  Press({"key Return", "key Backspace"}, game::OptionsScreen);
  EXPECT_EQ(game::Settings.Keys[config::Action::Left], (config::ActionKeys{"A", ""}));
  // A key another action holds changes places with the old one.
  Press({"key Return", "key W"}, game::OptionsScreen);
  EXPECT_EQ(game::Settings.Keys[config::Action::Left][1], "W");
  EXPECT_EQ(game::Settings.Keys[config::Action::Jump][0], "Up");

  Press({"key ESC", "key ESC"}, game::OptionsScreen);
  EXPECT_EQ(game::Session.GameState, game::State::MainMenu);
  EXPECT_NE(Config().find("left=A,W"), std::string::npos);
}

TEST_F(ControlsTest, F11AndAltEnterSwitchFullScreenAnywhereAndKeepIt) {
  Press({"key F11"}, game::MainMenu);
  EXPECT_TRUE(game::Engine->IsFullScreen());
  EXPECT_EQ(game::Settings.FullScreen, 1);
  EXPECT_NE(Config().find("full_screen=1"), std::string::npos);

  game::Session.GameState = game::State::PauseMenu;
  Input({{0, "key down 56"}, {1, "key down Return"}, {2, "key up Return"}, {3, "key up 56"}});
  for (int i = 0; i < 4; ++i)
    Tick(game::PauseMenu);
  EXPECT_FALSE(game::Engine->IsFullScreen());
  EXPECT_NE(Config().find("full_screen=0"), std::string::npos);
  EXPECT_EQ(game::Session.GameState, game::State::PauseMenu) << "the chord chooses nothing";
}

TEST(Controls, UnknownKeyNamesFallBackToTheDefaultsAndAreLogged) {
  const auto log = game::ReadControls("[controls]\nleft=J\njump=Nonsense,W\nthrow=\n");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("jump"), std::string::npos);
  EXPECT_EQ(game::Settings.Keys[config::Action::Left], (config::ActionKeys{"J", ""}));
  EXPECT_EQ(game::Settings.Keys[config::Action::Jump], (config::ActionKeys{"W", "Up"}));
  EXPECT_EQ(game::Settings.Keys[config::Action::Throw], (config::ActionKeys{"Space", ""}));
  game::UseBindings(config::DefaultBindings());
}

} // namespace
} // namespace frontendtest
