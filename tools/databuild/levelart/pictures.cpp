// The level pictures under gfx: every picture of the catalogue drawn into its DDS file, and
// the world sizes of the picture-list pictures written into gfx\ratio.mgi.
#include "levelart/pictures.h"
#include "databuild.h"
#include "levels/catalogue.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace databuild::levelart {
namespace {

// Paints the level pictures by matching two tables: the catalogue supplies each picture's name and
// sizes, and kDrawings supplies the function that paints it. BuildLevelArt walks the catalogue,
// gives each picture a fresh canvas, has DrawPicture paint it by name and saves it under gfx. A
// catalogue name without a drawing stops the build with an exception, while a drawing without a
// catalogue entry is simply not built. WriteRatios runs last and merges the world sizes into a
// file that may hold other sections.
struct Drawing {
  const char* File;
  void (*Fn)(Canvas&);
};

// The names are compared byte for byte with the catalogue's, so case and the backslash in the obj
// entries have to match exactly; DiskPath converts the separator only when saving.
constexpr Drawing kDrawings[] = {
    {"drzewo_1.dds", DrawOak},
    {"drzewo_2.dds", DrawBirch},
    {"drzewo_3.dds", DrawAppleTree},
    {"drzewo_4.dds", DrawWillow},
    {"drzewo_5.dds", DrawPoplar},
    {"drzewo_6.dds", DrawAutumnTree},
    {"drzewo_7.dds", DrawSnowyPine},
    {"drzewo_8.dds", DrawSnowyFir},
    {"drzewo_9.dds", DrawBareTree},
    {"drzewo_10.dds", DrawDuskOak},
    {"drzewo_11.dds", DrawBeech},
    {"drzewo_12.dds", DrawSpruce},
    {"drzewo_13.dds", DrawFrostedBirch},
    {"drzewo_14.dds", DrawSnowLadenFir},
    {"drzewo_15.dds", DrawIcicleWillow},
    {"drzewo_16.dds", DrawWindPine},
    {"drzewo_17.dds", DrawIceSpire},
    {"drzewo_18.dds", DrawRimedSnag},
    {"trawa_1.dds", DrawGrassTuft},
    {"trawa_2.dds", DrawDaisies},
    {"trawa_3.dds", DrawButtercups},
    {"trawa_4.dds", DrawCattails},
    {"trawa_5.dds", DrawFerns},
    {"trawa_6.dds", DrawForgetMeNots},
    {"trawa_7.dds", DrawSnowyTuft},
    {"trawa_8.dds", DrawFrostedGrass},
    {"trawa_9.dds", DrawDriftTwigs},
    {"trawa_10.dds", DrawWoodFerns},
    {"trawa_11.dds", DrawWoodGrass},
    {"trawa_12.dds", DrawBracken},
    {"trawa_13.dds", DrawFrozenReeds},
    {"trawa_14.dds", DrawIceBeadGrass},
    {"trawa_15.dds", DrawSnowyHeather},
    {"trawa_16.dds", DrawFrostCrystalGrass},
    {"trawa_17.dds", DrawDwarfShrub},
    {"trawa_18.dds", DrawIceBlooms},
    {"other_1.dds", DrawRock},
    {"other_2.dds", DrawStump},
    {"other_3.dds", DrawFence},
    {"other_4.dds", DrawMossyRock},
    {"other_5.dds", DrawLog},
    {"other_6.dds", DrawToadstools},
    {"other_7.dds", DrawSnowyRock},
    {"other_8.dds", DrawSnowman},
    {"other_9.dds", DrawIceCrystals},
    {"other_10.dds", DrawWoodToadstools},
    {"other_11.dds", DrawMossyLog},
    {"other_12.dds", DrawFernStone},
    {"other_13.dds", DrawGlazedBoulder},
    {"other_14.dds", DrawIcicleStump},
    {"other_15.dds", DrawIceShards},
    {"other_16.dds", DrawCairn},
    {"other_17.dds", DrawGlowingCrystals},
    {"other_18.dds", DrawBuriedSignpost},
    {"obj\\plank.dds", DrawPlank},
    {"obj\\plank_long.dds", DrawPlankLong},
    {"obj\\ledge_stone.dds", DrawLedgeStone},
    {"obj\\ledge_snow.dds", DrawLedgeSnow},
    {"obj\\ledge_ice.dds", DrawLedgeIce},
    {"obj\\block_crate.dds", DrawCrate},
    {"obj\\block_stone.dds", DrawStoneBlock},
    {"obj\\block_ice.dds", DrawIceBlock},
    {"obj\\lift_wood.dds", DrawLiftWood},
    {"obj\\lift_iron.dds", DrawLiftIron},
    {"obj\\spring.dds", DrawSpring},
    {"obj\\thorns.dds", DrawThorns},
    {"obj\\icicles.dds", DrawIcicles},
    {"obj\\bush_fg.dds", DrawBushFront},
    {"obj\\reeds_fg.dds", DrawReedsFront},
    {"obj\\bush_fg_snow.dds", DrawSnowBushFront},
    {"obj\\sign_start.dds", DrawStartSign},
    {"flagakoncowa.dds", DrawEndFlag},
    {"obj\\cottage.dds", DrawCottage},
    {"obj\\cottage_snow.dds", DrawSnowyCottage},
    {"obj\\windmill.dds", DrawWindmill},
    {"obj\\boathouse.dds", DrawBoathouse},
    {"obj\\lantern.dds", DrawLantern},
};

std::string DiskPath(std::string file) {
  std::replace(file.begin(), file.end(), '\\', '/');
  return file;
}

// Gives the shortest text that reads back as the same float, whatever the locale: 2.5 becomes
// "2.5" and 3 becomes "3". to_chars writes no terminating zero, so the string ends at r.ptr.
std::string Num(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool IsSection(const std::string& line) {
  return line.size() >= 2 && line.front() == '[' && line.find(']') != std::string::npos;
}

// gfx\ratio.mgi may already hold sections written by another builder: those are kept as they
// are; the level pictures' sections are replaced by fresh ones, appended in catalogue order.
void WriteRatios(const std::filesystem::path& path) {
  std::vector<std::string> ours;
  for (const level::PictureSpec& p : level::Pictures())
    if (p.Use != level::PictureUse::Tree && p.Use != level::PictureUse::Grass &&
        p.Use != level::PictureUse::Other)
      ours.push_back(p.File);
  std::vector<std::string> kept;
  // The stream's scope ends with this if, so the file is closed before WriteFile writes to the
  // same path. A file that cannot be opened leaves kept empty, and only our sections are written.
  if (std::ifstream in(path); in) {
    std::string line;
    bool skipping = false;
    while (std::getline(in, line)) {
      // Without this, a blank line in a CRLF file would hold a lone carriage return and escape the
      // trimming of empty lines below.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (IsSection(line)) {
        const std::string name = line.substr(1, line.find(']') - 1);
        // The flag holds until the next header, so a replaced section loses its header, its values
        // and the blank lines after it. Lines ahead of the first header are kept.
        skipping = std::find(ours.begin(), ours.end(), name) != ours.end();
      }
      if (!skipping) kept.push_back(line);
    }
  }
  // Trimming the tail and then adding one blank line keeps the gap from growing each time the file
  // is rebuilt.
  while (!kept.empty() && kept.back().empty())
    kept.pop_back();
  std::ostringstream out;
  for (const std::string& line : kept)
    out << line << "\n";
  if (!kept.empty()) out << "\n";
  for (const std::string& file : ours) {
    const level::PictureSpec* p = level::FindPicture(file);
    out << "[" << p->File << "]\nx=" << Num(p->Width) << "\ny=" << Num(p->Height) << "\n\n";
  }
  WriteFile(path, out.str());
}

void BuildLevelArt(const Paths& paths) {
  for (const level::PictureSpec& p : level::Pictures()) {
    Canvas c(p.PixelW, p.PixelH);
    // Throwing here leaves the pictures saved so far on disk and ratio.mgi untouched.
    if (!DrawPicture(p.File, c)) throw std::runtime_error(std::string("no drawing for ") + p.File);
    SaveBillboard(c, paths.Out / "gfx" / DiskPath(p.File));
  }
  WriteRatios(paths.Out / "gfx" / "ratio.mgi");
}

const Registrar reg("levelart", 45, BuildLevelArt);

} // namespace

bool DrawPicture(std::string_view file, Canvas& c) {
  const auto it = std::find_if(std::begin(kDrawings), std::end(kDrawings),
                               [&](const Drawing& d) { return file == d.File; });
  if (it == std::end(kDrawings)) return false;
  // The save and restore pair stops a drawing's colour, line width, clip or transform from
  // reaching whatever the caller paints next. An unknown name returns before this, with the canvas
  // unchanged.
  cairo_save(c.Cr());
  it->Fn(c);
  cairo_restore(c.Cr());
  return true;
}

} // namespace databuild::levelart
