// Can the hero get there? A walk over the level's surfaces from the start: the ground between
// solid boxes, box tops and lifts, joined wherever a jump (or a fall) leads from one to the
// next. It finds platforms, gifts and ends placed out of reach; it is a designer's check, not a
// proof (it does not model heads bumping into boxes from below).
#pragma once

#include "formats/actors.h"

#include <functional>
#include <string>
#include <vector>

namespace databuild::level {

// The hero's reach, from its jump: a jump rises about 4.05 (a springboard throws about 7.9),
// and a run-up carries it about 5 units across on the flat, less onto something higher: the arc
// is followed (see JumpAcross). A player does not leave from the very edge every time, so only
// a share of the arc counts.
constexpr float kJumpUp = 4.0f;
constexpr float kSpringUp = 7.8f;
constexpr float kJumpAcross = 5.0f;
constexpr float kJumpSpeed = 4.5f;      // the hero's upward speed leaving the ground
constexpr float kSpringSpeed = 6.3f;    // and leaving a springboard
constexpr float kRisePerSpeed = 0.004f; // units per ms for each unit of upward speed
constexpr float kGravity = 0.01f;       // upward speed lost per ms
constexpr float kAirAcross = 0.006f;    // units per ms across at full air speed
constexpr float kReachShare = 0.8f;     // of the arc's full width a level may ask for
constexpr float kHeroHeight = 3.8f;     // feet to head
constexpr float kHeroFeet = formats::kHeroFootOffset;
constexpr float kGrabDistance = 1.45f;  // a pick-up is taken within 1.5 of the reference point
constexpr float kBoxSideMargin = 0.45f; // the hero stands on a box this far beyond its reach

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
