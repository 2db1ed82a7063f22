// INI reading with the game's rules: a missing file, section or key gives the default, and so
// does a number that does not parse; decimals use ".". Sections and keys ignore case.
#pragma once

#include <memory>
#include <string>

namespace game {

class IniFile {
public:
  explicit IniFile(const std::string& path); // a missing or unreadable file reads as empty
  ~IniFile();
  bool Loaded() const;
  bool HasSection(const std::string& section) const;
  int ReadInt(const std::string& section, const std::string& key, int def) const;
  float ReadFloat(const std::string& section, const std::string& key, float def) const;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whole-text number parsing as the INI reader does it (surrounding blanks allowed).
bool ParseIniInt(const std::string& text, int& out);
bool ParseIniFloat(const std::string& text, float& out);

} // namespace game
