// What the whole-screen and banner pictures share: their sizes, the navy ink of their outlines
// and lettering, the sun rays of the banners and the story, and the drawing of each picture.
#pragma once

#include "art/draw.h"

#include <array>
#include <filesystem>
#include <vector>

namespace art::screens {

constexpr double kScreenW = 1280, kScreenH = 1024;
constexpr double kMapW = 1024, kMapH = 512;
constexpr int kSpots = 6; // one place per campaign level (game/world/campaign.h)
constexpr Rgb kNavyInk = Hex(0x0E1834);

// Marker places in pixels of the map; the shipped lvl/global.mgi is read when the content
// tree has it, so the drawn places follow the markers. The trail winds up from the meadows
// over the peaks, down into the woods and up again to the summit.
std::array<Pt, kSpots> MapSpots(const std::filesystem::path& content);
// The world map (gfx/menu/world.dds).
void WorldMap(cairo_t* cr, const std::array<Pt, kSpots>& spots);

// The banners (gfx/menu): a level done, the game over, the credits text.
void Rays(cairo_t* cr, double cx, double cy, double r, int n, Rgb c, double a);
void EndMission(cairo_t* cr);
void GameOver(cairo_t* cr, const char* text);
struct CreditLine {
  const char* Role;
  const char* Name;
};
void Credits(cairo_t* cr, const std::vector<CreditLine>& lines, const char* thanks);

// The story splashes (gfx/splash/*.jpg).
// 1. A storm whirls the village's gifts away from under the festival tree.
void StoryStorm(cairo_t* cr);
// 2. The hero sets out to gather them back: a gift held high, more scattered over the hills.
void StoryGather(cairo_t* cr);
// 3. Where it goes: the trail through meadow hills, misty lakes and frozen peaks.
void StoryJourney(cairo_t* cr);
// 4. Halfway: over the frozen peaks at dusk, the hero looks down the lantern-lit trail into the
// dark woods, past a frozen waterfall, to the glacier summit under the aurora.
void StoryMidway(cairo_t* cr);
// The ending: every gift back under the tree, fireworks over the village.
void StoryEnd(cairo_t* cr);

} // namespace art::screens
