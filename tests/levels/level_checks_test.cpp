// The compiler refuses a level the game could not play, and says where: "file:line: why".
#include "levels/compiler.h"

#include <gtest/gtest.h>

using databuild::level::CompileError;
using databuild::level::CompileLevel;

namespace {

// Seven lines of a sound level; the lines a case adds start at line 8.
const std::string kHead = "limits 5 195\n"
                          "start 10\n"
                          "end 190\n"
                          "goal auto\n"
                          "ground 0 0 200 0\n"
                          "picture obj\\plank.dds\n"
                          "picture obj\\lift_wood.dds\n";

std::string Repeat(int n, const std::string& pattern) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    std::string line = pattern;
    const size_t at = line.find('#');
    if (at != std::string::npos) line.replace(at, 1, std::to_string(i));
    out += line + "\n";
  }
  return out;
}

struct Case {
  const char* Name;
  std::string Source;   // appended to kHead
  const char* Expected; // a part of the message
  bool Whole = false;   // Source is the whole level, without kHead
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.Name;
}

// A whole level with its own start, end and goal lines (lines 1 to 3).
std::string Own(const std::string& start, const std::string& end, const std::string& goal,
                const std::string& rest) {
  return start + "\n" + end + "\n" + goal + "\nlimits 5 195\nground 0 0 200 0\n" + rest;
}

std::string CompileMessage(const std::string& source) {
  try {
    CompileLevel(source, "broken.lvl");
  } catch (const CompileError& e) {
    return e.what();
  }
  return "(compiled without complaint)";
}

} // namespace

class RefusedLevel : public testing::TestWithParam<Case> {};

TEST_P(RefusedLevel, SaysWhereAndWhy) {
  const Case& c = GetParam();
  const std::string message = CompileMessage(c.Whole ? c.Source : kHead + c.Source);
  EXPECT_NE(message.find(c.Expected), std::string::npos) << "message: " << message;
}

const Case kCases[] = {
    // The tables.
    {"TooManyObjects", "pickup gift 100\n" + Repeat(7, "scatter tree1 z=30..100 every=0.06..0.07"),
     "objects; the game's table holds 20000"},
    {"TooManyBoxes", "pickup gift 100\n" + Repeat(1001, "box 100 -1 0.5 1 1 pass"),
     "collision boxes; the game's table holds 1000"},
    {"TooManyLifts", "pickup gift 100\n" + Repeat(101, "lift obj\\lift_wood.dds 1#.5 1 up 1"),
     "101 lifts; the game's table holds 100"},
    {"TooManyEnemies", "pickup gift 100\n" + Repeat(101, "enemy bear 100 patrol=3"),
     "101 enemies; the game's table holds 100"},
    {"TooManyPickups", Repeat(200, "pickup points 100") + "enemy bear 100 patrol=3 drop=gift\n",
     "the level places 200 pick-ups and enemies drop 1; the game's table holds 200"},
    {"TooManyPictures", "pickup gift 100\n" + Repeat(149, "picture +"),
     "broken.lvl:157: picture: more than 150"},
    // Pictures: every object's number must have a picture.
    {"PictureNotListed", "pickup gift 100\nobject obj\\spring.dds 50 30\n",
     "broken.lvl:9: picture \"obj\\spring.dds\" is not in this level's picture list"},
    {"ReservedNumber", "pickup gift 100\npicture +\nobject + 50 30\n",
     "broken.lvl:10: picture \"+\" is not in this level's picture list"},
    {"PictureNobodyDraws", "pickup gift 100\npicture obj\\nothing.dds\n",
     "broken.lvl:9: picture: \"obj\\nothing.dds\" is not a picture the builder draws"},
    {"GroupOutOfRange", "pickup gift 100\ngroups trees=17\n",
     "broken.lvl:9: groups: trees=17 needs drzewo_19.dds"},
    // Styles: only those the picture builder draws, every one of them named in the refusal.
    {"UnknownSky", "pickup gift 100\nsky dawn\n",
     "broken.lvl:9: the sky style \"dawn\" is not one of: meadow, lake, night, dusk, falls, "
     "aurora"},
    {"UnknownDetail", "pickup gift 100\nland woods forest\n",
     "broken.lvl:9: the detail style \"forest\" is not one of: meadow, lake, snow, woods, "
     "ice, glacier"},
    {"FadeNeedsUnitWidth", "pickup gift 100\nobject obj\\plank.dds 50 12 kind=fade\n",
     "broken.lvl:9: \"obj\\plank.dds\" is 4 wide: a kind=fade object needs a picture one unit "
     "wide"},
    {"WrongUse", "pickup gift 100\nhazard obj\\plank.dds 50\n",
     "broken.lvl:9: \"obj\\plank.dds\" is not a picture for a hazard"},
    // Lifts must find their own box.
    {"LiftWithoutBox", "pickup gift 100\nobject obj\\lift_wood.dds 50 25 kind=110\n",
     "broken.lvl:9: a lift (kind 110) at x 50 has no collision box at the same x"},
    {"LiftFindsAnotherBox",
     "pickup gift 100\nbox 50 0 1 1 1 pass\nlift obj\\lift_wood.dds 50 3 up 2\n",
     "broken.lvl:10: the lift at x 50 would move the box of line 9"},
    {"TopAtZero", "pickup gift 100\nplatform obj\\plank.dds 50 0\n",
     "broken.lvl:9: this top reaches height 0: the game never stands the hero on a top at or below "
     "0"},
    {"LiftSinksBelowZero", "pickup gift 100\nlift obj\\lift_wood.dds 50 2 down 3\n",
     "broken.lvl:9: this top reaches height -1"},
    // The game's 0 is the world's, not the source's: a level standing 3 high still has one.
    {"TopAtZeroBelowTheAltitude", "pickup gift 100\naltitude 3\nplatform obj\\plank.dds 50 -3\n",
     "broken.lvl:10: this top reaches height 0: the game never stands the hero on a top at or "
     "below 0"},
    {"AltitudeOutOfRange", "pickup gift 100\naltitude 25\n",
     "broken.lvl:9: altitude: the level stands from 0 to 20 high"},
    {"TopUnderTheGround",
     "start 10\nend 190\ngoal auto\nlimits 5 195\nground 0 2 200 2\npickup gift 100\n"
     "box 50 0 1 1 1 pass\n",
     "broken.lvl:7: this top (height 1) lies below the ground (2) at x 48.55", true},
    {"LiftTravel", "pickup gift 100\nlift obj\\lift_wood.dds 50 3 up 12\n",
     "broken.lvl:9: lift: travel runs from 0.1 to 9.9 going up"},
    // Goals.
    {"FewerGiftsThanGoal",
     Own("start 10", "end 190", "goal 3", "pickup gift 100\npickup gift 120\n"),
     "broken.lvl:3: goal 3 needs more than the level's gifts (2 gifts and 0 big gifts count 2)",
     true},
    {"BigGiftOvershoots",
     Own("start 10", "end 190", "goal 100", "pickup gift 100\npickup biggift 120\n"),
     "broken.lvl:3: goal 100 with big gifts must be exactly 101", true},
    {"NoGiftsAtAll", "", "broken.lvl:4: goal auto: the level has no gifts to collect"},
    // Start and end within the limits; the limits within the backdrop.
    {"StartOutside", Own("start 2", "end 190", "goal auto", "pickup gift 100\n"),
     "broken.lvl:1: start x 2 lies outside min_x..max_x (5..195)", true},
    {"EndOutside", Own("start 10", "end 300", "goal auto", "pickup gift 100\n"),
     "broken.lvl:2: end x 300 lies outside min_x..max_x (5..195)", true},
    {"BeyondBackdrop", "pickup gift 100\nlimits 5 1100\n", "limits: the backdrop covers the view"},
    // Reach.
    {"PlatformOutOfReach", "pickup gift 100\nplatform obj\\plank.dds 50 9\n",
     "broken.lvl:9: nothing leads up to this top at height 9"},
    // A jump carries 5 across on the flat but less on its way up: 4.3 across to a top 3 higher
    // is beyond its arc.
    {"LedgeBeyondTheArc",
     "pickup gift 100\nplatform obj\\plank.dds 50 3\nplatform obj\\plank.dds 58.5 6\n",
     "broken.lvl:10: nothing leads up to this top at height 6"},
    {"GiftOutOfReach", "pickup gift 100\npickup gift 60 up=7\n",
     "broken.lvl:9: the pick-up at x 60, height 8.5 is out of the hero's reach"},
    {"EndBehindAWall", "pickup gift 100\nbox 150 -1 12 1 1 wall\n",
     "broken.lvl:3: the end (x 190) cannot be reached from the start"},
    {"TooNearToBeDrawn", "pickup gift 100\nobject obj\\plank.dds 50 6\n",
     "broken.lvl:9: z 6 is outside the drawn depths"},
    // Statements.
    {"UnknownStatement", "pickup gift 100\ntrampoline 50\n",
     "broken.lvl:9: unknown statement \"trampoline\""},
    {"NotANumber", "pickup gift 100\nobject obj\\plank.dds fifty 30\n",
     "broken.lvl:9: object: x \"fifty\" is not a number"},
    {"UnknownOption", "pickup gift 100\nobject obj\\plank.dds 50 30 colour=red\n",
     "broken.lvl:9: object: unknown option colour=red"},
    {"GivenTwice", "pickup gift 100\nmusic a\nmusic b\n",
     "broken.lvl:10: music is given twice (first on line 9)"},
    {"ProfileBackwards", "pickup gift 100\nground 100 0 50 0\n",
     "broken.lvl:9: ground: x 100 does not follow 200"},
    {"HillOnThePath", "pickup gift 100\nhill 50 25 4 3\n",
     "broken.lvl:9: hill: it reaches into the play band"},
    {"UnknownId", "pickup gift 100\npickup ammo 50 on=nowhere\n",
     "broken.lvl:9: no platform, block, lift or box with id=nowhere"},
    {"EnemyTurningOnTheSpot", "pickup gift 100\nenemy bear 50\n",
     "broken.lvl:9: enemy: patrol=0 only suits a walker on a pass-through platform"},
};

INSTANTIATE_TEST_SUITE_P(Checks, RefusedLevel, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

TEST(RefusedLevel, TheHeadAloneWithAGiftCompiles) {
  EXPECT_EQ(CompileMessage(kHead + "pickup gift 100\n"), "(compiled without complaint)");
}

// The counterpart of GroupOutOfRange and the style refusals: the last groups drawn and both
// new lands' styles pass.
TEST(RefusedLevel, TheLastGroupsAndTheNewestStylesCompile) {
  for (const char* tail :
       {"sky falls\nland ice ice\ngroups trees=13 grass=13 others=13\n",
        "sky aurora\nland glacier glacier\ngroups trees=16 grass=16 others=16\n"})
    EXPECT_EQ(CompileMessage(kHead + "pickup gift 100\n" + tail), "(compiled without complaint)")
        << tail;
}

TEST(RefusedLevel, ALedgeWithinTheArcCompiles) {
  EXPECT_EQ(CompileMessage(kHead + "pickup gift 100\nplatform obj\\plank.dds 50 3\n"
                                   "platform obj\\plank.dds 57 6\n"),
            "(compiled without complaint)");
}

TEST(RefusedLevel, NamesEveryMissingSetting) {
  const std::string message = CompileMessage("goal auto\n");
  for (const char* part : {"broken.lvl:1: the level has no start statement",
                           "broken.lvl:1: the level has no end statement",
                           "broken.lvl:1: the level has no limits statement",
                           "broken.lvl:1: the level has no ground statement"})
    EXPECT_NE(message.find(part), std::string::npos) << message;
}
