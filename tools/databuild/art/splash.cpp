// The splash descriptions: every content/splash/*.mgs is copied into the game's splash/ folder
// (the story splashes of a new game and the ending).
#include "databuild.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

void BuildSplash(const databuild::Paths& paths) {
  const auto source = paths.Content / "splash";
  if (!std::filesystem::is_directory(source))
    throw std::runtime_error("missing " + source.string());
  int copied = 0;
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".mgs") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + entry.path().string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    databuild::WriteFile(paths.Out / "splash" / entry.path().filename(), bytes.str());
    ++copied;
  }
  if (copied == 0) throw std::runtime_error("no splash descriptions in " + source.string());
}

databuild::Registrar reg("splash", 30, BuildSplash);

} // namespace
