// The actors in the real game, through the state log: the campaign's first level populated,
// patrols and hurts, a stomp, a throw, pick-ups counting towards the end of the mission with
// its banner and the saved progress, tutorial pop-ups, and no collecting in debug mode.
#include "play_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

using playrun::PlayOptions;
using playrun::PlayRun;
using playrun::Tick;

namespace {

constexpr int kWorldMap = 11, kLevelComplete = 6;

// Lines of an actor file of the built campaign level 0 that start with `start`.
int Lines(const char* file, const std::string& start) {
  std::ifstream in(std::string(playrun::kPaths.GameData) + "/lvl/level0/" + file);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    n += line.rfind(start, 0) == 0;
  return n;
}

// The first playing tick (index) at which pred holds, -1 if none.
template <typename P> int FirstWhere(const std::vector<Tick>& ticks, P pred) {
  for (size_t i = 0; i < ticks.size(); ++i)
    if (pred(ticks[i])) return static_cast<int>(i);
  return -1;
}

TEST(ActorsPlay, TheFirstCampaignLevelHasItsEnemiesPickUpsGoalAndWalkingPopUp) {
  PlayOptions o;
  o.CampaignLevels = true;
  const PlayRun run(0, {}, 200, o);
  ASSERT_GE(run.Playing().size(), 200u);
  const Tick& first = run.Playing().front();
  EXPECT_EQ(first["EnemiesActive"], Lines("cpu.mgi", "["));
  EXPECT_EQ(first["GoodiesActive"], Lines("goodies.mgi", "["));
  EXPECT_GE(first["EnemiesActive"], 5);
  // The goal counts the placed gifts and those the enemies drop; a big gift counts 100.
  EXPECT_EQ(first["GoalsLeft"], Lines("goodies.mgi", "t=2") + Lines("cpu.mgi", "g=2") +
                                    100 * (Lines("goodies.mgi", "t=4") + Lines("cpu.mgi", "g=4")));
  // The hero starts inside the walking pop-up's stretch: it grows in with its sound.
  EXPECT_TRUE(first.Heard("popup"));
  EXPECT_EQ(run.Playing()[20]["PopUpsShown"], 1);
  // The first bear (x 140, patrol 6) is on its way.
  const double x0 = first["Enemy1X"];
  const double x1 = run.Playing().back()["Enemy1X"];
  EXPECT_NE(x0, x1);
  for (const Tick& t : run.Playing()) {
    EXPECT_GE(t["Enemy1X"], 134 - 0.05);
    EXPECT_LE(t["Enemy1X"], 146 + 0.05);
  }
}

TEST(ActorsPlay, CollectingTheLastGiftEndsTheMissionWithTheBannerAndSavesTheNextLevel) {
  const PlayRun run(0, {}, 440); // the banner takes 5 s once the frame time has settled
  const auto& t = run.Playing();
  ASSERT_GE(t.size(), 2u);
  // The hero stands on the gift and a sweet: both are taken in the first frame.
  EXPECT_EQ(t[0]["GoalsLeft"], 0);
  EXPECT_EQ(t[0]["Score"], 10);
  EXPECT_TRUE(t[0].Heard("gift"));
  EXPECT_TRUE(t[0].Heard("pickup"));
  EXPECT_EQ(t[0]["GoodiesActive"], 0);
  // The next frame ends the mission: every sound stops and the fanfare plays.
  EXPECT_EQ(t[1]["MissionEnded"], 1);
  EXPECT_TRUE(t[1].Heard("end_mission"));
  EXPECT_GT(t[1]["BannerTime"], 0);
  const int complete = FirstWhere(t, [](const Tick& k) { return k["GameState"] != 2; });
  ASSERT_GT(complete, 1);
  ASSERT_LT(complete + 1, static_cast<int>(t.size()));
  EXPECT_EQ(t[complete]["GameState"], kLevelComplete);
  EXPECT_GT(t[complete]["BannerTime"], 250);
  EXPECT_LE(t[complete - 1]["BannerTime"], 250);
  EXPECT_EQ(t[complete + 1]["GameState"], kWorldMap);

  std::ifstream f(run.Dir() / "profiles" / "profile0" / "profile.mgf", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), {});
  ASSERT_EQ(bytes.size(), 44u);
  int32_t level = 0, done = 0;
  std::memcpy(&level, bytes.data() + 24, 4);
  std::memcpy(&done, bytes.data() + 40, 4);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(done, 1);
}

TEST(ActorsPlay, NothingIsCollectedInDebugMode) {
  PlayOptions o;
  o.Debug = 1;
  const PlayRun run(0, {}, 60, o);
  ASSERT_GE(run.Playing().size(), 60u);
  for (const Tick& t : run.Playing()) {
    EXPECT_EQ(t["GoalsLeft"], 1);
    EXPECT_EQ(t["GoodiesActive"], 2);
    EXPECT_EQ(t["MissionEnded"], 0);
  }
}

TEST(ActorsPlay, ABearPatrolsItsRangeAndHurtsTheHeroItWalksInto) {
  const PlayRun run(1, {}, 700);
  const auto& t = run.Playing();
  ASSERT_GE(t.size(), 700u);
  EXPECT_EQ(t[0]["EnemiesActive"], 2);
  double lo = 1e9, hi = -1e9;
  for (const Tick& k : t) {
    lo = std::min(lo, k["Enemy1X"]);
    hi = std::max(hi, k["Enemy1X"]);
  }
  EXPECT_NEAR(lo, 11, 0.05);
  EXPECT_NEAR(hi, 17, 0.05);
  const int hurt = FirstWhere(t, [](const Tick& k) { return k.Heard("hurt"); });
  ASSERT_GE(hurt, 0);
  EXPECT_EQ(t[hurt]["PlayerHealth"], 4);
  // Three seconds of god mode swallow every further touch.
  for (int i = hurt; i < std::min<int>(hurt + 180, static_cast<int>(t.size())); ++i)
    EXPECT_GE(t[i]["PlayerHealth"], 4);
}

TEST(ActorsPlay, ABearStompedFromAboveIsDefeatedAndFadesOutLeavingItsDrop) {
  const PlayRun run(2, {}, 500);
  const auto& t = run.Playing();
  ASSERT_GE(t.size(), 500u);
  const int kill = FirstWhere(t, [](const Tick& k) { return k.Heard("kill"); });
  ASSERT_GE(kill, 0);
  EXPECT_EQ(t[kill]["EnemiesActive"], 0);
  EXPECT_EQ(t[kill]["EnemiesDying"], 1);
  EXPECT_EQ(t[kill]["Score"], 100);
  EXPECT_EQ(t[kill]["GoodiesActive"], 2); // the far gift and the bear's snowballs
  EXPECT_EQ(t[kill]["PlayerHealth"], 5);
  EXPECT_GT(t[kill]["PlayerVY"], 0); // the hero bounced off it
  EXPECT_EQ(t[kill - 1]["Enemy1Health"], 1);
  // It fades out over 4 s: 250 frames of 16 ms once the frame time has settled.
  ASSERT_LT(kill + 330, static_cast<int>(t.size()));
  EXPECT_EQ(t[kill + 200]["EnemiesDying"], 1);
  EXPECT_EQ(t[kill + 330]["EnemiesDying"], 0);
}

TEST(ActorsPlay, AThrownSnowballDefeatsTheBearAhead) {
  const PlayRun run(3, {{"SPACE", 60, 70}}, 200); // the hero has landed by then
  const auto& t = run.Playing();
  ASSERT_GE(t.size(), 200u);
  const int shot = FirstWhere(t, [](const Tick& k) { return k.Heard("shoot"); });
  ASSERT_GE(shot, 60);
  EXPECT_EQ(t[shot]["PlayerAmmo"], 3);
  EXPECT_EQ(t[shot]["ProjectilesActive"], 1);
  const int kill = FirstWhere(t, [](const Tick& k) { return k.Heard("kill"); });
  ASSERT_GT(kill, shot);
  EXPECT_EQ(t[kill]["ProjectilesActive"], 0);
  EXPECT_EQ(t[kill]["EnemiesActive"], 0);
  EXPECT_EQ(t[kill]["Score"], 100);
  EXPECT_EQ(t.back()["PlayerAmmo"], 3); // one throw per press
}

TEST(ActorsPlay, TheWalkingPopUpShowsAtTheStartAndFadesOnceTheHeroWalksOut) {
  const PlayRun run(4, {{"D", 60, 160}}, 260);
  const auto& t = run.Playing();
  ASSERT_GE(t.size(), 260u);
  EXPECT_TRUE(t[0].Heard("popup"));
  EXPECT_EQ(t[30]["PopUpsShown"], 1);
  const int out = FirstWhere(t, [](const Tick& k) { return k["PlayerX"] >= 15; });
  ASSERT_GT(out, 60);
  EXPECT_EQ(t[out + 2]["PopUpsShown"], 1); // fading out
  EXPECT_EQ(t[out + 30]["PopUpsShown"], 0);
  EXPECT_EQ(t.back()["PopUpsShown"], 0);
}

} // namespace
