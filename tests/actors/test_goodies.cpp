// Pick-ups: goodies.mgi, the collect distance, what each kind gives, the table's limits and
// the drawing with its shared bob, halo and shine.
#include "actors/actors.h"
#include "actors/hero.h"
#include "actors/pickups.h"
#include "app/engine_handles.h"
#include "app/profiles.h"

#include "actors_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace game {
namespace {

// Runs the pick-up table against the actors fixture's engine and reads back what changed: the
// table, the hero, the active profile, the sounds, the log and the drawn meshes. Each test starts
// with a fresh PickupSystem, fills it through Spawn or LoadGoodies, then collects or draws. Slots
// count from 1 and are filled in order of placing, so G() with no argument is the first pick-up
// placed. The hero and the profile are globals, so a test sets the fields it depends on before it
// collects.
class GoodiesTest : public actorstest::ActorsTest {
protected:
  void SetUp() override {
    ActorsTest::SetUp();
    for (const char* n : {"goodie1", "goodie1ref", "goodie2", "goodie3", "goodie4"})
      Dir->WritePicture(std::string("gfx/goodies/") + n + ".dds", 4, 4);
    game::Actors.Pickups = new PickupSystem();
  }
  Pickup& G(int i = 1) { return game::Actors.Pickups->Goodies[i]; }
};

TEST_F(GoodiesTest, CollectedNearerThanOnePointFive) {
  struct Case {
    float Distance;
    bool Collected;
  };
  // The hero stands straight below or above the pick-up, so the whole distance is in y. For the
  // second case 5 + 1.5 is exactly 6.5 in a float, which puts the check on the limit itself: 1.5
  // is already too far.
  for (const Case c : {Case{1.49f, true}, Case{1.5f, false}}) {
    SCOPED_TRACE(c.Distance);
    ASSERT_TRUE(game::Actors.Pickups->Spawn(3, 10, 5));
    game::Hero.X = 10;
    game::Hero.Y = 5 + c.Distance;
    game::Actors.Pickups->CollectCheck();
    EXPECT_EQ(!G().Active, c.Collected);
    // The pick-up left over at 1.5 has to go, or the next Spawn would not land in slot 1, where
    // G() looks.
    game::Actors.Pickups->Remove(1);
  }
}

TEST_F(GoodiesTest, EachKindGivesItsDue) {
  struct Case {
    int Kind;
    const char* Sound;
    int Score, Goals, Ammo;
  };
  // Goals is what remains of the 10 set below: a gift takes 1 and leaves 9, the big gift takes 100
  // and leaves -90, so Collect does not stop the count at zero.
  const Case cases[] = {{1, "pickup", 10, 10, 0},
                        {2, "gift", 0, 9, 0},
                        {3, "pickup_ammo", 0, 10, 4},
                        {4, "gift", 0, -90, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    game::Profiles.Active.Score = 0;
    game::Hero.GoalsLeft = 10;
    game::Hero.Ammo = 0;
    // Reading the sounds also empties the record, so the comparison after Collect sees this kind's
    // sound alone.
    Sounds();
    // A place of its own for each kind, 10 apart, keeps the sweet's particle out of the later
    // kinds' counts.
    const float x = 10.0f * c.Kind;
    ASSERT_TRUE(game::Actors.Pickups->Spawn(c.Kind, x, 5));
    game::Actors.Pickups->Collect(1);
    EXPECT_FALSE(G().Active);
    EXPECT_EQ(Sounds(), std::vector<std::string>{c.Sound});
    EXPECT_EQ(game::Profiles.Active.Score, c.Score);
    EXPECT_EQ(game::Hero.GoalsLeft, c.Goals);
    EXPECT_EQ(game::Hero.Ammo, c.Ammo);
    EXPECT_EQ(ParticlesAt(x, 5, 6), c.Kind == 1 ? 1 : 0); // "p10" for the sweet only
  }
}

TEST_F(GoodiesTest, TwoGiftsInOneFrameLowerTheGoalByTwo) {
  game::Hero.GoalsLeft = 2;
  game::Actors.Pickups->Spawn(2, 10, 5);
  game::Actors.Pickups->Spawn(2, 10.5f, 5.5f);
  game::Actors.Pickups->Spawn(2, 20, 5);
  // The first two gifts are about 0.28 and 0.42 away and the third is 9.8 away, so one
  // CollectCheck must take two and leave one.
  game::Hero.X = 10.2f;
  game::Hero.Y = 5.2f;
  game::Actors.Pickups->CollectCheck();
  EXPECT_EQ(game::Hero.GoalsLeft, 0);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"gift", "gift"}));
  EXPECT_EQ(game::Actors.Pickups->ActiveCount(), 1);
}

TEST_F(GoodiesTest, TheFileOnlyPlacesSectionsOneToTwoHundredOfKnownKinds) {
  // The ground steps from 2 to 4 at x 5. The snowballs have no x and fall back to 0, so their y is
  // 2 + 1.5 = 3.5; on the higher side it would be 5.5.
  MakeLand([](float x) { return x < 5 ? 2.0f : 4.0f; });
  // Section 7 holds only t=3: snowballs at x 0, floating 1.5 over the ground.
  Dir->Write("lvl/level3/goodies.mgi", "[7]\nt=3\n[2]\nx=8\ny=6.5\n[3]\nx=9\nt=5\n[4]\nx=9\nt=0\n"
                                       "[201]\nx=1\n[extra]\nx=1\n");
  game::Actors.Pickups->LoadGoodies(3);
  ASSERT_EQ(game::Actors.Pickups->ActiveCount(), 2);
  EXPECT_EQ(G(1).Kind, 1); // section 2 first: t defaults to 1
  EXPECT_FLOAT_EQ(G(1).X, 8);
  EXPECT_FLOAT_EQ(G(1).Y, 6.5f);
  EXPECT_TRUE(G(1).Bobs);
  // Slot 2 holds section 7: sections are taken by number, not by their order in the file, and
  // refused ones use up no slot.
  EXPECT_EQ(G(2).Kind, 3);
  EXPECT_FLOAT_EQ(G(2).X, 0);
  EXPECT_FLOAT_EQ(G(2).Y, 3.5f);
  EXPECT_FLOAT_EQ(G(2).Z, 24.89f);
  EXPECT_FLOAT_EQ(G(2).Size, 1.7f);
  EXPECT_EQ(G(2).Colour, 0xFFFFFFFFu);
  const std::string log = Log();
  EXPECT_NE(log.find("pick-up kind 5 is not 1..4: not placed"), std::string::npos);
  EXPECT_NE(log.find("pick-up kind 0 is not 1..4: not placed"), std::string::npos);
}

TEST_F(GoodiesTest, TwoHundredSlotsShareDropsAndPlacedOnes) {
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(game::Actors.Pickups->Spawn(1, static_cast<float>(i), 5));
  // The 201st is refused with false and replaces nothing already placed.
  EXPECT_FALSE(game::Actors.Pickups->Spawn(2, 0, 5));
  std::set<tv::Color> palette(std::begin(game::Actors.Pickups->Palette),
                              std::end(game::Actors.Pickups->Palette));
  // A set drops duplicates, so this also proves that the eleven colours differ from each other.
  EXPECT_EQ(palette.size(), 11u);
  std::set<tv::Color> used;
  for (int i = 1; i <= 200; ++i) {
    EXPECT_TRUE(palette.count(G(i).Colour)) << i;
    used.insert(G(i).Colour);
  }
  EXPECT_GT(used.size(), 5u); // chosen at random
  EXPECT_TRUE(palette.count(Globals->MakeColor255(255, 128, 0, 255)));
}

TEST_F(GoodiesTest, DrawnWithOneSharedBobAHalfAlphaHaloTheBodyAndTheSweetsShine) {
  game::Actors.Pickups->Spawn(1, 10, 5);
  game::Actors.Pickups->Spawn(1, 20, 7);
  game::Actors.Pickups->Spawn(2, 30, 6);
  for (int f = 0; f < 40; ++f) {
    game::Actors.Pickups->StepSparkle();
    const auto trace = Frame([] { game::Actors.Pickups->Draw(); });
    std::vector<tv::TraceEntry> meshes;
    for (const tv::TraceEntry& t : trace)
      if (t.What == "mesh") meshes.push_back(t);
    ASSERT_EQ(meshes.size(), 8u); // halo, body, shine; halo, body, shine; halo, body
    // The body is drawn at its spawn height plus the bob, so taking off the 5 leaves the bob
    // alone.
    const float bob = meshes[1].Y - 5;
    EXPECT_LE(std::fabs(bob), 0.4f + 1e-5f);
    EXPECT_NEAR(meshes[4].Y - 7, bob, 1e-5f); // every sweet on the same bob
    EXPECT_FLOAT_EQ(meshes[7].Y, 6);          // gifts do not bob
    EXPECT_FLOAT_EQ(meshes[0].Z, 24.9f);      // halo just behind
    EXPECT_FLOAT_EQ(meshes[1].Z, 24.89f);
    EXPECT_FLOAT_EQ(meshes[2].Z, 24.88f); // shine just in front
    EXPECT_EQ(meshes[2].Texture, "goodie1ref");
    EXPECT_EQ(meshes[7].Texture, "goodie2");
    EXPECT_EQ(meshes[0].Colour >> 24, 0x7Fu); // 255 less half of 255, rounded up
    EXPECT_EQ(meshes[0].Colour & 0xFFFFFF, G(1).Colour & 0xFFFFFF);
    EXPECT_FLOAT_EQ(meshes[0].W, 1.1f);
    EXPECT_FLOAT_EQ(meshes[7].W, 1.7f);
    // Lets time pass between frames, so the 40 frames sample the bob over about two seconds.
    Engine->Delay(50);
  }
}

} // namespace
} // namespace game
