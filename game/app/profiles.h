// Player profiles: the active player's 44-byte progress record, its file, and the list of the
// four profile names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

// Stored on disk byte for byte as laid out here (little-endian).
struct ProfileRecord {
  int32_t Head = 0;    // head variant 0..5
  int32_t Arms = 0;    // always equal to Torso
  int32_t Torso = 0;   // 0..3
  int32_t Legs = 0;    // 0..3
  uint32_t Colour = 0; // packed engine colour of the character
  uint8_t Created = 0; // appearance was confirmed
  uint8_t Pad1[3] = {};
  int32_t Level = 0; // campaign level to play next, 0-based
  int32_t Score = 0;
  uint8_t Lives = 0;
  uint8_t Pad2[3] = {};
  int32_t Difficulty = 0; // 1..3
  int32_t LevelsDone = 0; // levels completed in this campaign
};
constexpr size_t kProfileRecordSize = 44;
static_assert(sizeof(ProfileRecord) == kProfileRecordSize);
static_assert(offsetof(ProfileRecord, Head) == 0 && offsetof(ProfileRecord, Arms) == 4 &&
              offsetof(ProfileRecord, Torso) == 8 && offsetof(ProfileRecord, Legs) == 12 &&
              offsetof(ProfileRecord, Colour) == 16 && offsetof(ProfileRecord, Created) == 20 &&
              offsetof(ProfileRecord, Level) == 24 && offsetof(ProfileRecord, Score) == 28 &&
              offsetof(ProfileRecord, Lives) == 32 && offsetof(ProfileRecord, Difficulty) == 36 &&
              offsetof(ProfileRecord, LevelsDone) == 40);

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
