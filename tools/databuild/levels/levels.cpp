// The levels: every content/levels/levelN.lvl compiled into lvl/levelN/ (the tables and INI
// files the game reads) with the level's own landscape, water and backdrop pictures.
#include "databuild.h"
#include "levelart/pictures.h"
#include "levels/compiler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace databuild {
namespace {

namespace fs = std::filesystem;

// The size test demands at least one digit: "level12" passes, "level" and "level1b" do not. The
// unsigned char parameter matters, because isdigit is undefined for negative values.
bool IsLevelName(const std::string& stem) {
  return stem.size() > 5 && stem.compare(0, 5, "level") == 0 &&
         std::all_of(stem.begin() + 5, stem.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string ReadSource(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  // An empty file sets the stream's fail bit here but still yields an empty string.
  s << in.rdbuf();
  return s.str();
}

void BuildLevel(const fs::path& source, const fs::path& dir) {
  // The level is compiled in full before the first write, so a refused level leaves the files of
  // an earlier build as they were.
  const level::CompiledLevel lv = level::CompileLevel(ReadSource(source), source.string());
  WriteFile(dir / "info.mgi", lv.InfoMgi);
  WriteFile(dir / "textures", lv.Textures);
  WriteFile(dir / "merged.obj", lv.MergedObj);
  WriteFile(dir / "collision.obj", lv.CollisionObj);
  WriteFile(dir / "land.mgl", lv.LandMgl);
  WriteFile(dir / "cpu.mgi", lv.CpuMgi);
  WriteFile(dir / "goodies.mgi", lv.GoodiesMgi);
  WriteFile(dir / "popup.mgi", lv.PopupMgi);
  // Removing a file that is not there is no error, so a level that never had water passes too.
  if (lv.WaterStyle.empty()) fs::remove(dir / "water.dds"); // left from an earlier build
  levelart::DrawLevelPictures(lv, dir);
  std::printf("databuild: levels: %s: %d objects, %d boxes, %d lifts, %d enemies, %d pick-ups, "
              "goal %d\n",
              dir.filename().string().c_str(), lv.ObjectCount, lv.BoxCount, lv.LiftCount,
              lv.EnemyCount, lv.PickupCount, lv.Goal);
}

void BuildLevels(const Paths& paths) {
  const fs::path sources = paths.Content / "levels";
  if (!fs::is_directory(sources))
    throw std::runtime_error("no level sources in " + sources.string());
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(sources)) {
    // Other files in the directory are passed over, but a .lvl file with a wrong name stops the
    // whole step before any level is built.
    if (entry.path().extension() != ".lvl") continue;
    if (!IsLevelName(entry.path().stem().string()))
      throw std::runtime_error(entry.path().string() +
                               ": level sources are named levelN.lvl (N = the level number)");
    files.push_back(entry.path());
  }
  // The directory's own order is unspecified; sorting makes the build order repeatable. It is text
  // order, so level10 comes before level2. An exception from one level stops the loop, with the
  // levels before it already written.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    BuildLevel(file, paths.Out / "lvl" / file.stem());
}

// BuildLevels is local to this file and nothing in it calls the function: handing it over in this
// object's constructor is its one link to the rest of the program.
const Registrar reg("levels", 50, BuildLevels);

} // namespace
} // namespace databuild
