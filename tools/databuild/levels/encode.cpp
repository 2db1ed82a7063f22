// The level directory's files encoded from the compiled level: info.mgi, the picture list, the
// object and box tables at the game's byte offsets, and the enemies', pick-ups' and pop-ups' INI
// files.
#include "levels/encode.h"

#include "levels/bytes.h"
#include "levels/compiler.h"

#include <utility>

namespace databuild::level {
namespace {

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

std::string EncodeObjects(const Level& lv, const std::vector<size_t>& order) {
  std::string buf(size_t(kObjectSlots) * kObjectSlotBytes, '\0');
  SetI16(buf, kObjectSlotBytes + obj::kCount, int16_t(order.size()));
  for (size_t n = 0; n < order.size(); ++n) {
    const ObjectRec& o = lv.Objects[order[n]];
    const size_t at = (n + 1) * kObjectSlotBytes;
    SetF32(buf, at + obj::kX, o.X);
    SetF32(buf, at + obj::kY, o.Y);
    SetF32(buf, at + obj::kZ, o.Z);
    SetF32(buf, at + obj::kRotX, o.RotX);
    SetF32(buf, at + obj::kRotY, o.RotY);
    SetF32(buf, at + obj::kRotZ, o.RotZ);
    SetF32(buf, at + obj::kScale, o.Scale);
    SetU8(buf, at + obj::kMeshNo, uint8_t(o.Mesh));
    SetText(buf, at + obj::kName, kObjectNameBytes, o.Name);
    SetU32(buf, at + obj::kColour, o.Colour);
    SetU8(buf, at + obj::kRenderSwitch, o.RenderSwitch ? 1 : 0);
    SetU8(buf, at + obj::kMinDetail, uint8_t(o.MinDetail));
    SetI32(buf, at + obj::kSwayDir, 1);
    SetI32(buf, at + obj::kKind, o.Kind);
  }
  return buf;
}

std::string EncodeBoxes(const Level& lv) {
  std::string buf(size_t(kBoxSlots) * kBoxSlotBytes, '\0');
  SetI16(buf, kBoxSlotBytes + box::kCount, int16_t(lv.Boxes.size()));
  for (size_t n = 0; n < lv.Boxes.size(); ++n) {
    const BoxRec& b = lv.Boxes[n];
    const size_t at = (n + 1) * kBoxSlotBytes;
    SetF32(buf, at + box::kX, b.X);
    SetF32(buf, at + box::kY, b.Y);
    SetF32(buf, at + box::kHeight, b.Height);
    SetF32(buf, at + box::kLeft, b.Left);
    SetF32(buf, at + box::kRight, b.Right);
    SetF32(buf, at + box::kTopTrim, b.TopTrim);
    SetU8(buf, at + box::kSurface, uint8_t(b.Surface));
    SetU8(buf, at + box::kPassThrough, b.Pass ? 1 : 0);
  }
  return buf;
}

std::string EncodeEnemies(const Level& lv) {
  std::string out;
  for (size_t n = 0; n < lv.Enemies.size(); ++n) {
    const EnemyRec& e = lv.Enemies[n];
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
  for (const std::string& line : lv.PictureList)
    out += line + "\n";
  return out;
}

} // namespace databuild::level
