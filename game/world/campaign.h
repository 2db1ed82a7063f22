// The campaign's length, shared by the level-complete step and the world map.
#pragma once

namespace game {

// Meadow Hills, Misty Lakes, Frozen Peaks, Duskwood Hollow, Frozen Falls and Aurora Summit: the
// ending follows the last of them.
constexpr int kCampaignLevels = 6;

// The first level past the frozen peaks: reaching it from a completed level tells the story of
// the way down into the woods before the map.
constexpr int kSecondHalfFirstLevel = 3;

} // namespace game
