// The splash player (alpha over time, size, skipping, a missing file, a zero fade-out), the
// intro logos' skip, the story sequences (the intro and the halfway story) showing a frame a
// tick and ending on the map, and a sequence given up when the program quits.
#include "app/session.h"
#include "app/systems.h"
#include "frontend_fixture.h"
#include "screens/screen_state.h"

#include "app/engine_handles.h"
#include "app/game_app.h"
#include "screens/splash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace frontendtest {
namespace {

class SplashTest : public FrontEndTest {
protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Dir->WritePicture("gfx/splash/pic.jpg", 16, 16, 0xFF3366AA);
    LoadPictures({"MGLogo", "PlayLogo", "gameLogo"});
  }

  void WriteSplash(const std::string& name, const std::string& keys) {
    Dir->Write("splash/" + name, "[splash]\r\ntex=gfx\\splash\\pic.jpg\r\n" + keys);
  }

  // Alpha of the splash picture in the last frame; -1 when it was not drawn.
  static float PictureAlpha() {
    const auto pic = Drawn("texture", "splashtex");
    return pic.empty() ? -1.0f : Alpha(pic[0].Colour);
  }
};

TEST_F(SplashTest, AlphaFadesInHoldsAndFadesOut) {
  game::Engine->SetFixedFrameMs(100.0f);
  Frame([] {}); // the clock's 0 means "not started" to the player: start-up has drawn a frame
  WriteSplash("a.mgs", "fadeintime=1\r\nshowtime=2\r\nfadeouttime=1\r\n");
  game::Systems.Splash->TickPrev = 0; // the first splash of the run
  game::Systems.Splash->Load("splash/a.mgs");
  int endedAt = -1;
  for (int step = 0; step < 60 && endedAt < 0; ++step) {
    SCOPED_TRACE(step);
    if (game::Systems.Splash->Step()) {
      endedAt = step;
      break;
    }
    const float t = 0.1f * step, alpha = PictureAlpha();
    if (std::fabs(t - 1) < 0.01f || std::fabs(t - 3) < 0.01f) continue; // the band edges
    if (t < 1)
      EXPECT_NEAR(alpha, t, 1.0f / 255 + 1e-3);
    else if (t < 3)
      EXPECT_NEAR(alpha, 1.0f, 1e-6);
    else
      EXPECT_NEAR(alpha, 1 - (t - 3), 1.0f / 255 + 1e-3);
  }
  // The first step after 4 s ends it (4.0 itself may land on either side in floats).
  EXPECT_GE(endedAt, 40);
  EXPECT_LE(endedAt, 41);
  EXPECT_EQ(game::Systems.Splash->TexId, -1);
  EXPECT_FALSE(game::Systems.Splash->Loaded);
}

TEST_F(SplashTest, SizeXSetsASquareOtherwiseTheWholeScreen) {
  WriteSplash("small.mgs", "size_x=512\r\nsize_y=100\r\n");
  WriteSplash("full.mgs", "size_x=0\r\n");
  struct Case {
    const char* File;
    float X, Y, W, H;
  };
  for (const Case& c :
       {Case{"splash/small.mgs", 384, 256, 512, 512}, Case{"splash/full.mgs", 0, 0, 1280, 1024}}) {
    SCOPED_TRACE(c.File);
    game::Systems.Splash->Load(c.File);
    game::Systems.Splash->Step();
    game::Systems.Splash->Step();
    const auto pic = Drawn("texture", "splashtex");
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_FLOAT_EQ(pic[0].X, c.X);
    EXPECT_FLOAT_EQ(pic[0].Y, c.Y);
    EXPECT_FLOAT_EQ(pic[0].W, c.W);
    EXPECT_FLOAT_EQ(pic[0].H, c.H);
    game::Systems.Splash->Release();
  }
}

TEST_F(SplashTest, HeldClickSkipsOnlyAfterARelease) {
  WriteSplash("click.mgs", "endbyclick=1\r\nshowtime=100\r\n");
  Input({{0, "button1 down"}});
  game::Systems.Splash->Load("splash/click.mgs");
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(game::Systems.Splash->Step());
  Input({{0, "button1 up"}, {1, "button1 down"}});
  EXPECT_FALSE(game::Systems.Splash->Step());
  EXPECT_TRUE(game::Systems.Splash->Step());
  EXPECT_TRUE(game::Screens.SkipLatch);

  // Esc does the same; without endbyclick neither does anything.
  WriteSplash("noclick.mgs", "endbyclick=0\r\nshowtime=100\r\n");
  game::Systems.Splash->Load("splash/noclick.mgs");
  Input({{0, "button1 up"}, {1, "button1 down"}, {2, "key down ESC"}});
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(game::Systems.Splash->Step());
  game::Systems.Splash->Release();
}

TEST_F(SplashTest, MissingFileOrZeroFadeOutEndsWithoutDividingByZero) {
  game::Systems.Splash->Load("splash/none.mgs");
  EXPECT_TRUE(game::Systems.Splash->Step());
  EXPECT_NE(Log().find("splash not found: splash/none.mgs"), std::string::npos);

  WriteSplash("cut.mgs", "fadeintime=0.05\r\nshowtime=0.05\r\nfadeouttime=0\r\n");
  game::Systems.Splash->Load("splash/cut.mgs");
  int steps = 0;
  while (!game::Systems.Splash->Step() && steps < 100) {
    ++steps;
    const float alpha = PictureAlpha();
    EXPECT_TRUE(alpha == -1.0f || (alpha >= 0 && alpha <= 1)) << alpha;
  }
  EXPECT_LT(steps, 100);
}

TEST_F(SplashTest, PictureOutsideTheGameDirectoryIsRefused) {
  Dir->Write("splash/out.mgs", "[splash]\r\ntex=..\\..\\etc\\passwd\r\nshowtime=1\r\n");
  game::Systems.Splash->Load("splash/out.mgs");
  EXPECT_TRUE(game::Systems.Splash->Loaded);
  EXPECT_LE(game::Systems.Splash->TexId, 0);
  game::Systems.Splash->Release();
}

TEST_F(SplashTest, StorySequencesShowAFrameATickThenTheMap) {
  const struct {
    game::State Id;
    void (game::GameApp::*Run)();
    std::vector<const char*> Splashes;
  } stories[] = {
      {game::State::IntroSequence,
       &game::GameApp::HandleIntroSequence,
       {"intro1.mgs", "intro2.mgs", "intro3.mgs"}},
      {game::State::MidwaySequence, &game::GameApp::HandleMidwaySequence, {"midway.mgs"}},
  };
  for (const auto& story : stories) {
    SCOPED_TRACE(static_cast<int>(story.Id));
    for (const char* name : story.Splashes)
      WriteSplash(name, "fadeintime=0.1\r\nshowtime=0.1\r\nfadeouttime=0.1\r\n");
    game::GameApp form;
    game::Session.GameState = story.Id;
    const int64_t before = game::Engine->GetFrameCount();
    (form.*story.Run)();
    int ticks = 1; // the handler's
    bool ended = false;
    while (!ended && ticks < 1000) {
      EXPECT_EQ(game::Session.GameState, story.Id); // the step is still under way
      ended = form.RunTick();
      ++ticks;
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(game::Session.GameState, game::State::WorldMap);
    // About 0.3 s of 16 ms frames (18.75) per splash, each in a tick of its own.
    const int64_t frames = game::Engine->GetFrameCount() - before;
    const int64_t count = static_cast<int64_t>(story.Splashes.size());
    EXPECT_EQ(frames, ticks);
    EXPECT_GE(frames, count * 18);
    EXPECT_LE(frames, count * 21);
  }
}

TEST_F(SplashTest, StoryCutShortLeavesTheLoopToTheNextState) {
  WriteSplash("midway.mgs", "showtime=1000\r\n");
  game::GameApp form;
  game::Session.GameState = game::State::MidwaySequence;
  form.HandleMidwaySequence();
  EXPECT_FALSE(form.RunTick()); // the splash goes on
  EXPECT_FALSE(Drawn("texture", "splashtex").empty());
  // Quitting gives the step up; a tick after that runs the state's handler afresh.
  form.DropStepUnderWay();
  game::Session.GameState = game::State::Credits;
  const int64_t before = game::Engine->GetFrameCount();
  EXPECT_TRUE(form.RunTick());
  EXPECT_EQ(game::Engine->GetFrameCount(), before + 1);
  EXPECT_TRUE(Drawn("texture", "splashtex").empty());
}

TEST_F(SplashTest, EndSequenceWithoutItsFileGoesStraightToTheMenu) {
  game::GameApp form;
  game::Session.GameState = game::State::EndSequence;
  const int64_t before = game::Engine->GetFrameCount();
  form.HandleEndSequence();
  EXPECT_EQ(game::Session.GameState, game::State::MainMenu);
  EXPECT_EQ(game::Engine->GetFrameCount(), before);
}

TEST_F(SplashTest, IntroLogosSkippedOnTheFirstTickShowNoLogo) {
  game::Session.GameState = game::State::IntroLogos;
  Input({{0, "button1 down"}});
  game::IntroLogos();
  EXPECT_EQ(game::Session.GameState, game::State::LoadFirstProfile);
  EXPECT_TRUE(game::Session.ClickLatch);
  for (const char* logo : {"MGLogo", "PlayLogo", "gameLogo"})
    EXPECT_TRUE(Drawn("texture", logo).empty()) << logo;
}

} // namespace
} // namespace frontendtest
