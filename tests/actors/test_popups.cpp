// Tutorial pop-ups and the end-of-mission banner: popup.mgi, the strict stretch, the fades and
// their sound, the picture's place and size, and the banner's timing to the completed level.
#include "app/engine_handles.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "audio/sound_system.h"
#include "screens/popups.h"

#include "actors_fixture.h"

namespace game {
namespace {

// Drives the pop-ups and the mission banner frame by frame and checks their state, sounds and
// drawn pictures. Load writes a popup.mgi and reads it as level 0; Step then moves the states for
// a hero position and draws, and it is the drawing that advances the fades. States and alphas live
// in the global PopUps and survive a reload, so SetUp clears them to keep the tests independent.
// The banner test bypasses Load and Step and calls the banner's own step and draw in the same
// order.
class PopUpsTest : public actorstest::ActorsTest {
protected:
  void SetUp() override {
    ActorsTest::SetUp();
    for (const char* lang : {"pl", "eng"})
      for (const char* n : {"tut_walk", "tut_jump"})
        Dir->WritePicture(std::string("gfx/tut/") + n + "_" + lang + ".dds", 4, 4);
    // The bound is inclusive because slots are numbered from 1 up to kPopUpSlots; freeing the
    // pop-ups does not reset these two arrays.
    for (int i = 0; i <= kPopUpSlots; ++i) {
      game::PopUps.States[i] = 0;
      game::PopUps.Alpha[i] = 0;
    }
  }
  // The pop-ups let go of their textures first, before the base fixture is torn down.
  void TearDown() override {
    FreePopUps();
    ActorsTest::TearDown();
  }
  // Frees the previous level's pop-ups before reading the new ones, as on a change of level.
  // States and alphas stay as they were.
  void Load(const std::string& ini) {
    FreePopUps();
    Dir->Write("lvl/level0/popup.mgi", ini);
    LoadPopUps(0);
  }
  // One frame of the pop-ups for the hero at x; the pictures drawn.
  std::vector<tv::TraceEntry> Step(float x) {
    std::vector<tv::TraceEntry> out;
    // The state moves before the drawing, so a pop-up entered in this frame is already in the
    // returned list, still at alpha 0.
    StepPopUps(x);
    for (const tv::TraceEntry& t : Frame([] { DrawPopUps(); }))
      if (t.What == "texture") out.push_back(t);
    return out;
  }
};

TEST_F(PopUpsTest, ThePictureForTheLanguageNamedByTexRefusingNamesThatLeaveTheGame) {
  game::Settings.Language = "eng";
  // Section 3 is good, section 5 climbs out of the game's folder and section 101 lies beyond the
  // slots, so one pop-up is counted.
  Load("[3]\nx_l=10\nx_r=20\ntex=tut_walk\n[5]\nx_l=1\nx_r=2\ntex=..\\..\\secret\n"
       "[101]\ntex=tut_jump\n");
  EXPECT_EQ(game::PopUps.Count, 1);
  EXPECT_TRUE(game::PopUps.Slots[3].Active);
  EXPECT_FALSE(game::PopUps.Slots[5].Active);
  EXPECT_FLOAT_EQ(game::PopUps.Slots[3].XLeft, 10);
  EXPECT_FLOAT_EQ(game::PopUps.Slots[3].XRight, 20);
  // The file on disk is tut_walk_eng.dds, but the texture is registered under the plain name from
  // tex, whatever the language.
  EXPECT_GT(Globals->GetTextureByName("tut_walk"), 0);
  EXPECT_EQ(Globals->GetTextureByName("tut_jump"), 0);
  EXPECT_NE(Log().find("refused path"), std::string::npos);
  FreePopUps();
  EXPECT_EQ(game::PopUps.Count, 0);
  EXPECT_FALSE(game::PopUps.Slots[3].Active);
  EXPECT_EQ(Globals->GetTextureByName("tut_walk"), 0);
  // Settings are global, so the language is put back for the tests that follow.
  game::Settings.Language = "pl";
}

TEST_F(PopUpsTest, StandingExactlyOnAnEndIsOutside) {
  Load("[1]\nx_l=10\nx_r=20\ntex=tut_walk\n");
  for (float x : {10.0f, 20.0f, 5.0f, 25.0f}) {
    EXPECT_TRUE(Step(x).empty()) << x;
    EXPECT_EQ(game::PopUps.States[1], PopUpHidden) << x;
  }
  EXPECT_TRUE(Sounds().empty());
  Step(10.01f);
  EXPECT_EQ(game::PopUps.States[1], PopUpFadingIn);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"popup"});
}

TEST_F(PopUpsTest, WithoutXRNoStretchContainsAnyX) {
  Load("[1]\ntex=tut_walk\n[2]\nx_l=5\ntex=tut_jump\n");
  EXPECT_EQ(game::PopUps.Count, 2);
  // Quarter steps are exact in a float, so the scan lands precisely on 0 and on 5, the one end
  // that is given.
  for (float x = -20; x <= 20; x += 0.25f) {
    EXPECT_TRUE(Step(x).empty()) << x;
  }
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(PopUpsTest, GrowsInAtTheUpperRightAndFadesOutBeforeItCanComeBack) {
  Load("[1]\nx_l=10\nx_r=20\ntex=tut_walk\n");
  game::Session.FrameTimeMs = 16;
  auto drawn = Step(15);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].W, 0); // drawn at alpha 0 before the first fade step
  EXPECT_EQ(Sounds(), std::vector<std::string>{"popup"});
  int frames = 1;
  while (game::PopUps.States[1] == PopUpFadingIn && frames < 100) {
    drawn = Step(15);
    ++frames;
  }
  // The first frame counts as well: six frames reach 0.96 and the seventh passes 1, which ends the
  // fade.
  EXPECT_EQ(frames, 7); // a tenth of a second at 16 ms: 0.16 a frame
  EXPECT_EQ(game::PopUps.States[1], PopUpShown);
  drawn = Step(15);
  ASSERT_EQ(drawn.size(), 1u);
  const float w = 1280, side = 400;
  EXPECT_NEAR(drawn[0].X + drawn[0].W / 2, w - w / 4.5f, 1e-3f);
  // 1024 / 3 is whole-number division, so the centre is expected at 341 and not at 341.33.
  EXPECT_FLOAT_EQ(drawn[0].Y + drawn[0].H / 2, 1024 / 3);
  EXPECT_FLOAT_EQ(drawn[0].W, side);
  EXPECT_EQ(drawn[0].Colour, 0xFFFFFFFFu);

  Step(25); // leaves: fading out
  EXPECT_EQ(game::PopUps.States[1], PopUpFadingOut);
  // Empties the record, so that the later check proves the fade-out itself plays nothing.
  Sounds();
  // Starts at 1 because Step(25) has already taken off the first 0.08; twelve frames take 0.96 and
  // the thirteenth ends it.
  int fadeFrames = 1;
  while (game::PopUps.States[1] == PopUpFadingOut && fadeFrames < 100) {
    Step(15); // back inside at once: the fade-out still runs to its end
    ++fadeFrames;
  }
  EXPECT_EQ(fadeFrames, 13); // a fifth of a second at 16 ms: 0.08 a frame
  EXPECT_EQ(game::PopUps.States[1], PopUpHidden);
  EXPECT_TRUE(Sounds().empty());
  Step(15);
  EXPECT_EQ(game::PopUps.States[1], PopUpFadingIn);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"popup"});
}

TEST_F(PopUpsTest, OverlappingPopUpsShareOneSoundAndTheHigherSlotIsDrawnLast) {
  // Section 2 comes first in the file, yet slot 1 is stepped and drawn first: the slot number
  // decides, not the file order.
  Load("[2]\nx_l=10\nx_r=20\ntex=tut_jump\n[1]\nx_l=12\nx_r=30\ntex=tut_walk\n");
  Step(15);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"popup"}); // slot 2 found it playing
  const auto drawn = Step(15);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].Texture, "tut_walk");
  EXPECT_EQ(drawn[1].Texture, "tut_jump");
  EXPECT_EQ(drawn[0].X, drawn[1].X);
  Step(15);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(PopUpsTest, StatesCarryOverToTheNextLevel) {
  Load("[1]\nx_l=10\nx_r=20\ntex=tut_walk\n");
  // Ten frames are more than the seven the fade-in needs at 16 ms.
  for (int f = 0; f < 10; ++f)
    Step(15);
  EXPECT_EQ(game::PopUps.States[1], PopUpShown);
  Load("[1]\nx_l=100\nx_r=120\ntex=tut_jump\n");
  // The state belongs to the slot and not to the picture, so the new pop-up in slot 1 takes over
  // the shown state of the old one.
  EXPECT_EQ(game::PopUps.States[1], PopUpShown);
  EXPECT_FLOAT_EQ(game::PopUps.Alpha[1], 1);
  const auto drawn = Step(0); // outside the new stretch: it fades out from full
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].Texture, "tut_jump");
  EXPECT_EQ(game::PopUps.States[1], PopUpFadingOut);
}

TEST_F(PopUpsTest, AtTwentyMillisecondsTheBannerEndsTheLevelOnItsTwoHundredAndFiftyFirstFrame) {
  Dir->WritePicture("gfx/menu/end_mission.dds", 4, 4);
  TexFactory->LoadTexture(Dir->Abs("gfx/menu/end_mission.dds"), "End_Mission");
  game::PopUps.BannerTime = 0;
  game::Session.GameState = State::Playing;
  game::Session.FrameTimeMs = 20;
  // The sound has to be playing already, since the loop below watches it fade out.
  game::Systems.Sound->PlaySound("end_mission", 1.0f);
  struct Seen {
    int Frame;
    int Alpha;
    float Side;
  };
  std::vector<Seen> seen;
  // At 20 ms a frame 250 frames make the banner's 5 s, and the level completes on the frame that
  // goes past them. The sound fades from frame 201 and is no longer fading once the state changes.
  for (int f = 1; f <= 251; ++f) {
    ASSERT_EQ(game::Session.GameState, State::Playing) << f;
    StepMissionBanner();
    for (const tv::TraceEntry& t : Frame([] { DrawMissionBanner(); }))
      if (t.What == "texture") seen.push_back({f, static_cast<int>(t.Colour >> 24), t.W});
    EXPECT_EQ(game::Systems.Sound->IsSoundFadingOut("end_mission"), f > 200 && f < 251) << f;
  }
  EXPECT_EQ(game::Session.GameState, State::LevelComplete);
  // One picture for each frame, the last one included, although the state has changed by then.
  ASSERT_EQ(seen.size(), 251u);
  struct Expect {
    int Frame, Alpha;
  };
  // The banner fades in over 50 frames, so frame 25 is at half, and fades out over the last 100:
  // frame 200 has 50 of them left, which is 127.5 of 255, and frame 249 has 1 left, about 2.6.
  for (const Expect e : {Expect{25, 128}, Expect{50, 255}, Expect{149, 255}, Expect{200, 128},
                         Expect{249, 3}, Expect{250, 0}, Expect{251, 0}})
    EXPECT_NEAR(seen[e.Frame - 1].Alpha, e.Alpha, 1) << e.Frame;
  // Index 99 is frame 100, at 2 s. The side grows by a thousandth of 512 a frame, which gives 1.1
  // here and 1.001 on the first frame.
  EXPECT_NEAR(seen[99].Side, 512 * 1.1f, 1); // grows by a tenth at 2 s
  EXPECT_NEAR(seen[0].Side, 512 * 1.001f, 1);
  game::Session.GameState = State::Playing;
}

} // namespace
} // namespace game
