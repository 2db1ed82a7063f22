// config.ini as text: finding a value, and setting chosen keys of a section while every other
// line (comments, keys nobody here knows, other sections) stays as the player left it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config {

struct KeyValue {
  std::string Key;
  std::string Value;
};

// The keys one program sets in one section, in the order a new section lists them.
struct SectionValues {
  std::string Section;
  std::vector<KeyValue> Values;
};

// The value of key in section with its blanks trimmed, read as the game's INI reader reads it:
// sections and keys ignore case, a repeated key's last value counts, lines starting with ";" or
// "#" are comments. Nothing when the section or key is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// text with each key of update set: a key already in the section (anywhere it is repeated) gets
// the new value in its own line and spelling; a missing key is added after the section's last
// key; a missing section is added at the end. Other lines keep their bytes and line endings;
// added lines end the way the text's first line does.
std::string UpdateSection(std::string_view text, const SectionValues& update);

// The whole file; a missing file reads as empty text. False with a message when the file exists
// but cannot be read.
bool ReadConfigText(const std::string& path, std::string& text, std::string& error);

// Applies updates to the file in order and replaces it whole, so a crash leaves the old file or
// the new one. A file that exists but cannot be read is left alone: writing would lose the
// player's other lines. False with a message when it cannot.
bool UpdateConfigFile(const std::string& path, const std::vector<SectionValues>& updates,
                      std::string& error);

} // namespace config
