// Data paths inside the game directory.
#include "Paths.h"

#include "Engine.h"

namespace game {

// Resolves names written with either slash to paths under one game directory, and works out which
// directory that is. DataPath asks IsSafeRelativePath first, so a refused name gives an empty
// string that callers must expect.
std::string GameDir = "./";

bool IsSafeRelativePath(const std::string& rel) {
  if (rel.empty()) return true;
  if (rel[0] == '/' || rel[0] == '\\') return false;
  if (rel.size() > 1 && rel[1] == ':') return false; // a drive letter
  size_t start = 0;
  // Components are compared whole: "a\..\b" is refused at its second one, while "a..b" passes.
  while (start <= rel.size()) {
    size_t end = rel.find_first_of("/\\", start);
    if (end == std::string::npos) end = rel.size();
    if (rel.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string DataPath(const std::string& rel) {
  if (!IsSafeRelativePath(rel)) {
    WriteLog("refused path outside the game directory: " + rel);
    return {};
  }
  std::string out = GameDir + rel;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

} // namespace game

#include "Options.h"

#include <filesystem>

namespace game {

std::string GameDirectory() {
  std::filesystem::path dir;
  if (!AppOptions.DataDir.empty()) {
    std::error_code ec;
    dir = std::filesystem::absolute(AppOptions.DataDir, ec);
  } else {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link to the executable, the working directory stands in.
    dir = ec ? std::filesystem::current_path() : exe.parent_path();
  }
  std::string s = dir.lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

} // namespace game
