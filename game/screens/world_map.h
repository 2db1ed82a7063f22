// The world map between levels: the campaign's places, the next level marked and named, and
// the buttons to play it or go back to the main menu.
#pragma once

namespace game {

// One frame of the map for the given campaign level: a marker for each of the campaign's levels.
void WorldMap(int level);

} // namespace game
