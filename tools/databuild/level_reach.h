// Can the hero get there? A walk over the level's surfaces from the start: the ground between
// solid boxes, box tops and lifts, joined wherever a jump (or a fall) leads from one to the
// next. It finds platforms, gifts and ends placed out of reach; it is a designer's check, not a
// proof (it does not model heads bumping into boxes from below).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace databuild::level {

// The hero's reach, from its jump: a jump rises about 4.05 (a springboard throws about 7.9),
// and a run-up carries it about 5 units across.
constexpr float kJumpUp = 4.0f;
constexpr float kSpringUp = 7.8f;
constexpr float kJumpAcross = 5.0f;
constexpr float kFallAcrossPerDrop = 0.8f; // a longer fall carries it further across
constexpr float kHeroHeight = 3.8f;        // feet to head
constexpr float kHeroFeet = 2.45f;         // feet below the reference point
constexpr float kGrabDistance = 1.45f;     // a pick-up is taken within 1.5 of the reference point
constexpr float kBoxSideMargin = 0.45f;    // the hero stands on a box this far beyond its reach

struct ReachBox {
  float Left = 0, Right = 0; // the box's span (anchor − left reach .. anchor + right reach)
  float Bottom = 0;
  float TopLow = 0, TopHigh = 0; // the walkable top; a lift's lowest and highest
  bool Solid = false, Spring = false, Wall = false;
  int Line = 0;
};

struct ReachPickup {
  float X = 0, Y = 0;
  int Line = 0;
};

struct ReachInput {
  float MinX = 0, MaxX = 0, StartX = 0, EndX = 0;
  float StartFeet = 0; // where the hero's feet are at the start: it drops onto what is below
  int StartLine = 1, EndLine = 1;
  std::function<float(float)> Ground; // landscape height in the play plane
  std::vector<ReachBox> Boxes;
  std::vector<ReachPickup> Pickups;
};

struct ReachProblem {
  int Line = 0;
  std::string Message;
};

std::vector<ReachProblem> CheckReachability(const ReachInput& in);

} // namespace databuild::level
