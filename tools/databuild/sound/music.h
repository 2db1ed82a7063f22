// The game's tunes, each written as note patterns and played on the synthesiser's voices. The
// loops are a whole number of bars long and carry their own tails across the seam.
#pragma once

#include "sound/synth.h"

namespace music {

synth::Buffer MainMenu();     // "music_menu": the game's theme, bouncy, C major
synth::Buffer WorldMap();     // "music_levelinfo": a little march for setting out, D major
synth::Buffer Meadow();       // "music_level0": sunny, plucked, G major
synth::Buffer Lake();         // "music_level1": watery marimba ripples, E minor
synth::Buffer SnowyNight();   // "music_level2": music box and sleigh bells, A minor
synth::Buffer WoodsAtDusk();  // "music_level3": a slow flute over a harp, D dorian
synth::Buffer FrozenFalls();  // "music_level4": a celesta waltz over plucked strings, E minor
synth::Buffer AuroraSummit(); // "music_level5": strings, choir and horn, C minor to E-flat
synth::Buffer Intro();        // "intro": the logo music, a slow loop of bell chimes
synth::Buffer Storybook();    // "splash_music": a storybook waltz for the story pictures
synth::Buffer EndMission();   // "end_mission": a short brass fanfare
synth::Buffer GameOver();     // "game_over": a sad little jingle
synth::Buffer CtfMode();      // "ctf_mode": a horn call

} // namespace music
