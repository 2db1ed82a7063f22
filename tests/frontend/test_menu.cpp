// The main and pause menus on a 1280 × 1024 surface: the layout, the click latch, the new-game
// confirmation and the pause menu acting on a held button.
#include "app/session.h"
#include "app/view.h"
#include "frontend_fixture.h"
#include "screens/screen_state.h"

#include "app/engine_handles.h"
#include "app/profiles.h"
#include "screens/fonts.h"
#include "screens/menus.h"

#include <gtest/gtest.h>

namespace frontendtest {
namespace {

class MenuTest : public FrontEndTest {
protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    LoadPictures({"MainMenuTex", "gameLogo", "loga", "MenuBtn0", "MenuBtn1", "BtnOK0", "BtnOK1",
                  "BtnDel0", "BtnDel1", "CursorArrowTex", "TestTest"});
    game::Session.GameState = game::State::MainMenu;
    game::Profiles.Active = game::ProfileRecord{};
    game::Profiles.Active.Lives = 5;
  }

  // The menu buttons of the last frame, either picture, in drawing order.
  static std::vector<tv::TraceEntry> Buttons(const std::string& name) {
    std::vector<tv::TraceEntry> out;
    for (const auto& e : Drawn("texture"))
      if (e.Texture == name + "0" || e.Texture == name + "1") out.push_back(e);
    return out;
  }
};

TEST_F(MenuTest, MainMenuButtonsAndConfirmationBoxGeometry) {
  game::MainMenu();
  auto buttons = Buttons("MenuBtn");
  ASSERT_EQ(buttons.size(), 4u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    // Centred on (1000, 853.33 + 60 (i - 1)), rounded to whole pixels: Options above Play.
    EXPECT_FLOAT_EQ(buttons[i].X, 744.0f);
    EXPECT_FLOAT_EQ(buttons[i].W, 512.0f);
    EXPECT_FLOAT_EQ(buttons[i].H, 56.0f);
    EXPECT_NEAR(CentreY(buttons[i]), 853.33f + 60.0f * (static_cast<float>(i) - 1), 0.5f);
  }

  // A campaign in progress: five rows, Play above New game and Options above Play; the rows
  // below keep their places.
  game::Profiles.Active.Level = 1;
  game::MainMenu();
  buttons = Buttons("MenuBtn");
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_NEAR(CentreY(buttons[0]), 853.33f - 120.0f, 0.5f);
  EXPECT_NEAR(CentreY(buttons[4]), 853.33f + 120.0f, 0.5f);

  game::Screens.NewGameConfirm = true;
  game::MainMenu();
  const auto boxes = Drawn("box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FLOAT_EQ(boxes[0].X, 458.0f);
  EXPECT_FLOAT_EQ(boxes[0].Y, 384.0f);
  EXPECT_FLOAT_EQ(boxes[0].X + boxes[0].W, 822.0f);
  EXPECT_FLOAT_EQ(boxes[0].Y + boxes[0].H, 640.0f);
  EXPECT_NEAR(Alpha(boxes[0].Colour), 0.8f, 0.01f);
  EXPECT_TRUE(Buttons("MenuBtn").empty());
  const auto ok = Buttons("BtnOK");
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_FLOAT_EQ(CentreX(ok[0]), 720.0f);
  EXPECT_FLOAT_EQ(ok[0].W, 64.0f);
}

TEST_F(MenuTest, VersionLabelEndsAtItsPlaceOnScreen) {
  // Glyphs: 'v' 12 wide advancing 11, '.' 6 / 5, '0' 14 / 13, '1' 10 / 13.
  Dir->Write("font1.xml", R"(<atlas texture-width="64" texture-height="32" line-height="26">
  <glyph code="118" x="0" y="0" w="12" h="26" advance="11"/>
  <glyph code="46" x="12" y="0" w="6" h="26" advance="5"/>
  <glyph code="48" x="18" y="0" w="14" h="26" advance="13"/>
  <glyph code="49" x="32" y="0" w="10" h="26" advance="13"/>
</atlas>)");
  LoadPictures({"font1"});
  tv::TVBitmapParts font;
  ASSERT_TRUE(font.LoadXML(Dir->Abs("font1.xml")));
  font.SetTexture(game::Globals->GetTextureByName("font1"));
  game::Fonts.Font1 = &font;
  const struct { int W, H; } screens[] = {{1280, 1024}, {800, 600}};
  for (const auto& s : screens) {
    SCOPED_TRACE(s.W);
    game::View.Width = s.W, game::View.Height = s.H;
    game::View.RefScaleX = 1280.0f / s.W, game::View.RefScaleY = 1024.0f / s.H;
    game::MainMenu();
    const auto labels = Drawn("atlas", "font1");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].Text, "v.1.0.0");
    // "v.1.0.0" at scale 0.6 / View.RefScaleX with a pixel between glyphs: six advances
    // (11 + 5 + 13 + 5 + 13 + 5) and six pixels, then the last '0', 14 wide.
    const float scale = 0.6f / game::View.RefScaleX;
    const float width = 52 * scale + 6 + 14 * scale;
    EXPECT_NEAR(labels[0].X + width, s.W / 1.04f, 1e-3f);
    EXPECT_FLOAT_EQ(labels[0].W, scale);
  }
  game::Fonts.Font1 = nullptr;
}

TEST_F(MenuTest, PointerOnNoButtonLeavesNoItem) {
  Input({{0, "mouse 100 100"}});
  game::MainMenu();
  EXPECT_EQ(game::Screens.MenuItem, game::kNoMenuItem);
  Input({{0, "mouse 1000 913"}});
  game::MainMenu();
  EXPECT_EQ(game::Screens.MenuItem, 1);
  // The hovered button shows its highlighted picture, the others their normal one.
  EXPECT_EQ(Drawn("texture", "MenuBtn1").size(), 1u);
  EXPECT_EQ(Drawn("texture", "MenuBtn0").size(), 3u);
}

TEST_F(MenuTest, HeldButtonActivatesNothingUntilReleasedAndPressedAgain) {
  // The press was taken by the previous screen and is still held while the pointer moves on.
  game::Session.ClickLatch = true;
  Input({{0, "mouse 1000 913"}, {0, "button1 down"}});
  for (int frame = 0; frame < 3; ++frame)
    game::MainMenu();
  EXPECT_EQ(game::Session.GameState, game::State::MainMenu);
  Input({{0, "button1 up"}});
  game::MainMenu();
  EXPECT_FALSE(game::Session.ClickLatch);
  EXPECT_EQ(game::Session.GameState, game::State::MainMenu);
  Input({{0, "button1 down"}});
  game::MainMenu();
  EXPECT_EQ(game::Session.GameState, game::State::Credits);
  EXPECT_TRUE(game::Session.ClickLatch);
}

TEST_F(MenuTest, ConfirmedNewGameDeletesTheProfileFile) {
  game::Profiles.Active.Level = 2;
  game::Profiles.Active.Score = 900;
  ASSERT_TRUE(game::SaveProfile(0));
  const std::string file = "profiles/profile0/profile.mgf";
  ASSERT_TRUE(Dir->Exists(file));

  // "New game" (row 0) over a campaign in progress asks first.
  Input({{0, "mouse 1000 853"}, {0, "button1 down"}, {1, "button1 up"}});
  game::MainMenu();
  EXPECT_TRUE(game::Screens.NewGameConfirm);
  game::MainMenu();
  EXPECT_TRUE(Dir->Exists(file));

  // The confirm button: W/2 + W div 16, H/2.
  Input({{0, "mouse 720 512"}, {0, "button1 down"}, {1, "button1 up"}});
  game::MainMenu();
  EXPECT_FALSE(game::Screens.NewGameConfirm);
  EXPECT_FALSE(Dir->Exists(file));
  EXPECT_EQ(game::Profiles.Active.Level, 0);
  EXPECT_EQ(game::Profiles.Active.Score, 0);
  EXPECT_EQ(game::Profiles.Active.Lives, 5);
  game::MainMenu();
  EXPECT_EQ(Buttons("MenuBtn").size(), 4u);
  EXPECT_EQ(game::Session.GameState, game::State::MainMenu);
}

TEST_F(MenuTest, CancelKeepsTheCampaign) {
  game::Profiles.Active.Level = 2;
  game::Screens.NewGameConfirm = true;
  Input({{0, "mouse 560 512"}, {0, "button1 down"}, {1, "button1 up"}});
  game::MainMenu();
  EXPECT_FALSE(game::Screens.NewGameConfirm);
  EXPECT_EQ(game::Profiles.Active.Level, 2);
}

TEST_F(MenuTest, MainMenuChoicesLeadToTheirStates) {
  struct Case {
    int Level;
    int MouseY;
    game::State Expected;
  };
  const Case cases[] = {
      {0, 853, game::State::IntroSequence}, // new game without progress: the story first
      {1, 793, game::State::WorldMap},      // continue
      {0, 913, game::State::Credits},
      {0, 973, game::State::Quit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Expected));
    game::Session.GameState = game::State::MainMenu;
    game::Profiles.Active.Level = c.Level;
    game::Session.ClickLatch = false;
    Input({{0, "mouse 1000 " + std::to_string(c.MouseY)}, {0, "button1 down"}, {1, "button1 up"}});
    const double before = game::Engine->GetTickMs();
    game::MainMenu();
    EXPECT_EQ(game::Session.GameState, c.Expected);
    // The choice waits 400 ms before the next screen.
    EXPECT_GE(game::Engine->GetTickMs() - before, 400.0);
    game::MainMenu();
  }
}

TEST_F(MenuTest, PauseMenuActsOnAHeldButton) {
  game::Session.GameState = game::State::PauseMenu;
  game::Session.ClickLatch = true; // held since the last screen: the pause menu does not care
  Input({{0, "mouse 640 512"}, {0, "button1 down"}});
  game::PauseMenu();
  EXPECT_EQ(game::Session.GameState, game::State::Playing);
  EXPECT_TRUE(game::Session.ClickLatch);

  const auto buttons = Buttons("MenuBtn");
  ASSERT_EQ(buttons.size(), 4u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_FLOAT_EQ(CentreX(buttons[i]), 640.0f);
    EXPECT_FLOAT_EQ(CentreY(buttons[i]), 512.0f + 60.0f * i);
  }
  const auto backdrop = Drawn("texture", "TestTest");
  ASSERT_EQ(backdrop.size(), 1u);
  EXPECT_FLOAT_EQ(backdrop[0].W, 1280.0f);

  struct Case {
    int MouseY;
    game::State Expected;
  };
  for (const Case& c : {Case{572, game::State::Options}, Case{632, game::State::LifeLost},
                        Case{692, game::State::LeaveLevel}}) {
    game::Session.GameState = game::State::PauseMenu;
    Input({{0, "mouse 640 " + std::to_string(c.MouseY)}});
    game::PauseMenu();
    EXPECT_EQ(game::Session.GameState, c.Expected);
  }
}

} // namespace
} // namespace frontendtest
