// Where the game's data and the player's files live, and the careful writes that make them.
#include "tv/files.h"

// Debian ships SimpleIni with its bodies behind SI_IMPLEMENTATION; the files are bytes.
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tv {

namespace {

// An empty name becomes "/", and "/home/ann" and "/home/ann/" both give "/home/ann/", so callers
// can append file names directly.
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Reads errno, so it belongs right after the call that failed, before another call can change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// An XDG base directory: the variable when it holds an absolute path (relative ones are
// invalid and ignored), else the default under the home folder.
std::string BaseDirectory(const SystemQuery& sys, const char* variable, const std::string& home,
                          const char* homeDefault) {
  const char* value = sys.GetEnv(variable);
  if (value != nullptr && value[0] == '/') return WithSlash(value);
  return WithSlash(home) + homeDefault + "/";
}

// An empty file counts as read: inserting nothing sets the fail bit on `s`, not on `f`. When the
// file does not open, `out` keeps its old content.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  out = s.str();
  return !f.bad();
}

// The path needs a folder part, since MakeFolders refuses an empty name.
bool MakeParentFolder(const std::string& path, std::string& error) {
  return MakeFolders(fs::path(path).parent_path().string(), error);
}

// write() may take only part of the bytes, so the loop resumes after what is done. A signal before
// the first byte means another try; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

} // namespace

FileLayout PortableLayout(const std::string& dir) {
  FileLayout l;
  l.DataDir = WithSlash(dir);
  l.ConfigFile = l.DataDir + "config.ini";
  l.ProfilesDir = l.DataDir + "profiles/";
  l.LogFile = l.DataDir + "debug.log";
  l.Installed = false;
  return l;
}

SystemQuery RealSystem() {
  SystemQuery sys;
  sys.GetEnv = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    // Only HOME falls back to the password database, when unset or empty. That pointer is in
    // getpwuid's own storage, which a later call may overwrite.
    if ((value == nullptr || value[0] == '\0') && std::strcmp(name, "HOME") == 0) {
      const passwd* pw = ::getpwuid(::getuid());
      return pw != nullptr ? pw->pw_dir : nullptr;
    }
    return value;
  };
  sys.IsDir = [](const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
  };
  sys.Writable = [](const std::string& path) { return ::access(path.c_str(), W_OK) == 0; };
  return sys;
}

std::string ProgramDirectory(const char* argv0) {
#if defined(__EMSCRIPTEN__)
  // The page's file system has no program file; the data is put in ../share/brumblewick from
  // here, so the browser's game is an installed one.
  (void)argv0;
  return "/bin/";
#else
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without the /proc link, a relative argv0 is taken from the current folder. "program" is only a
  // file name for parent_path to strip, leaving the current folder itself.
  if (ec) exe = argv0 != nullptr ? fs::absolute(argv0, ec) : fs::current_path(ec) / "program";
  return WithSlash(exe.parent_path().lexically_normal().string());
#endif
}

// The first match wins: the data option, shared data near the program, a writable program folder,
// then the home folder. On failure `out` is untouched.
bool FindFileLayout(const std::string& programDir, const std::string& dataOption,
                    const SystemQuery& sys, FileLayout& out, std::string& error) {
  if (!dataOption.empty()) {
    std::error_code ec;
    out = PortableLayout(fs::absolute(dataOption, ec).lexically_normal().string());
    return true;
  }
  // `cmake --install` puts the data in share/ beside bin/; Debian's package puts games in
  // /usr/games and their data in /usr/share/games.
  std::string shared;
  for (const char* share : {"share", "share/games"}) {
    // From "/usr/games/" the second try gives "/usr/share/games/" plus the game's folder name. The
    // ".." is resolved in the text alone, without following links.
    const std::string dir =
        (fs::path(programDir) / ".." / share / kGameFolderName).lexically_normal().string();
    if (sys.IsDir(dir)) {
      shared = dir;
      break;
    }
  }
  const bool underShare = !shared.empty();
  if (!underShare && sys.Writable(programDir)) {
    out = PortableLayout(programDir);
    return true;
  }

  const char* home = sys.GetEnv("HOME");
  // HOME must be absolute even when all three XDG variables are set.
  if (home == nullptr || home[0] != '/') {
    error = "The game is installed, so it keeps your settings and saves in your home folder, "
            "but HOME does not name one.";
    return false;
  }
  // A read-only program folder without shared data still counts as installed, with its data beside
  // the program.
  out.DataDir = WithSlash(underShare ? shared : programDir);
  const std::string game = std::string(kGameFolderName) + "/";
  out.ConfigFile = BaseDirectory(sys, "XDG_CONFIG_HOME", home, ".config") + game + "config.ini";
  out.ProfilesDir = BaseDirectory(sys, "XDG_DATA_HOME", home, ".local/share") + game + "profiles/";
  out.LogFile = BaseDirectory(sys, "XDG_STATE_HOME", home, ".local/state") + game + "debug.log";
  out.Installed = true;
  return true;
}

std::string LanguageFromLocale(const std::function<const char*(const char*)>& getEnv) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getEnv(variable);
    if (value == nullptr || value[0] == '\0') continue;
    // The first variable with a value decides alone: LC_ALL=C gives "eng" even when LANG is
    // pl_PL.UTF-8.
    return std::strncmp(value, "pl", 2) == 0 ? "pl" : "eng";
  }
  return "eng";
}

bool CreatePlayerConfig(const FileLayout& layout, const std::string& language, std::string& error) {
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling link counts as the player's own file
  // and is left alone.
  if (fs::exists(fs::symlink_status(layout.ConfigFile, ec))) return true;

  std::string defaults;
  // The result is ignored on purpose: without readable defaults the new file holds just the
  // language.
  ReadFile(layout.DataDir + kDefaultConfigFile, defaults);
  CSimpleIniA ini(false, false, false); // bytes as they are, one value per key, no multi-lines
  if (ini.LoadData(defaults) < 0) ini.Reset();
  ini.SetValue("setup", "lang", language.c_str());
  ini.SetSpaces(false);
  std::string bytes;
  if (ini.Save(bytes) < 0) {
    error = "Cannot write " + layout.ConfigFile;
    return false;
  }
  // The folder comes first because ReplaceFile creates its temporary file there.
  return MakeParentFolder(layout.ConfigFile, error) && ReplaceFile(layout.ConfigFile, bytes, error);
}

bool CopyIfMissing(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return true;
  std::string bytes;
  if (!ReadFile(from, bytes)) {
    error = "Cannot read " + from;
    return false;
  }
  return MakeParentFolder(to, error) && ReplaceFile(to, bytes, error);
}

bool MakeFolders(const std::string& dir, std::string& error) {
  constexpr mode_t kPrivateFolder = 0700; // the player's settings, saves and log are their own
  fs::path made;
  for (const fs::path& part : fs::path(dir)) {
    made /= part;
    // For "/a/b" this tries "/a", then "/a/b"; folders already there keep their permissions.
    // EEXIST also covers a plain file of that name, hence the check after the loop.
    if (part.empty() || part == "/" || ::mkdir(made.c_str(), kPrivateFolder) == 0 ||
        errno == EEXIST)
      continue;
    error = ErrnoText("Cannot create the folder", made.string());
    return false;
  }
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  error = "Cannot create the folder " + dir + ": something else has its name";
  return false;
}

namespace {
// mkstemp's pattern: the name, a dot and six letters or digits.
constexpr const char* kTemporarySuffix = ".XXXXXX";
// Must equal the number of X's above, as RemoveReplaceLeftovers measures names by it.
constexpr size_t kTemporaryLetters = 6;
} // namespace

// Writes a temporary file beside the target and renames it over, so a reader finds either the old
// content or the new, whole. The same folder keeps the rename within one file system.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
  constexpr mode_t kNewFileMode = 0644;
  std::string tmp = path + kTemporarySuffix;
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    error = ErrnoText("Cannot write", path);
    return false;
  }
  struct stat old {};
  // mkstemp makes the file private to its owner, so the mode is set explicitly: the old file's
  // bits, or 0644 for a new one.
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : kNewFileMode;
  // The bytes must be on disk before the rename, or a crash could leave the final name on
  // incomplete content.
  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (!ok) error = ErrnoText("Cannot write", tmp);
  // The descriptor is closed whatever happened before, but an earlier error keeps its message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText("Cannot write", tmp);
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = ErrnoText("Cannot replace", path);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename reaches the disk only with its folder.
  const std::string dir = fs::path(path).parent_path().string();
  // By now the new file is in place, so a folder that cannot be opened is not an error.
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  KeepPlayerFiles();
  return true;
}

void KeepPlayerFiles() {
#if defined(__EMSCRIPTEN__)
  EM_ASM({
    if (Module.keepPlayerFiles) Module.keepPlayerFiles();
  });
#endif
}

// Clears temporary files left when ReplaceFile was cut short. It must not run during a ReplaceFile
// of the same path, whose temporary file would match too.
void RemoveReplaceLeftovers(const std::string& path) {
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    // For "config.ini", "config.ini.a1B2c3" passes, while "config.ini.old" has the wrong length.
    if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix))
      continue;
    if (!std::all_of(name.begin() + prefix.size(), name.end(),
                     [](unsigned char c) { return std::isalnum(c); }))
      continue;
    if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
  }
}

} // namespace tv
