// The level directory's files encoded from the compiled level: info.mgi, the picture list, the
// object and box tables at the game's byte offsets, and the enemies', pick-ups' and pop-ups' INI
// files.
#include "levels/encode.h"

#include "levels/compiler.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace databuild::level {
namespace {

// Keys come out in the order of the list, and a section ends with its last key's newline, so the
// results of several calls can be joined into one file, as the enemy, pick-up and pop-up encoders
// do.
std::string Ini(const std::vector<std::pair<std::string, std::string>>& keys,
                const std::string& section) {
  std::string out = "[" + section + "]\n";
  for (const auto& [k, v] : keys)
    out += k + "=" + v + "\n";
  return out;
}

} // namespace

std::string EncodeInfo(const Level& lv, int goal) {
  const auto f = FormatFloat;
  const auto i = [](int v) { return std::to_string(v); };
  // goal is the number CheckGoal settled on, not lv.Goal. StartY falls back on the ground height
  // when the source gives no start height, so lv.Grid must be built before this runs. The bool
  // settings go through i and come out as 0 or 1.
  return Ini({{"water_height", f(lv.WaterHeight)},
              {"start_x", f(lv.StartX)},
              {"start_y", f(StartY(lv))},
              {"end_x", f(lv.EndX)},
              {"min_x", f(lv.MinX)},
              {"max_x", f(lv.MaxX)},
              {"startac", i(lv.Ammo)},
              {"music", lv.Music},
              {"ambient", lv.Ambient},
              {"move_sky", i(lv.MoveSky)},
              {"fog_r", f(lv.FogR)},
              {"fog_g", f(lv.FogG)},
              {"fog_b", f(lv.FogB)},
              {"fog_start", f(lv.FogStart)},
              {"fog_end", f(lv.FogEnd)},
              {"night_mode", i(lv.Night)},
              {"ctf_mode", i(lv.Ctf)},
              {"snowing", i(lv.Snowing)},
              {"goal", i(goal)},
              {"tree_tex_no", i(lv.GroupFirst[0])},
              {"grass_tex_no", i(lv.GroupFirst[1])},
              {"other_tex_no", i(lv.GroupFirst[2])},
              {"water_enabled", i(lv.Water)}},
             "main");
}

// A table of fixed slots: slot 1 holds the count in its first field, records from slot 1 on.
template <typename Record> std::string TableBytes(const std::vector<Record>& records, int slots) {
  // The buffer has the full table size whatever the number of records: slot 0 and the slots after
  // the last record stay zero. The copy has no bounds check of its own, so there may be at most
  // slots - 1 records.
  std::string buf(size_t(slots) * sizeof(Record), '\0');
  for (size_t n = 0; n < records.size(); ++n)
    std::memcpy(buf.data() + (n + 1) * sizeof(Record), &records[n], sizeof(Record));
  return buf;
}

std::string EncodeObjects(const Level& lv, const std::vector<size_t>& order) {
  std::vector<formats::LevelObject> records(order.size());
  // Table position follows `order`, not the source: with order {2, 0, 1}, Objects[2] lands in slot
  // 1 and Objects[0] in slot 2.
  for (size_t n = 0; n < order.size(); ++n) {
    const ObjectRec& o = lv.Objects[order[n]];
    formats::LevelObject& r = records[n];
    r = formats::LevelObject{};
    r.X = o.X;
    r.Y = o.Y;
    r.Z = o.Z;
    r.RotX = o.RotX;
    r.RotY = o.RotY;
    r.RotZ = o.RotZ;
    r.Scale = o.Scale;
    r.MeshNo = uint8_t(o.Mesh);
    // A shorter name leaves zeros behind it, since the record was cleared first; a name that fills
    // the field has no terminator. AddObject has already refused names over kObjectNameBytes.
    std::memcpy(r.Name, o.Name.data(), std::min(sizeof r.Name, o.Name.size()));
    r.Colour = o.Colour;
    r.RenderSwitch = o.RenderSwitch ? 1 : 0;
    r.MinDetail = uint8_t(o.MinDetail);
    r.SwayDir = 1;
    r.Kind = o.Kind;
  }
  // The count is set after the loop because the loop clears every record. Without objects the
  // table is all zero, so its count still reads 0.
  if (!records.empty()) records[0].Count = int16_t(order.size());
  return TableBytes(records, kObjectSlots);
}

std::string EncodeBoxes(const Level& lv) {
  std::vector<formats::CollisionBox> records(lv.Boxes.size());
  for (size_t n = 0; n < lv.Boxes.size(); ++n) {
    const BoxRec& b = lv.Boxes[n];
    formats::CollisionBox& r = records[n];
    r = formats::CollisionBox{};
    r.X = b.X;
    r.Y = b.Y;
    r.Height = b.Height;
    r.LeftExtent = b.Left;
    r.RightExtent = b.Right;
    // The trim goes out beside the full height: the standing line is Y + Height - TopTrim, as in
    // BoxRec::Top.
    r.TopTrim = b.TopTrim;
    r.SurfaceKind = uint8_t(b.Surface);
    r.PassThrough = b.Pass ? 1 : 0;
  }
  if (!records.empty()) records[0].Count = int16_t(lv.Boxes.size());
  return TableBytes(records, kCollisionSlots);
}

std::string EncodeEnemies(const Level& lv) {
  std::string out;
  for (size_t n = 0; n < lv.Enemies.size(); ++n) {
    const EnemyRec& e = lv.Enemies[n];
    // Sections are numbered from 1 in source order, so the third enemy becomes [3]. A y of 0 marks
    // a walker that the game itself stands on the landscape.
    out += Ini({{"x", FormatFloat(e.X)},
                {"y", FormatFloat(e.Y)},
                {"d", std::to_string(e.Facing)},
                {"t", std::to_string(e.Kind)},
                {"v", std::to_string(e.Patrol)},
                {"g", std::to_string(e.Drop)}},
               std::to_string(n + 1));
  }
  return out;
}

std::string EncodePickups(const Level& lv) {
  std::string out;
  for (size_t n = 0; n < lv.Pickups.size(); ++n) {
    const PickupRec& p = lv.Pickups[n];
    // The height written is Y, where 0 means on the ground; ReachY serves the reach check and
    // stays out of the file.
    out += Ini({{"x", FormatFloat(p.X)}, {"y", FormatFloat(p.Y)}, {"t", std::to_string(p.Kind)}},
               std::to_string(n + 1));
  }
  return out;
}

std::string EncodePopups(const Level& lv) {
  std::string out;
  for (size_t n = 0; n < lv.Popups.size(); ++n) {
    const PopupRec& p = lv.Popups[n];
    out += Ini({{"x_l", FormatFloat(p.Left)}, {"x_r", FormatFloat(p.Right)}, {"tex", p.Tex}},
               std::to_string(n + 1));
  }
  return out;
}

std::string EncodePictureList(const Level& lv) {
  std::string out;
  // A picture's number is its line here counted from 1, the same count ResolvePicture uses, so the
  // "+" lines must be written too or the numbers after them would shift.
  for (const std::string& line : lv.PictureList)
    out += line + "\n";
  return out;
}

} // namespace databuild::level
