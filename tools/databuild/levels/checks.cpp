// The whole-level checks, once everything is placed: the statements every level needs, the
// limits, box tops the game could not stand the hero on, the sizes of the game's tables, lifts
// and their boxes, the goal against the gifts, and whether the hero can reach it all.
#include "levels/checks.h"

#include "levels/catalogue.h"
#include "levels/compiler.h"
#include "levels/reach.h"

#include <algorithm>

namespace databuild::level {

void CheckRequired(const Level& lv, Diagnostics& d) {
  for (const char* word : {"start", "end", "limits"})
    if (!lv.Seen.count(word)) d.Error(1, std::string("the level has no ") + word + " statement");
  if (lv.Land.ProfileX.empty()) d.Error(1, "the level has no ground statement (its profile)");
}

void CheckLimits(const Level& lv, Diagnostics& d) {
  const auto line = [&](const char* w) { return lv.Seen.count(w) ? lv.Seen.at(w) : 1; };
  if (lv.StartX < lv.MinX || lv.StartX > lv.MaxX)
    d.Error(line("start"), "start x " + FormatFloat(lv.StartX) + " lies outside min_x..max_x (" +
                               FormatFloat(lv.MinX) + ".." + FormatFloat(lv.MaxX) + ")");
  if (lv.EndX < lv.MinX || lv.EndX > lv.MaxX)
    d.Error(line("end"), "end x " + FormatFloat(lv.EndX) + " lies outside min_x..max_x (" +
                             FormatFloat(lv.MinX) + ".." + FormatFloat(lv.MaxX) + ")");
}

// Box tops the game cannot use. It takes a standing height of exactly 0 for "no box" and only
// counts tops above the last one found, so a top at or below 0 never carries the hero. And a
// box under the hero decides the floor even where the landscape is higher, so a top below the
// ground anywhere the hero can stand on it would pull the hero into the ground there.
void CheckTops(const Level& lv, Diagnostics& d) {
  constexpr float kStep = 0.25f, kTolerance = 0.01f;
  for (const BoxRec& b : lv.Boxes) {
    const float lowest =
        b.LiftKind > kKindLiftDown ? b.Top() - float(b.LiftKind - kKindLiftDown) / 10.0f : b.Top();
    if (lowest <= 0.0f) {
      d.Error(b.Line, "this top reaches height " + FormatFloat(lowest) +
                          ": the game never stands the hero on a top at or below 0");
      continue;
    }
    for (float x = b.X - b.Left - kBoxSideMargin; x <= b.X + b.Right + kBoxSideMargin; x += kStep) {
      const float ground = lv.Grid.HeightAt(x, kPlayZ);
      if (ground <= lowest + kTolerance) continue;
      d.Error(b.Line, "this top (height " + FormatFloat(lowest) + ") lies below the ground (" +
                          FormatFloat(ground) + ") at x " + FormatFloat(x) +
                          ": the hero would be stood inside the ground there");
      break;
    }
  }
}

void CheckTables(const Level& lv, Diagnostics& d) {
  const auto over = [&](size_t n, int max, const char* what, int line) {
    if (n > size_t(max))
      d.Error(line, "the level has " + std::to_string(n) + " " + what +
                        "; the game's table holds " + std::to_string(max));
  };
  over(lv.Objects.size(), kMaxObjects, "objects", lv.Objects.empty() ? 1 : lv.Objects.back().Line);
  over(lv.Boxes.size(), kMaxBoxes, "collision boxes", lv.Boxes.empty() ? 1 : lv.Boxes.back().Line);
  over(lv.Enemies.size(), kMaxEnemies, "enemies", lv.Enemies.empty() ? 1 : lv.Enemies.back().Line);
  over(lv.Popups.size(), kMaxPopups, "pop-ups", lv.Popups.empty() ? 1 : lv.Popups.back().Line);
  size_t drops = 0;
  for (const EnemyRec& e : lv.Enemies)
    drops += e.Drop != 0;
  if (lv.Pickups.size() + drops > size_t(kMaxPickups))
    d.Error(lv.Pickups.empty() ? 1 : lv.Pickups.back().Line,
            "the level places " + std::to_string(lv.Pickups.size()) +
                " pick-ups and enemies drop " + std::to_string(drops) +
                "; the game's table holds " + std::to_string(kMaxPickups));
}

// Every lift must find its own box: the game takes the first box whose x equals the lift's.
int CheckLifts(const Level& lv, const std::vector<size_t>& order, Diagnostics& d) {
  int lifts = 0;
  for (size_t slot : order) {
    const ObjectRec& o = lv.Objects[slot];
    if (o.Kind <= kKindLiftUp) continue;
    ++lifts;
    const auto first =
        std::find_if(lv.Boxes.begin(), lv.Boxes.end(), [&](const BoxRec& b) { return b.X == o.X; });
    if (first == lv.Boxes.end()) {
      d.Error(o.Line, "a lift (kind " + std::to_string(o.Kind) + ") at x " + FormatFloat(o.X) +
                          " has no collision box at the same x");
    } else if (o.LiftBoxLine ? first->Line != o.LiftBoxLine : first->LiftKind != 0) {
      d.Error(o.Line, "the lift at x " + FormatFloat(o.X) + " would move the box of line " +
                          std::to_string(first->Line) +
                          ", the first box at the same x; move one of them");
    }
  }
  if (lifts > kMaxLifts)
    d.Error(1, "the level has " + std::to_string(lifts) + " lifts; the game's table holds " +
                   std::to_string(kMaxLifts));
  return lifts;
}

int CheckGoal(const Level& lv, Diagnostics& d) {
  int gifts = 0, bigGifts = 0;
  for (const PickupRec& p : lv.Pickups) {
    gifts += p.Kind == kPickupGift;
    bigGifts += p.Kind == kPickupBigGift;
  }
  for (const EnemyRec& e : lv.Enemies) {
    gifts += e.Drop == kPickupGift;
    bigGifts += e.Drop == kPickupBigGift;
  }
  const int reachable = gifts + kBigGiftGoal * bigGifts;
  const int line = lv.Seen.count("goal") ? lv.Seen.at("goal") : 1;
  if (lv.GoalAuto) {
    if (reachable == 0) d.Error(line, "goal auto: the level has no gifts to collect");
    return reachable;
  }
  if (lv.Goal > reachable)
    d.Error(line, "goal " + std::to_string(lv.Goal) + " needs more than the level's gifts (" +
                      std::to_string(gifts) + " gifts and " + std::to_string(bigGifts) +
                      " big gifts count " + std::to_string(reachable) + ")");
  else if (bigGifts > 0 && lv.Goal != reachable)
    d.Error(line, "goal " + std::to_string(lv.Goal) + " with big gifts must be exactly " +
                      std::to_string(reachable) +
                      ": a big gift taken early would drive the count past 0 and the mission "
                      "could never end");
  return lv.Goal;
}

void CheckReach(const Level& lv, Diagnostics& d) {
  ReachInput in;
  in.MinX = lv.MinX;
  in.MaxX = lv.MaxX;
  in.StartX = lv.StartX;
  in.EndX = lv.EndX;
  in.StartFeet = StartY(lv) - kFootOffset;
  in.StartLine = lv.Seen.count("start") ? lv.Seen.at("start") : 1;
  in.EndLine = lv.Seen.count("end") ? lv.Seen.at("end") : 1;
  in.Ground = [&lv](float x) { return lv.Grid.HeightAt(x, kPlayZ); };
  for (const BoxRec& b : lv.Boxes) {
    ReachBox r;
    r.Left = b.X - b.Left;
    r.Right = b.X + b.Right;
    r.Bottom = b.Y;
    r.TopLow = r.TopHigh = b.Top();
    if (b.LiftKind > kKindLiftDown)
      r.TopLow -= float(b.LiftKind - kKindLiftDown) / 10.0f;
    else if (b.LiftKind > kKindLiftUp)
      r.TopHigh += float(b.LiftKind - kKindLiftUp) / 10.0f;
    r.Solid = !b.Pass;
    r.Spring = b.Surface == kSurfaceSpring;
    r.Wall = b.Wall;
    r.Line = b.Line;
    in.Boxes.push_back(r);
  }
  for (const PickupRec& p : lv.Pickups)
    in.Pickups.push_back({p.X, p.ReachY, p.Line});
  for (const ReachProblem& p : CheckReachability(in))
    d.Error(p.Line, p.Message);
}

} // namespace databuild::level
