// Player profiles: the record file and the name list, both written so that a crash or a full
// disk never leaves a half-written save behind.
#include "app/profiles.h"

#include "app/engine_handles.h"
#include "app/paths.h"

#include <tv/files.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace game {

namespace fs = std::filesystem;

namespace {

const char* const kListFile = "list.mgf";
// The shipped list, in the data folder: a player's first list is a copy of it.
const char* const kDefaultList = "defaults\\profiles\\list.mgf";
const char* const kUnusedName = "-";
const char* const kLineEnd = "\r\n";
constexpr int kMaxDamagedCopies = 100; // profile.mgf.damaged, .damaged1 .. .damaged99
const char* const kTemporarySuffix = ".tmp";

// Set when the list could not be read: the next save writes it fresh.
bool ListNeedsWrite = false;

std::string ErrnoText() {
  return std::strerror(errno);
}

// Writes bytes to "<path>.tmp", flushes them to the disk, then renames the temporary file over
// path, so that path holds either the old or the new contents whatever happens in between.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  const std::string tmp = path + kTemporarySuffix;
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    WriteLog("cannot create " + tmp + ": " + ErrnoText());
    return false;
  }
  bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const std::string writeError = ok ? std::string() : ErrnoText();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    WriteLog("cannot write " + tmp + ": " + (writeError.empty() ? ErrnoText() : writeError));
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    WriteLog("cannot replace " + path + ": " + ErrnoText());
    std::remove(tmp.c_str());
    return false;
  }
  // The rename itself reaches the disk only with its directory.
  const std::string dir = fs::path(path).parent_path().string();
  if (std::FILE* d = std::fopen(dir.c_str(), "r")) {
    fsync(fileno(d));
    std::fclose(d);
  }
  tv::KeepPlayerFiles();
  return true;
}

bool EnsureDirectory(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    WriteLog("cannot create " + dir + ": " + ec.message());
    return false;
  }
  return true;
}

// Reads a whole file; false when it is missing, not a regular file, or a read fails.
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
    out.append(buf, got);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Lines as a text list sees them: CR LF, LF or CR ends a line; a last line without an ending
// still counts, an empty file has none.
int SplitLines(const std::string& text, std::string* lines, int capacity) {
  int count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    if (count < capacity) lines[count] = text.substr(pos, end - pos);
    ++count;
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return count;
}

// Moves a damaged or unreadable file aside so that nothing the player had is deleted.
void KeepDamaged(const std::string& path) {
  for (int k = 0; k < kMaxDamagedCopies; ++k) {
    const std::string aside = path + ".damaged" + (k == 0 ? std::string() : std::to_string(k));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
      WriteLog("damaged file kept as " + aside);
    } else {
      WriteLog("cannot move damaged file " + path + ": " + ErrnoText());
    }
    return;
  }
  WriteLog("damaged file left in place (too many kept copies): " + path);
}

// A save killed between writing its temporary file and the rename leaves that file behind: the
// start-up's load of the list clears them.
void RemoveSaveLeftovers() {
  const std::string list = Paths.ProfilesDir + kListFile;
  std::error_code ec;
  fs::remove(list + kTemporarySuffix, ec);
  tv::RemoveReplaceLeftovers(list); // the first list is a copy made by tv::CopyIfMissing
  for (int n = 0; n < kProfileNameCount; ++n)
    fs::remove(ProfilePath(n) + kTemporarySuffix, ec);
}

void SetDefaultProfile() {
  Profiles.Active = ProfileRecord{};
  Profiles.Active.Colour = kProfileDefaultColour;
  Profiles.Active.Lives = kProfileDefaultLives;
  Profiles.Active.Difficulty = kProfileDefaultDifficulty;
}

} // namespace

std::string ProfilePath(int n) {
  return Paths.ProfilesDir + "profile" + std::to_string(n) + "/profile.mgf";
}

bool LoadProfileList() {
  RemoveSaveLeftovers();
  for (std::string& name : Profiles.Names)
    name = kUnusedName;
  const std::string path = Paths.ProfilesDir + kListFile;
  std::string copyError;
  if (!tv::CopyIfMissing(DataPath(kDefaultList), path, copyError)) WriteLog(copyError);
  std::string text;
  if (!ReadWholeFile(path, text)) {
    WriteLog("profile list missing or unreadable, starting with empty names: " + path);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) KeepDamaged(path);
    ListNeedsWrite = true;
    return false;
  }
  ListNeedsWrite = false;
  // Lines past the fourth are ignored; missing ones stay "-".
  const int lines = SplitLines(text, Profiles.Names, kProfileNameCount);
  return lines > 0;
}

bool SaveProfileList() {
  const std::string path = Paths.ProfilesDir + kListFile;
  if (!EnsureDirectory(fs::path(path).parent_path().string())) return false;
  std::string text;
  for (const std::string& name : Profiles.Names)
    text += name + kLineEnd;
  if (!WriteFileAtomic(path, text.data(), text.size())) return false;
  ListNeedsWrite = false;
  return true;
}

void DeleteProfile(int n) {
  const std::string path = ProfilePath(n);
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) WriteLog("cannot delete " + path + ": " + ec.message());
  WriteLog(path);
}

void LoadProfile(int n) {
  const std::string path = ProfilePath(n);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    SetDefaultProfile();
    return;
  }
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || bytes.size() < kProfileRecordSize) {
    WriteLog("profile file damaged or unreadable (" + std::to_string(bytes.size()) +
             " bytes), starting from the default profile: " + path);
    KeepDamaged(path);
    SetDefaultProfile();
    return;
  }
  // No field is checked: the saved values are taken as they are.
  std::memcpy(&Profiles.Active, bytes.data(), kProfileRecordSize);
}

bool SaveProfile(int n) {
  const std::string path = ProfilePath(n);
  if (!EnsureDirectory(fs::path(path).parent_path().string())) return false;
  if (!WriteFileAtomic(path, &Profiles.Active, kProfileRecordSize)) return false;
  if (ListNeedsWrite) SaveProfileList();
  return true;
}

} // namespace game
