// Player profiles: the active player's 44-byte progress record, its file, and the list of the
// four profile names.
#pragma once

#include "formats/profile_record.h"

#include <cstdint>
#include <string>

namespace game {

using formats::kProfileRecordSize;
using formats::ProfileRecord;

constexpr int kProfileNameCount = 4;
constexpr int kProfileDefaultLives = 5;
constexpr int kProfileDefaultDifficulty = 1;
constexpr uint32_t kProfileDefaultColour = 0xFFFF0000; // the first player colour: opaque red

extern ProfileRecord Profile; // the active profile; all zero until the first LoadProfile
extern int ProfileIndex;      // only slot 0 is ever used
extern std::string ProfileNames[kProfileNameCount]; // "-" marks an unused slot

// Reads "profiles\list.mgf". A missing or unreadable list gives four "-" names (logged) and
// is written fresh at the next save. Returns whether the file held any line.
bool LoadProfileList();
// Writes the four names, one per CR LF line, atomically. False (logged) when it cannot.
bool SaveProfileList();
// Deletes profile file n (a missing one is no error) and logs its path.
void DeleteProfile(int n);
// Fills Profile from file n, or with the defaults when there is none. A short or unreadable
// file is logged, kept beside under another name, and replaced by the defaults.
void LoadProfile(int n);
// Writes Profile to file n: a temporary file beside it, flushed to disk, renamed over the old
// one; the directory is created when missing. False (logged) when the save failed, in which
// case the previous file is untouched.
bool SaveProfile(int n);

// "profiles/profile<n>/profile.mgf" under the game directory.
std::string ProfilePath(int n);

} // namespace game
