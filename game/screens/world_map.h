// The world map between levels: the campaign's places, the next level marked and named, and
// the buttons to play it or go back to the main menu.
#pragma once

namespace game {

constexpr int kWorldMapMarkers = 11; // markers 0..10 are drawn

// One frame of the map for the given campaign level.
void WorldMap(int level);

} // namespace game
