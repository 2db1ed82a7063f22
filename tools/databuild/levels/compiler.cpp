// The level compiler: reads the statements of a level source in two passes (the level's
// settings and landscape first, then everything placed on it), checks the result against the
// game's tables and rules, and encodes the files of the level directory.
#include "levels/compiler.h"

#include "levels/checks.h"
#include "levels/encode.h"
#include "levels/statements.h"

#include <algorithm>
#include <map>

namespace databuild::level {
namespace {

// The settings read heights as the source gives them; the whole level then stands on its
// altitude, whichever line the altitude statement sits on.
void RaiseToAltitude(Level& lv) {
  for (float& h : lv.Land.ProfileH)
    h += lv.Altitude;
  lv.WaterHeight += lv.Altitude;
  if (lv.StartY) *lv.StartY += lv.Altitude;
}

void RunPass(Level& lv, const std::vector<Statement>& statements,
             const std::map<std::string, Handler>& words, Diagnostics& d) {
  for (const Statement& s : statements)
    if (const auto it = words.find(s.Word); it != words.end()) it->second(lv, s, d);
}

} // namespace

CompiledLevel CompileLevel(std::string_view source, const std::string& fileName) {
  Diagnostics d(fileName);
  const std::vector<Statement> statements = SplitStatements(source);
  for (const Statement& s : statements)
    if (!SettingWords().count(s.Word) && !LateSettingWords().count(s.Word) &&
        !PlacementWords().count(s.Word))
      d.Error(s.Line, "unknown statement \"" + s.Word + "\"");

  Level lv;
  RunPass(lv, statements, SettingWords(), d);
  CheckRequired(lv, d);
  d.Check();
  RaiseToAltitude(lv);
  RunPass(lv, statements, LateSettingWords(), d);
  lv.Land.MinX = lv.MinX;
  lv.Land.MaxX = lv.MaxX;
  lv.Grid = BuildLand(lv.Land);
  RunPass(lv, statements, PlacementWords(), d);
  d.Check();

  // Nearest first: the draw pass walks the table from its end to its start.
  std::vector<size_t> order(lv.Objects.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return lv.Objects[a].Z < lv.Objects[b].Z; });

  CheckLimits(lv, d);
  CheckTables(lv, d);
  CheckTops(lv, d);
  const int lifts = CheckLifts(lv, order, d);
  const int goal = CheckGoal(lv, d);
  d.Check();
  CheckReach(lv, d);
  d.Check();

  CompiledLevel out;
  out.InfoMgi = EncodeInfo(lv, goal);
  out.Textures = EncodePictureList(lv);
  out.MergedObj = EncodeObjects(lv, order);
  out.CollisionObj = EncodeBoxes(lv);
  out.LandMgl = EncodeLand(lv.Grid);
  out.CpuMgi = EncodeEnemies(lv);
  out.GoodiesMgi = EncodePickups(lv);
  out.PopupMgi = EncodePopups(lv);
  out.Land = std::move(lv.Grid);
  out.SkyStyle = lv.SkyStyle;
  out.LandStyle = lv.LandStyle;
  out.DetailStyle = lv.DetailStyle;
  out.WaterStyle = lv.WaterStyle;
  out.WaterHeight = lv.WaterHeight;
  out.Altitude = lv.Altitude;
  out.FogR = lv.FogR;
  out.FogG = lv.FogG;
  out.FogB = lv.FogB;
  out.Snowing = lv.Snowing;
  out.Night = lv.Night;
  out.PictureList = lv.PictureList;
  out.ObjectCount = int(lv.Objects.size());
  out.BoxCount = int(lv.Boxes.size());
  out.LiftCount = lifts;
  out.EnemyCount = int(lv.Enemies.size());
  out.PickupCount = int(lv.Pickups.size());
  out.Goal = goal;
  return out;
}

} // namespace databuild::level
