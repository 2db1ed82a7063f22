// The object pass and the lifts on the headless engine: draw order with the particle bands and
// the actor layer, culling by view width, depth and detail, sway, fading and hazards, objects
// without a billboard, and lifts carrying the hero.
#include "actors/actors.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"
#include "level_fixture.h"
#include "world/level.h"

#include "actors/hero.h"
#include "actors/particles.h"
#include "app/engine_handles.h"
#include "world/level_textures.h"

#include <cmath>

using namespace game;

namespace levelworldtest {

namespace {

// Runs the scenery pass and the lifts on small hand-filled tables and compares what was drawn or
// moved with worked-out values. PassTest loads a level once for its billboards, then Empty clears
// the tables before most cases and DrawPass returns the meshes in draw order. LiftTest either
// loads a level with a lift or calls BuildLiftTable on its own objects, then moves the clock and
// the lifts together. The cases share the global World, Hero, View and Session, so each sets the
// values it depends on.
constexpr float kCamera = 100.0f;

// Fixture 6 loaded (its picture 1 has a billboard) without its pick-up, so that the actor
// layer is the hero alone; the tables are emptied for each case.
class PassTest : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    Install(6);
    // Has to stand between the two calls: Install would copy the pick-ups back, and Load reads the
    // file.
    Dir->Write(LevelRel("goodies.mgi"), "");
    Load();
  }
  void Empty() {
    ClearTables();
    game::View.CameraX = kCamera;
    game::Hero.X = kCamera;
    game::Hero.Y = 10;
  }
  // A particle that the band [z − 0.05, z + 0.05] draws.
  void AddParticleAt(float z) {
    ASSERT_TRUE(game::Actors.Particles->AddParticle(
        1, ParticleColor{1, 1, 1, 1}, game::View.CameraX, 5, z, 10, 1, 0, 1, 0, 0, false, 0, true));
    // Goes over the whole pool, so particles added earlier are marked again along with the new
    // one.
    for (Particle& p : game::Actors.Particles->Particles)
      if (p.Active) p.OnScreen = true;
  }
};

// "obj@30", "particle@25.1", "head": what the pass drew, in order.
std::vector<std::string> Order(const std::vector<tv::TraceEntry>& meshes) {
  std::vector<std::string> out;
  for (const tv::TraceEntry& m : meshes) {
    if (m.Mesh == "head") {
      out.push_back("head");
      continue;
    }
    char z[16];
    // Two decimals hide the rounding of floats such as 23.95f, so the names can be compared as
    // text.
    std::snprintf(z, sizeof z, "%.2f", m.Z);
    out.push_back(m.Mesh + "@" + z);
  }
  return out;
}

TEST_F(PassTest, DrawsBackToFrontWithBandsAndActorsAtTheirDepths) {
  // Fixture 6 as compiled: slots 1, 2, 3 at z 10, 20, 30 (x 10, 20, 30), slot 0 at z 0.
  ASSERT_EQ(game::World.ObjectCount, 3);
  EXPECT_EQ(game::World.Objects[0].Z, 0.0f);
  EXPECT_EQ(game::World.Objects[1].Z, 10.0f);
  EXPECT_EQ(game::World.Objects[2].Z, 20.0f);
  EXPECT_EQ(game::World.Objects[3].Z, 30.0f);
  // The objects at x 10, 20 and 30 are now 8, 2 and 12 away, all within their view widths; the one
  // at z 10 relies on the lower limit of 12.
  game::View.CameraX = 18;
  for (float z : {13.95f, 23.95f, 24.70f, 24.90f, 25.10f})
    AddParticleAt(z);

  const std::vector<std::string> expected = {"particle@23.95", "particle@25.10", "particle@24.90",
                                             "head",           "particle@24.70", "obj@30.00",
                                             "particle@13.95", "obj@20.00",      "obj@10.00"};
  EXPECT_EQ(Order(DrawPass()), expected);
  EXPECT_EQ(game::World.DrawnObjectCount, 3);
}

TEST_F(PassTest, TheActorLayerIsAlwaysDrawnOnce) {
  struct Case {
    std::vector<float> Depths; // nearest first
    std::vector<std::string> Expected;
  };
  // The particle at 43.95 comes last in each case and so marks the end of the pass, after the head
  // even when there are no objects.
  const Case cases[] = {
      {{}, {"head", "particle@43.95"}},                                 // no objects at all
      {{10, 20}, {"obj@20.00", "obj@10.00", "head", "particle@43.95"}}, // all nearer
      {{30, 40}, {"obj@40.00", "head", "obj@30.00", "particle@43.95"}}, // all behind
  };
  for (const Case& c : cases) {
    Empty();
    for (float z : c.Depths)
      AddObject(kCamera, 0, z, 1);
    AddParticleAt(43.95f);
    EXPECT_EQ(Order(DrawPass()), c.Expected) << c.Depths.size() << " objects";
    // Without this the next case would draw two particles.
    game::Actors.Particles->KillParticle(0);
  }
}

TEST(ViewHalfWidth, GrowsWithDepthBetweenItsClamps) {
  // At depth 30 the width lies between the limits and is the same for both formats; wide screen
  // moves only the limits, from 12 and 50 to 14 and 60.
  EXPECT_FLOAT_EQ(ViewHalfWidth(30, false), 26.1f);
  EXPECT_FLOAT_EQ(ViewHalfWidth(30, true), 26.1f);
  EXPECT_EQ(ViewHalfWidth(6.01f, false), 12.0f);
  EXPECT_EQ(ViewHalfWidth(6.01f, true), 14.0f);
  EXPECT_EQ(ViewHalfWidth(80, false), 50.0f);
  EXPECT_EQ(ViewHalfWidth(80, true), 60.0f);
}

TEST_F(PassTest, CullsByViewWidthNearDepthAndDetail) {
  struct Case {
    float Z, Dx;
    bool Wide;
    int MinDetail, Detail;
    bool Drawn;
  };
  // The offsets sit just inside and just outside each width: 11.9 and 12.1 around 12, 26.0 and
  // 26.2 around 26.1, 49.9 and 50.1 around 50. At z 6.0 even a centred object is left out, so the
  // near limit itself is excluded. An object is drawn when its MinDetail is no higher than the
  // detail level: 4 passes at 4 but not at 3.
  const Case cases[] = {
      {6.0f, 0, false, 0, 4, false},     {6.0f, 0, true, 0, 4, false},
      {6.01f, 11.9f, false, 0, 4, true}, {6.01f, -12.1f, false, 0, 4, false},
      {6.01f, -13.9f, true, 0, 4, true}, {6.01f, 14.1f, true, 0, 4, false},
      {30, 26.0f, false, 0, 4, true},    {30, 26.2f, false, 0, 4, false},
      {80, 49.9f, false, 0, 4, true},    {80, -50.1f, false, 0, 4, false},
      {80, -59.9f, true, 0, 4, true},    {80, 60.1f, true, 0, 4, false},
      {20, 0, false, 4, 4, true},        {20, 0, false, 4, 3, false},
      {20, 0, false, 0, 0, true},        {20, 0, false, 2, 1, false},
  };
  for (const Case& c : cases) {
    Empty();
    game::View.WideScreen = c.Wide;
    game::View.DetailLevel = c.Detail;
    AddObject(kCamera + c.Dx, 0, c.Z, 1).MinDetail = static_cast<uint8_t>(c.MinDetail);
    bool drawn = false;
    // The trace also holds the actor layer, so an empty list cannot be the test for a culled
    // object.
    for (const tv::TraceEntry& m : DrawPass())
      drawn = drawn || m.Mesh == "obj";
    EXPECT_EQ(drawn, c.Drawn) << "z " << c.Z << " dx " << c.Dx << " wide " << c.Wide
                              << " min detail " << c.MinDetail << " detail " << c.Detail;
    EXPECT_EQ(game::World.DrawnObjectCount, c.Drawn ? 1 : 0);
  }
}

TEST_F(PassTest, GrassAndTreesSwayOnlyAboveTheLowestDetail) {
  struct Sway {
    float Z;
    const char* Name;
    float Step; // RotZ change in one pass with sway on (phase 2, 16 ms)
  };
  // The change is rate × phase × frame time: 0.0008 × 2 × 16 = 0.0256 for grass and 0.00015 × 2 ×
  // 16 = 0.0048 for trees. Names are matched with their case, and both grass and tree stop swaying
  // at the larger depths listed, while drzewo_1 still sways at 120.
  const Sway objects[] = {
      {30, "grass", 0.0008f * 2 * 16},
      {30, "Grass", 0},
      {30, "bush", 0},
      {60, "grass", 0},
      {70, "tree", 0.00015f * 2 * 16},
      {120, "tree", 0},
      {120, "drzewo_1", 0.00015f * 2 * 16},
  };
  for (int gfx : {1, 3}) {
    Empty();
    game::Settings.GfxDetail = gfx;
    // Loading leaves the frame time at 0, which would make every expected change 0.
    game::Session.FrameTimeMs = 16;
    for (const Sway& s : objects)
      AddObject(kCamera, 0, s.Z, 1, s.Name).SwayPhase = 2;
    // 80 to the side is beyond the upper width limit of 50, and as the eighth object added it
    // lands in slot 8.
    AddObject(kCamera + 80, 0, 130, 1, "drzewo_2").SwayPhase = 2; // culled: does not sway
    DrawPass();
    for (int i = 1; i <= 7; ++i) {
      const Sway& s = objects[i - 1];
      EXPECT_FLOAT_EQ(game::World.Objects[i].RotZ, gfx > 1 ? s.Step : 0.0f)
          << s.Name << " at z " << s.Z << ", gfx_detail " << gfx;
    }
    EXPECT_EQ(game::World.Objects[8].RotZ, 0.0f);
  }
}

TEST_F(PassTest, SwayTurnsBackAtItsLimits) {
  Empty();
  game::Settings.GfxDetail = 3;
  // The references stay valid while more objects are added, since the table is a fixed array that
  // never moves.
  LevelObject& grass = AddObject(kCamera, 0, 30, 1, "grass");
  grass.RotZ = 2.5f;
  LevelObject& low = AddObject(kCamera, 0, 31, 1, "grass");
  low.RotZ = -2.5f;
  low.SwayDir = -1;
  LevelObject& tree = AddObject(kCamera, 0, 40, 1, "tree");
  tree.RotZ = 1.5f;
  tree.SwayPhase = 9; // replaced by a fresh phase of 0..4 when it turns
  // One pass is enough: each object starts far enough out, in the direction it is swaying, to turn
  // at once.
  DrawPass();
  EXPECT_EQ(grass.SwayDir, -1);
  EXPECT_EQ(low.SwayDir, 1);
  EXPECT_EQ(tree.SwayDir, -1);
  EXPECT_GE(tree.SwayPhase, 0.0f);
  EXPECT_LT(tree.SwayPhase, 4.0f);
}

TEST_F(PassTest, FadingObjectsClearAroundThePlayer) {
  struct Case {
    float Dx;
    int Alpha; // -1: the object's own colour
  };
  // The hero stands at kCamera, so Dx is the distance to him. At Scale 2 the values fit a straight
  // line from 0 at distance 1 to 255 at distance 4: 2.5 gives 1.5 / 3 × 255 = 127.5 and 3.9 gives
  // 246.5, hence the tolerance of 1 below.
  for (const Case c : {Case{0.5f, 0}, Case{2.5f, 128}, Case{3.9f, 247}, Case{4.1f, -1}}) {
    Empty();
    LevelObject& o = AddObject(kCamera + c.Dx, 0, 20, 1, "bush", 1);
    o.Scale = 2;
    o.Colour = 0xFF112233;
    const std::vector<tv::TraceEntry> meshes = DrawPass();
    ASSERT_FALSE(meshes.empty());
    ASSERT_EQ(meshes.front().Mesh, "obj"); // in front of the actors
    const tv::Color colour = meshes.front().Colour;
    if (c.Alpha < 0) {
      EXPECT_EQ(colour, 0xFF112233u) << c.Dx;
    } else {
      EXPECT_NEAR(static_cast<int>(colour >> 24), c.Alpha, 1) << c.Dx;
      // While an object fades its own 112233 is replaced by white, and only the alpha carries the
      // distance.
      EXPECT_EQ(colour & 0xFFFFFFu, 0xFFFFFFu);
    }
  }
}

TEST_F(PassTest, HazardsPulseInOppositePhaseAndHurtOnTouch) {
  Empty();
  game::Hero.FootOffset = 2.45f;
  LevelObject& a = AddObject(kCamera, 1, 25, 1, "spikes", 2);
  LevelObject& b = AddObject(kCamera + 5, 1, 26, 1, "spikes", 2);
  a.Scale = b.Scale = 2;
  game::Hero.X = kCamera + 0.9f;
  game::Hero.Y = 1 + 1.8f + game::Hero.FootOffset; // feet 1.8 up a 2-high hazard
  game::Hero.Hurt = false;
  double t = 0;
  const std::vector<tv::TraceEntry> meshes = Meshes(Frame([&] {
    // The tick is read inside the frame, next to the pass, so that the pulse worked out below uses
    // the same time as the drawing.
    t = Engine->GetTickMs();
    Form.StepScenery();
    Form.DrawScenery();
  }));
  EXPECT_TRUE(game::Hero.Hurt);
  ASSERT_EQ(meshes.size(), 3u); // b, the actor layer, a
  const float pulse = static_cast<float>(std::sin(t * 0.001)) / 4;
  // At a pulse of 0 both heights would be 2 and the opposite phases would go untested.
  EXPECT_NE(pulse, 0.0f);
  EXPECT_FLOAT_EQ(meshes[0].H, 2 - pulse); // slot 2: even
  EXPECT_FLOAT_EQ(meshes[2].H, 2 + pulse); // slot 1: odd
  EXPECT_EQ(meshes[2].W, 2.0f);

  struct Miss {
    float X, Feet;
  };
  // Each miss breaks one condition only: the first is close enough sideways but its feet are 1.91
  // up, where 1.8 still hurt; the second is at the base but 1.01 aside, where 0.9 still hurt.
  for (const Miss m : {Miss{kCamera + 0.5f, 1 + 1.91f}, Miss{kCamera + 1.01f, 1.0f}}) {
    game::Hero.Hurt = false;
    game::Hero.X = m.X;
    game::Hero.Y = m.Feet + game::Hero.FootOffset;
    DrawPass();
    EXPECT_FALSE(game::Hero.Hurt) << m.X << " " << m.Feet;
  }
}

TEST_F(PassTest, ObjectsWithoutABillboardAreSkipped) {
  // SetUp has already loaded the level, and the new picture list takes effect only when the
  // textures are loaded again.
  game::RunToEnd(Form.UnloadLevel());
  game::RunToEnd(Form.UnloadLevelTextures(0));
  Dir->Write(LevelRel("textures"), "obj\\sign_start.dds\n+\nobj\\missing.dds\n");
  Load();
  Empty();
  // Only 1, the listed picture, and 151, the first of the groups, have a billboard. 2 is reserved
  // by "+", 3 lacks its texture, and the other numbers have no picture, so two objects are drawn
  // out of eight.
  for (int meshNo : {0, 1, 2, 3, 151, 155, 200, 255})
    AddObject(kCamera, 0, 20, meshNo);
  const std::vector<tv::TraceEntry> meshes = DrawPass();
  EXPECT_EQ(game::World.DrawnObjectCount, 2);
  int objects = 0;
  for (const tv::TraceEntry& m : meshes)
    objects += m.Mesh == "obj" || m.Mesh == "test";
  EXPECT_EQ(objects, 2);
}

// ---------------------------------------------------------------------------------------------
// Lifts.

class LiftTest : public LevelTest {
protected:
  // Steps the clock and moves the lifts once.
  void Step(int ms) {
    // The lifts' height follows the engine's clock, so the time has to pass before the move that
    // should show it.
    Engine->Delay(ms);
    Form.MoveLifts();
  }
};

TEST_F(LiftTest, AKind110LiftCarriesAStandingPlayerThroughItsSwing) {
  Install(7);
  Load();
  ASSERT_EQ(game::World.LiftCount, 1);
  const Lift& lift = game::World.Lifts[1];
  EXPECT_FLOAT_EQ(lift.Travel, 1.0f);
  EXPECT_EQ(lift.Direction, 1.0f);
  ASSERT_GE(lift.CollisionSlot, 1);
  CollisionBox& box = game::World.Boxes[lift.CollisionSlot];
  LevelObject& object = game::World.Objects[lift.ObjectSlot];
  EXPECT_EQ(box.TopTrim, 0.5f);

  // Brings the box to its height for the current time, so that the hero is placed on the lift
  // where it really is.
  Step(0);
  game::Hero.X = box.X;
  game::Hero.VY = 0;
  game::Hero.Y = box.Y + box.TopTrim + game::Hero.FootOffset;
  float low = 1e9f, high = -1e9f;
  for (int k = 0; k < 200; ++k) { // 8 s: more than one 2π s swing
    Step(40);
    ASSERT_TRUE(game::Hero.OnLift) << "step " << k;
    EXPECT_EQ(box.Y, object.Y);
    EXPECT_NEAR(game::Hero.Y - game::Hero.FootOffset, box.Y + 0.5f, 1e-4f);
    low = std::min(low, box.Y);
    high = std::max(high, box.Y);
  }
  // Kind 110 swings upwards from BaseY by its Travel of 1.0, not to both sides of it. Samples 40
  // ms apart come well within 0.01 of both ends.
  EXPECT_NEAR(low, lift.BaseY, 0.01f);
  EXPECT_NEAR(high, lift.BaseY + 1.0f, 0.01f);
}

TEST_F(LiftTest, AJumpingPlayerIsNotCarried) {
  Install(7);
  Load();
  CollisionBox& box = game::World.Boxes[game::World.Lifts[1].CollisionSlot];
  Step(0);
  game::Hero.X = box.X;
  for (float vy : {0.3f, -0.2f}) {
    game::Hero.VY = vy;
    // Puts the feet exactly on the box's top, so the vertical speed is the only reason left for
    // not being carried, whether he rises or falls.
    game::Hero.Y = box.Y + box.TopTrim + game::Hero.FootOffset;
    const float before = game::Hero.Y, boxBefore = box.Y;
    Step(500);
    EXPECT_FALSE(game::Hero.OnLift) << vy;
    EXPECT_EQ(game::Hero.Y, before) << vy;
    EXPECT_NE(box.Y, boxBefore) << "the lift moves all the same";
  }
}

TEST_F(LiftTest, TheCarryTestUsesTheBoxBeforeItsMove) {
  Install(7);
  Load();
  CollisionBox& box = game::World.Boxes[game::World.Lifts[1].CollisionSlot];
  Step(0);
  struct Case {
    float Dx, Feet; // from the right edge + margin, and from the top before the move
    bool Carried;
  };
  // Sideways the limit is the box's edge plus 0.45, tried 0.01 to each side. Vertically the feet
  // may be up to 0.5 above or below the top: 0.49 is carried, 0.51 is not.
  const Case cases[] = {{-0.01f, 0.49f, true},
                        {0.01f, 0, false},
                        {-0.01f, -0.49f, true},
                        {-0.01f, 0.51f, false},
                        {-0.01f, -0.51f, false}};
  for (const Case& c : cases) {
    game::Hero.VY = 0;
    game::Hero.X = box.X + box.RightExtent + 0.45f + c.Dx;
    // Worked out anew for each case, because the step of the case before has moved the box.
    game::Hero.Y = box.Y + box.TopTrim + c.Feet + game::Hero.FootOffset;
    const float before = game::Hero.Y;
    Step(300);
    EXPECT_EQ(game::Hero.OnLift, c.Carried) << c.Dx << " " << c.Feet;
    if (!c.Carried) {
      EXPECT_EQ(game::Hero.Y, before);
    }
  }
}

TEST_F(LiftTest, ALiftWithoutABoxMovesOnlyItsObject) {
  ClearTables();
  AddObject(50, 3, 24.8f, 1, "lift", 120);
  // The box spans x 49.5 to 51.5 and so lies under the hero at 50, but a lift takes only a box
  // whose X equals its own.
  CollisionBox& near = AddBox(50.5f, 3, 1, 1, 1, 0.5f); // not at the lift's x
  Form.BuildLiftTable();
  ASSERT_EQ(game::World.LiftCount, 1);
  EXPECT_EQ(game::World.Lifts[1].CollisionSlot, -1);
  game::Hero.X = 50;
  game::Hero.VY = 0;
  game::Hero.Y = 3 + 0.5f + game::Hero.FootOffset;
  float low = 1e9f, high = -1e9f;
  for (int k = 0; k < 200; ++k) {
    Step(40);
    EXPECT_FALSE(game::Hero.OnLift);
    low = std::min(low, game::World.Objects[1].Y);
    high = std::max(high, game::World.Objects[1].Y);
  }
  // Kind 120 has a Travel of 2.0, so the object swings its full way even with CollisionSlot at -1.
  EXPECT_NEAR(high - low, 2.0f, 0.01f);
  EXPECT_EQ(near.Y, 3.0f);
  EXPECT_EQ(game::Hero.Y, 3 + 0.5f + game::Hero.FootOffset);
}

TEST_F(LiftTest, KindsAbove100AreLiftsWithTheirSwingInTenths) {
  ClearTables();
  struct Case {
    int Kind;
    float Travel, Direction; // Direction 0: not a lift
  };
  // Below 200 the travel is (kind - 100) / 10 with direction 1, from 200 on it is (kind - 200) /
  // 10 with direction -1: 130 gives 3.0 and 215 gives 1.5. Kind 200 is still a lift, though its
  // travel is 0.
  const Case cases[] = {{0, 0, 0},       {1, 0, 0},      {2, 0, 0},      {100, 0, 0},
                        {101, 0.1f, 1},  {130, 3.0f, 1}, {199, 9.9f, 1}, {200, 0, -1},
                        {215, 1.5f, -1}, {255, 5.5f, -1}};
  // The x is ten times the index, so kind 101 at index 4 stands at 40 and kind 130 at index 5
  // stands at 50, which the boxes below rely on.
  for (size_t i = 0; i < std::size(cases); ++i)
    AddObject(10.0f * static_cast<float>(i), 2, 24.8f, 1, "lift", cases[i].Kind);
  AddBox(40, 0, 1, 1, 1, 0.5f);     // the kind-101 object's x
  AddBox(40, 5, 1, 1, 1, 0.5f);     // a second box at the same x is not taken
  AddBox(50.01f, 0, 1, 1, 1, 0.5f); // near but not equal: kind 130 has no box
  Form.BuildLiftTable();
  int lift = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].Direction == 0) continue;
    ASSERT_LT(lift, game::World.LiftCount);
    const Lift& l = game::World.Lifts[++lift];
    // Objects fill the slots from 1, so the case at index i is in slot i + 1; the lifts keep the
    // objects' order.
    EXPECT_EQ(l.ObjectSlot, static_cast<int>(i) + 1) << cases[i].Kind;
    EXPECT_FLOAT_EQ(l.Travel, cases[i].Travel) << cases[i].Kind;
    EXPECT_EQ(l.Direction, cases[i].Direction) << cases[i].Kind;
    EXPECT_EQ(l.BaseY, 2.0f);
    EXPECT_EQ(l.CollisionSlot, cases[i].Kind == 101 ? 1 : -1) << cases[i].Kind;
  }
  // Catches extra entries, such as one made for a kind of 100 or less.
  EXPECT_EQ(game::World.LiftCount, lift);
}

TEST_F(LiftTest, MoreThanAHundredLiftsAreRefused) {
  ClearTables();
  for (int i = 0; i < 101; ++i)
    AddObject(static_cast<float>(i), 0, 24.8f, 1, "lift", 110);
  EXPECT_THROW(Form.BuildLiftTable(), LevelError);
  // Even after the refusal the count must stay within the table, since it tells other code how
  // many entries to go through.
  EXPECT_LE(game::World.LiftCount, kMaxLifts);
}

} // namespace

} // namespace levelworldtest
