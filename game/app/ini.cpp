// INI reading through SimpleIni with the game's default rules.
#include "app/ini.h"
#include "app/float_text.h"

// Debian ships SimpleIni with its bodies behind SI_IMPLEMENTATION; the game reads bytes, no
// UTF-8 conversion.
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace game {

// Loads an INI file once, in the constructor, and answers every read from that copy in memory, so
// later changes on disk are not seen. Numbers go from the raw text through Trim and a whole-text
// parse, and a failure on the way gives the caller's default. Impl is defined here to keep
// SimpleIni out of the header.
struct IniFile::Impl {
  CSimpleIniA ini{false, false, false}; // not UTF-8, no multi-keys, no multi-lines
  bool loaded = false;
};

IniFile::IniFile(const std::string& path) : impl_(std::make_unique<Impl>()) {
  // SimpleIni reports errors as negative codes, so zero and above mean the file was read.
  impl_->loaded = impl_->ini.LoadFile(path.c_str()) >= 0;
}

// Defined here because unique_ptr can only delete Impl where the type is complete.
IniFile::~IniFile() = default;

bool IniFile::Loaded() const {
  return impl_->loaded;
}

bool IniFile::HasSection(const std::string& section) const {
  // A missing section has size -1; an empty one has size 0 and still counts as present.
  return impl_->ini.GetSectionSize(section.c_str()) >= 0;
}

namespace {
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
} // namespace

bool ParseIniInt(const std::string& text, int& out) {
  std::string t = Trim(text);
  // from_chars takes a leading "-" but not a "+", so "+5" needs this to read as 5.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  int v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Parsing must reach the end of the text: "12abc" stops at "a" and is refused, as is a number
  // too big for int. out then keeps its old value.
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  out = v;
  return true;
}

bool ParseIniFloat(const std::string& text, float& out) {
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  return ParseFloat(t, out);
}

int IniFile::ReadInt(const std::string& section, const std::string& key, int def) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  int out = def;
  if (v == nullptr || !ParseIniInt(v, out)) return def;
  return out;
}

float IniFile::ReadFloat(const std::string& section, const std::string& key, float def) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  float out = def;
  if (v == nullptr || !ParseIniFloat(v, out)) return def;
  return out;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  // Only a missing key gives the default; a key with an empty value returns the empty string.
  return v == nullptr ? def : std::string(v);
}

} // namespace game
