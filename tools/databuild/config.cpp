// Settings and campaign tables: config.ini and the profile list are the player's once written,
// so a rebuild only creates them when they are missing; lvl/global.mgi is always refreshed.
#include "databuild.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("missing " + path.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteIfMissing(const std::filesystem::path& path, const std::string& bytes) {
  if (std::filesystem::exists(path)) return;
  databuild::WriteFile(path, bytes);
}

void BuildConfig(const databuild::Paths& paths) {
  WriteIfMissing(paths.Out / "config.ini", ReadText(paths.Content / "config" / "config.ini"));
  databuild::WriteFile(paths.Out / "lvl" / "global.mgi",
                       ReadText(paths.Content / "config" / "global.mgi"));
  // The profile folder ships with the game; the name list starts with four free slots.
  std::filesystem::create_directories(paths.Out / "profiles" / "profile0");
  WriteIfMissing(paths.Out / "profiles" / "list.mgf", "-\r\n-\r\n-\r\n-\r\n");
}

databuild::Registrar reg("config", 0, BuildConfig);

} // namespace
