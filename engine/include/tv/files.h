// Where the game's files live. A portable game keeps everything in its own folder (or the
// --data folder); an installed game reads its data from share/brumblewick beside its program's
// folder and keeps the player's files in the XDG base directories. The game and the launcher
// both find them here, by the same rule.
#pragma once

#include <functional>
#include <string>

namespace tv {

// The folder name under share/ and under each XDG base directory.
constexpr const char* kGameFolderName = "brumblewick";
// The shipped config.ini, inside the data folder: the player's first config.ini is made from it.
constexpr const char* kDefaultConfigFile = "defaults/config.ini";

struct FileLayout {
  std::string DataDir;     // the game's data (gfx/, lvl/, sfx/, splash/, defaults/), ends in "/"
  std::string ConfigFile;  // the player's config.ini
  std::string ProfilesDir; // the player's saved profiles, ends in "/"
  std::string LogFile;     // debug.log of the last run
  bool Installed = false;
};

// Everything in one folder: the --data folder, or a portable game's own.
FileLayout PortableLayout(const std::string& dir);

// What the layout rule asks of the system; tests hand in their own.
struct SystemQuery {
  std::function<const char*(const char*)> GetEnv;   // like getenv; null when unset
  std::function<bool(const std::string&)> IsDir;    // an existing folder
  std::function<bool(const std::string&)> Writable; // a folder this user may write into
};
SystemQuery RealSystem(); // HOME falls back to the password database when it is unset

// The folder of the running program, with a trailing "/"; argv0 serves when the system cannot
// say.
std::string ProgramDirectory(const char* argv0);

// The layout for a program in programDir. dataOption (the --data folder, "" when none) means
// everything in that folder. Otherwise the game is installed when its data sits in
// ../share/brumblewick or ../share/games/brumblewick (Debian's place for a game's data) beside
// programDir, or when programDir cannot be written; decided by the layout first, because root
// can write anywhere. False with a message when an installed game finds no home folder for the
// player's files.
bool FindFileLayout(const std::string& programDir, const std::string& dataOption,
                    const SystemQuery& sys, FileLayout& out, std::string& error);

// "pl" when the first locale variable set of LC_ALL, LC_MESSAGES and LANG starts with "pl";
// "eng" for any other locale, or none.
std::string LanguageFromLocale(const std::function<const char*(const char*)>& getEnv);

// The player's first config.ini: when layout.ConfigFile does not exist yet, it is made from the
// shipped defaults (or from nothing when they are missing) with [setup] lang set to language,
// creating its folder. An existing config.ini is left untouched. False with a message when the
// file cannot be made.
bool CreatePlayerConfig(const FileLayout& layout, const std::string& language, std::string& error);

// Copies the file at from to to when to does not exist yet (creating to's folder). True when to
// exists afterwards.
bool CopyIfMissing(const std::string& from, const std::string& to, std::string& error);

// Creates dir and the folders above it that are missing, each readable by its owner only, as the
// XDG rules ask for the player's folders. True when dir is a folder afterwards.
bool MakeFolders(const std::string& dir, std::string& error);

// Writes bytes beside path and renames them over it, flushed to the disk with the folder: readers
// see the old file or the new one whole. A new file gets mode 0644, an old one keeps its mode.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error);
// Makes the player's files written so far last: in the browser they live in memory until the page
// copies them to its storage (IndexedDB), which this asks for (the copy runs after the call);
// elsewhere they are on the disk already and it does nothing. ReplaceFile calls it.
void KeepPlayerFiles();
// Removes the temporary files that ReplaceFile(path) leaves beside path when the program is killed
// before its rename: a start-up calls it, so killed saves do not pile up in the player's folder.
void RemoveReplaceLeftovers(const std::string& path);

} // namespace tv
