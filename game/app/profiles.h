// Player profiles: the active player's 44-byte progress record, its file, and the list of the
// four profile names.
#pragma once

#include "formats/profile_record.h"

#include <tv/tv.h>

#include <cstdint>
#include <string>

namespace game {

using formats::kProfileRecordSize;
using formats::ProfileRecord;

constexpr int kProfileNameCount = 4;
constexpr int kProfileDefaultLives = 5;
constexpr int kProfileDefaultDifficulty = 1;
constexpr uint32_t kProfileDefaultColour = 0xFFFF0000; // the first player colour: opaque red

constexpr int kPlayerColourCount = 6;

// The player's progress. The profile functions below own it; the states that end a level, lose
// a life or finish the campaign update the active record before they save it.
struct ProfileState {
  ProfileRecord Active;                  // all zero until the first LoadProfile
  int Index = 0;                         // only slot 0 is ever used
  std::string Names[kProfileNameCount];  // "-" marks an unused slot
  tv::Color Colours[kPlayerColourCount]; // the colours a new profile can take, built at start-up
};

extern ProfileState Profiles;

// Reads "profiles\list.mgf". A missing or unreadable list gives four "-" names (logged) and
// is written fresh at the next save. Returns whether the file held any line.
bool LoadProfileList();
// Writes the four names, one per CR LF line, atomically. False (logged) when it cannot.
bool SaveProfileList();
// Deletes profile file n (a missing one is no error) and logs its path.
void DeleteProfile(int n);
// Fills the active record from file n, or with the defaults when there is none. A short or
// unreadable file is logged, kept beside under another name, and replaced by the defaults.
void LoadProfile(int n);
// Writes the active record to file n: a temporary file beside it, flushed to disk, renamed over the
// old one; the directory is created when missing. False (logged) when the save failed, in which
// case the previous file is untouched.
bool SaveProfile(int n);

// "profiles/profile<n>/profile.mgf" under the game directory.
std::string ProfilePath(int n);

} // namespace game
