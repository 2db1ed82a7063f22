// The whole-level checks the compiler runs once the statements have been read. Each records what
// is wrong, with the line to blame, in the diagnostics.
#pragma once

#include "levels/model.h"
#include "levels/source.h"

#include <cstddef>
#include <vector>

namespace databuild::level {

// The start, end, limits and ground statements every level needs (checked after the settings).
void CheckRequired(const Level& lv, Diagnostics& d);
// Start and end within the limits.
void CheckLimits(const Level& lv, Diagnostics& d);
// Box tops the game could never stand the hero on.
void CheckTops(const Level& lv, Diagnostics& d);
// What fits the game's fixed tables.
void CheckTables(const Level& lv, Diagnostics& d);
// Each lift finds its own box; returns the number of lifts. `order` is the objects' draw order.
int CheckLifts(const Level& lv, const std::vector<size_t>& order, Diagnostics& d);
// The goal against the gifts there are to collect; returns the goal the level is written with.
int CheckGoal(const Level& lv, Diagnostics& d);
// Whether the hero can reach the platforms, gifts and the end from the start.
void CheckReach(const Level& lv, Diagnostics& d);

} // namespace databuild::level
