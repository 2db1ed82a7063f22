// A player's saved progress, profiles/profile<n>/profile.mgf: one 44-byte record, stored byte for
// byte as laid out here (little-endian).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace formats {

static_assert(std::endian::native == std::endian::little,
              "the profile record is read and written as raw little-endian bytes");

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

} // namespace formats
