// Tutorial pop-ups (pictures tied to stretches of the level that grow in at the upper right while
// the hero walks through them) and the end-of-mission banner that closes a completed level.
#pragma once

#include <cstdint>
#include <string>

namespace game {

constexpr int kPopUpSlots = 100;

struct PopUp {
  float XLeft = 0, XRight = 0; // the stretch, both ends outside
  std::string Tex;             // picture name, also the texture's name
  bool Active = false;         // filled from the level's popup.mgi
};

// Per slot, kept from level to level: 0 hidden, 1 fading in, 2 shown, -1 fading out.
enum : int32_t { PopUpHidden = 0, PopUpFadingIn = 1, PopUpShown = 2, PopUpFadingOut = -1 };

// The level's pop-ups and the banner. Level loading fills the slots and restarts the banner;
// the pop-up step owns the rest.
struct PopUpTable {
  PopUp Slots[kPopUpSlots + 1]; // slots 1..100; 0 is unused
  uint8_t Count = 0;            // filled slots; 0 switches the per-frame step off
  int32_t States[kPopUpSlots + 1] = {};
  float Alpha[kPopUpSlots + 1] = {};      // 0..1
  float DrawnAlpha[kPopUpSlots + 1] = {}; // what this frame draws; -1 not drawn
  float BannerTime = 0.0f; // the banner's progress in units of 20 ms; 250 ends the level
};

extern PopUpTable PopUps;

// Fills the slots from lvl\levelN\popup.mgi and loads each picture for the game's language.
void LoadPopUps(int level);
// Deletes the pictures and empties every slot.
void FreePopUps();
// One frame of every pop-up for the hero at x: enter, fade, the "popup" sound.
void StepPopUps(float x);
// The pop-ups of the last StepPopUps.
void DrawPopUps();
// One frame of the end-of-mission banner (while MissionEnded); after 250 units (5 s at a
// steady frame time) it stops every sound and sets State::LevelComplete.
void StepMissionBanner();
// The banner at its stepped time.
void DrawMissionBanner();

} // namespace game
