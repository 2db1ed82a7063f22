// What generation g of the save loop writes, and how a reader tells which generation a whole
// file holds.
#pragma once

#include "app/profiles.h"
#include "config/config_file.h"

#include <cstring>
#include <optional>
#include <string>

namespace savekill {

inline game::ProfileRecord Record(int g) {
  game::ProfileRecord r;
  r.Head = r.Arms = r.Torso = r.Legs = r.Level = r.Score = r.Difficulty = r.LevelsDone = g;
  r.Colour = static_cast<uint32_t>(g);
  r.Created = 1;
  r.Lives = static_cast<uint8_t>(g);
  return r;
}

// The generation every field of r agrees on; nothing when they disagree.
inline std::optional<int> RecordGeneration(const game::ProfileRecord& r) {
  const int g = r.Head;
  const game::ProfileRecord whole = Record(g);
  if (g <= 0 || std::memcmp(&whole, &r, sizeof r) != 0) return std::nullopt;
  return g;
}

inline void Names(int g, std::string (&names)[game::kProfileNameCount]) {
  const std::string n = std::to_string(g);
  names[0] = "gen" + n;
  names[1] = "-";
  names[2] = "chk" + n;
  names[3] = "-";
}

inline config::SectionValues ConfigValues(int g) {
  const std::string n = std::to_string(g);
  return {"setup", {{"generation", n}, {"check", n}}};
}

} // namespace savekill
