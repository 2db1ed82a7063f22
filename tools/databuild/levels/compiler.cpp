// The level compiler: reads the statements of a level source in two passes (the level's
// settings and landscape first, then everything placed on it), checks the result against the
// game's tables and rules, and encodes the files of the level directory.
#include "levels/compiler.h"

#include "levels/bytes.h"
#include "levels/catalogue.h"
#include "levels/reach.h"
#include "levels/source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace databuild::level {
namespace {

// Where things stand in depth (the hero walks at z 24.8, pick-ups at 24.89, enemies just in
// front of 24.85): platforms and hazards stand just behind all of them.
constexpr float kPlatformZ = 24.95f;
constexpr float kHazardZ = 24.97f;
constexpr float kEnemyZ = 24.85f;
constexpr float kPickupZ = 24.89f;
constexpr float kNearestDrawnZ = 6.0f; // objects at or nearer than this are never drawn

// The backdrop wall spans x −100..1124 at z 100; the view there is about ±46 wide, and the
// camera runs up to 8 ahead of the hero.
constexpr float kBackdropLeftX = -100.0f, kBackdropRightX = 1124.0f;
constexpr float kViewHalfWidthAtBackdrop = 46.0f;
constexpr float kCameraLead = 8.0f;

// The hero and the game's placement rules.
constexpr float kFootOffset = 2.45f;  // from the hero's reference point down to its feet
constexpr float kPickupLift = 1.5f;   // a pick-up on the ground floats this high
constexpr float kStartDrop = 0.5f;    // the hero starts this far above the ground and drops
constexpr float kEnemySettle = 0.2f;  // an enemy on a platform starts this far above it
constexpr float kBirdHeight = 2.5f;   // a flying enemy's feet above the ground by default
constexpr float kBlockFooting = 0.5f; // a block's box reaches this far into the ground
constexpr float kPlankEndTrim = 0.2f; // the hero may stand this much less far out on planks
constexpr float kMinBoxHeight = 0.3f;
constexpr float kHazardRootDepth = 0.1f;
constexpr float kBoxSideMargin = 0.45f; // the hero stands on a box this far beyond its reach

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

struct ObjectRec {
  float X = 0, Y = 0, Z = 0, RotX = 0, RotY = 0, RotZ = 0, Scale = 1;
  int Mesh = 0;
  std::string Name;
  uint32_t Colour = kOpaqueWhite;
  bool RenderSwitch = false;
  int MinDetail = 0;
  int Kind = 0;
  int LiftBoxLine = 0; // a lift statement's own box (its line), 0 for other objects
  int Line = 0;
};

struct BoxRec {
  float X = 0, Y = 0, Height = 0, Left = 0, Right = 0, TopTrim = 0;
  int Surface = 0;
  bool Pass = false;
  bool Wall = false; // not meant to be stood on: left out of the reach check
  int LiftKind = 0;  // the kind of the lift this box moves with, 0 for none
  int Line = 0;
  float Top() const { return Y + Height - TopTrim; }
};

struct EnemyRec {
  float X = 0, Y = 0;
  int Facing = 1, Kind = 1, Patrol = 0, Drop = 0;
  int Line = 0;
};

struct PickupRec {
  float X = 0, Y = 0; // Y 0: on the ground, placed by the game
  float ReachY = 0;   // the height it floats at, for the reach check
  int Kind = 1;
  int Line = 0;
};

struct PopupRec {
  float Left = 0, Right = 0;
  std::string Tex;
  int Line = 0;
};

// A picture an object can show: a picture-list entry or one of the fixed groups.
struct PictureRef {
  int Mesh = 0;
  const PictureSpec* Spec = nullptr;
  float Width = 1, Height = 1; // billboard size at scale 1
  std::string ObjectName;
};

enum class HeightBase { Number, Ground, Box };
struct HeightExpr {
  HeightBase Base = HeightBase::Ground;
  float Value = 0; // the number, or the offset from the ground or the box top
  std::string Id;
};

// Seeded scatter: the same source always gives the same level.
class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform(float lo, float hi) {
    const double unit = double(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + float(unit) * (hi - lo);
  }
  size_t Pick(size_t n) { return size_t(Next() % n); }

private:
  uint64_t state_;
};

struct Level {
  // info.mgi
  std::string Music = "music_level0", Ambient;
  // The level stands this high in the world: every height its source gives as a number (the
  // profile, water, start, plain tops and bases) is measured from here.
  float Altitude = 0;
  float StartX = 0, EndX = 0, MinX = 0, MaxX = 0;
  std::optional<float> StartY;
  int Goal = 0;
  bool GoalAuto = true;
  int Ammo = 0;
  float FogR = 1, FogG = 1, FogB = 1, FogStart = 60, FogEnd = 100;
  bool MoveSky = false, Snowing = false, Night = false, Ctf = false;
  bool Water = false;
  float WaterHeight = 0;
  int GroupFirst[3] = {1, 1, 1};
  uint64_t Seed = 1;
  // the pictures the level draws with
  std::string SkyStyle = "meadow", LandStyle = "meadow", DetailStyle = "meadow", WaterStyle;
  std::vector<std::string> PictureList;
  // landscape
  LandRules Land;
  HeightGrid Grid;
  // placed
  std::vector<ObjectRec> Objects;
  std::vector<BoxRec> Boxes;
  std::map<std::string, size_t> BoxIds;
  std::vector<EnemyRec> Enemies;
  std::vector<PickupRec> Pickups;
  std::vector<PopupRec> Popups;
  std::map<std::string, int> Seen; // settings given once: word -> line
};

using Handler = std::function<void(Level&, const Statement&, Diagnostics&)>;

// ---------------------------------------------------------------------------------------------
// Small readers shared by the statements.

std::string FormatFloat(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool ParseHeight(const std::string& text, HeightExpr& out) {
  if (text.empty()) return false;
  float v = 0;
  if (ParseFloat(text, v)) {
    out = {HeightBase::Number, v, {}};
    return true;
  }
  size_t sign = text.find_first_of("+-");
  std::string head = text.substr(0, sign);
  float offset = 0;
  if (sign != std::string::npos && !ParseFloat(text.substr(sign), offset)) return false;
  if (head.empty()) return false;
  out = head == "ground" ? HeightExpr{HeightBase::Ground, offset, {}}
                         : HeightExpr{HeightBase::Box, offset, head};
  return true;
}

// The height an expression names at x in the play plane; nullopt (with a message) when it
// names a box that is not there.
std::optional<float> ResolveHeight(const Level& lv, const HeightExpr& h, float x, float z,
                                   Args& a) {
  switch (h.Base) {
  case HeightBase::Number:
    return lv.Altitude + h.Value;
  case HeightBase::Ground:
    return lv.Grid.HeightAt(x, z) + h.Value;
  case HeightBase::Box:
    break;
  }
  const auto it = lv.BoxIds.find(h.Id);
  if (it == lv.BoxIds.end()) {
    a.Error("no platform, block, lift or box with id=" + h.Id + " above this line");
    return std::nullopt;
  }
  return lv.Boxes[it->second].Top() + h.Value;
}

std::optional<HeightExpr> HeightArg(Args& a, const std::string& text, const char* what) {
  HeightExpr h;
  if (ParseHeight(text, h)) return h;
  a.Error(std::string(what) + " \"" + text +
          "\" is not a height (a number, ground, ground+N or the id of a platform)");
  return std::nullopt;
}

uint32_t PackColour(float r, float g, float b, float alpha) {
  const auto c = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return c(alpha) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

bool ParseSurface(const std::string& text, int& out) {
  static const std::map<std::string, int> kNames = {
      {"earth", kSurfaceEarth}, {"wood", kSurfaceWood}, {"stone", kSurfaceStone},
      {"snow", kSurfaceSnow},   {"ice", kSurfaceIce},   {"spring", kSurfaceSpring}};
  if (const auto it = kNames.find(text); it != kNames.end()) {
    out = it->second;
    return true;
  }
  return ParseInt(text, out) && out >= 0 && out <= 255;
}

int SurfaceOption(Args& a, int fallback) {
  const std::string s = a.Text("surface", "");
  if (s.empty()) return fallback;
  int v = fallback;
  if (!ParseSurface(s, v))
    a.Error("surface=" + s + " is not a surface (earth wood stone snow ice spring, or 0..255)");
  return v;
}

// Enemies: the key t of cpu.mgi, and how far each kind's feet lie below its reference point.
struct EnemyKind {
  const char* Name;
  const char* Prefix;
  int Kind;
  float FootOffset;
  bool Flying;
};
constexpr EnemyKind kEnemyKinds[] = {
    {"bear", "mis", 1, 2.45f, false},        {"snake", "waz", 2, 1.47f, false},
    {"bird", "ptak", 3, 1.47f, true},        {"ghost", "duch", 4, 1.32f, false},
    {"penguin", "pinguin", 5, 2.45f, false}, {"lizard", "jaszczur", 6, 2.45f, false},
    {"wtf", "wtf", 7, 1.96f, false},
};
const EnemyKind* FindEnemyKind(const std::string& name) {
  for (const EnemyKind& k : kEnemyKinds)
    if (name == k.Name || name == k.Prefix) return &k;
  return nullptr;
}

// Pick-ups: the key t of goodies.mgi (and the drop kind g of cpu.mgi).
constexpr int kPickupPoints = 1, kPickupGift = 2, kPickupAmmo = 3, kPickupBigGift = 4;
constexpr int kBigGiftGoal = 100; // a big gift takes this much off the goal count
bool ParsePickupKind(const std::string& text, int& out) {
  static const std::map<std::string, int> kNames = {{"points", kPickupPoints},
                                                    {"gift", kPickupGift},
                                                    {"ammo", kPickupAmmo},
                                                    {"biggift", kPickupBigGift}};
  const auto it = kNames.find(text);
  if (it == kNames.end()) return false;
  out = it->second;
  return true;
}

// Refuses a second statement of a setting that is given once.
bool Once(Level& lv, const Statement& s, Diagnostics& d) {
  const auto [it, fresh] = lv.Seen.emplace(s.Word, s.Line);
  if (!fresh)
    d.Error(s.Line, s.Word + " is given twice (first on line " + std::to_string(it->second) + ")");
  return fresh;
}

// ---------------------------------------------------------------------------------------------
// First pass: the level's settings, landscape and picture list.

void DoMusic(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  if (Once(lv, s, d)) lv.Music = a.Word(0, "the music name");
  a.Finish();
}

void DoAltitude(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  Once(lv, s, d);
  lv.Altitude = a.Float(0, "the altitude");
  if (lv.Altitude < 0 || lv.Altitude > kMaxAltitude)
    a.Error("altitude: the level stands from 0 to " + FormatFloat(kMaxAltitude) + " high");
  a.Finish();
}

void DoAmbient(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  if (Once(lv, s, d)) lv.Ambient = a.Word(0, "the ambient sound name");
  a.Finish();
}

void DoStart(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, std::min<size_t>(s.Words.size(), 2));
  Once(lv, s, d);
  lv.StartX = a.Float(0, "x");
  if (a.Count() > 1) lv.StartY = a.Float(1, "y");
  a.Finish();
}

void DoEnd(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  Once(lv, s, d);
  lv.EndX = a.Float(0, "x");
  a.Finish();
}

void DoLimits(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  Once(lv, s, d);
  lv.MinX = a.Float(0, "min_x");
  lv.MaxX = a.Float(1, "max_x");
  if (lv.MinX >= lv.MaxX) a.Error("limits: min_x must be below max_x");
  if (lv.MinX - kCameraLead - kViewHalfWidthAtBackdrop < kBackdropLeftX ||
      lv.MaxX + kCameraLead + kViewHalfWidthAtBackdrop > kBackdropRightX)
    a.Error(
        "limits: the backdrop covers the view only for min_x >= " +
        FormatFloat(kBackdropLeftX + kCameraLead + kViewHalfWidthAtBackdrop) +
        " and max_x <= " + FormatFloat(kBackdropRightX - kCameraLead - kViewHalfWidthAtBackdrop));
  a.Finish();
}

void DoGoal(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  Once(lv, s, d);
  const std::string w = a.Word(0, "the goal count (a number or auto)");
  lv.GoalAuto = w == "auto";
  if (!lv.GoalAuto && !w.empty()) {
    if (!ParseInt(w, lv.Goal) || lv.Goal < 1)
      a.Error("goal: \"" + w + "\" is not auto or a count of at least 1");
  }
  a.Finish();
}

void DoAmmo(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  Once(lv, s, d);
  lv.Ammo = a.Int(0, "the starting ammunition");
  if (lv.Ammo < 0 || lv.Ammo > 12) a.Error("ammo: the hero carries 0 to 12 projectiles");
  a.Finish();
}

void DoFog(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 5);
  Once(lv, s, d);
  lv.FogR = a.Float(0, "red");
  lv.FogG = a.Float(1, "green");
  lv.FogB = a.Float(2, "blue");
  lv.FogStart = a.Float(3, "start");
  lv.FogEnd = a.Float(4, "end");
  for (float c : {lv.FogR, lv.FogG, lv.FogB})
    if (c < 0 || c > 1) a.Error("fog: colours run from 0 to 1");
  if (lv.FogStart >= lv.FogEnd) a.Error("fog: start must be nearer than end");
  a.Finish();
}

// A style word must name one the picture builder draws.
template <size_t N>
std::string StyleWord(Args& a, size_t i, const char* what, const char* const (&styles)[N]) {
  const std::string w = a.Word(i, what);
  if (w.empty() || std::find(std::begin(styles), std::end(styles), w) != std::end(styles)) return w;
  std::string known;
  for (const char* s : styles)
    known += std::string(known.empty() ? "" : ", ") + s;
  a.Error(std::string(what) + " \"" + w + "\" is not one of: " + known);
  return w;
}

void DoSky(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  Once(lv, s, d);
  lv.SkyStyle = StyleWord(a, 0, "the sky style", kSkyStyles);
  lv.MoveSky = a.Flag("drift");
  a.Finish();
}

void DoLand(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  Once(lv, s, d);
  lv.LandStyle = StyleWord(a, 0, "the landscape colour style", kLandStyles);
  lv.DetailStyle = StyleWord(a, 1, "the detail style", kLandStyles);
  a.Finish();
}

void DoWater(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  Once(lv, s, d);
  lv.Water = true;
  lv.WaterHeight = a.Float(0, "the water height");
  lv.WaterStyle = StyleWord(a, 1, "the water style", kWaterStyles);
  a.Finish();
}

void DoFlags(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 0);
  Once(lv, s, d);
  lv.Snowing = a.Flag("snowing");
  lv.Night = a.Flag("night");
  lv.Ctf = a.Flag("ctf");
  a.Finish();
}

void DoGroups(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 0);
  Once(lv, s, d);
  static constexpr const char* kKeys[3] = {"trees", "grass", "others"};
  for (int g = 0; g < 3; ++g) {
    lv.GroupFirst[g] = a.Int(kKeys[g], 1);
    for (int j = 0; j < kGroupSize; ++j) {
      const std::string file =
          std::string(kGroupPrefix[g]) + std::to_string(lv.GroupFirst[g] + j) + ".dds";
      if (!FindPicture(file))
        a.Error(std::string("groups: ") + kKeys[g] + "=" + std::to_string(lv.GroupFirst[g]) +
                " needs " + file + ", which the builder does not draw (numbers 1.." +
                std::to_string(kGroupVariants - kGroupSize + 1) + " fit)");
    }
  }
  a.Finish();
}

void DoGrid(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  Once(lv, s, d);
  lv.Land.SpacingX = a.Float(0, "the spacing along x");
  lv.Land.SpacingZ = a.Float(1, "the spacing along z");
  if (lv.Land.SpacingX < 0.25f || lv.Land.SpacingZ < 0.25f || lv.Land.SpacingX > 8 ||
      lv.Land.SpacingZ > 8)
    a.Error("grid: spacings run from 0.25 to 8");
  a.Finish();
}

void DoSeed(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  Once(lv, s, d);
  lv.Seed = uint64_t(a.Int(0, "the seed"));
  a.Finish();
}

void DoGround(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, s.Words.size());
  if (s.Words.empty() || s.Words.size() % 2 != 0) a.Error("ground: give pairs of x and height");
  for (size_t i = 0; i + 1 < s.Words.size(); i += 2) {
    const float x = a.Float(i, "x"), h = a.Float(i + 1, "height");
    if (!lv.Land.ProfileX.empty() && x <= lv.Land.ProfileX.back()) {
      a.Error("ground: x " + FormatFloat(x) + " does not follow " +
              FormatFloat(lv.Land.ProfileX.back()) + " (points go from west to east)");
      continue;
    }
    lv.Land.ProfileX.push_back(x);
    lv.Land.ProfileH.push_back(h);
  }
  a.Finish();
}

void DoCountry(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 0);
  Once(lv, s, d);
  lv.Land.BackRise = a.Float("rise", lv.Land.BackRise);
  lv.Land.NearDip = a.Float("dip", lv.Land.NearDip);
  a.Finish();
}

bool HillOutsidePlayBand(const Hill& h) {
  return h.Z - h.Radius >= kPlayBandFarZ || h.Z + h.Radius <= kPlayBandNearZ;
}

void DoHill(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 4);
  Hill h{a.Float(0, "x"), a.Float(1, "z"), a.Float(2, "radius"), a.Float(3, "height")};
  if (h.Radius <= 0)
    a.Error("hill: the radius must be above 0");
  else if (!HillOutsidePlayBand(h))
    a.Error("hill: it reaches into the play band (z " + FormatFloat(kPlayBandNearZ) + ".." +
            FormatFloat(kPlayBandFarZ) + "), where the ground is the profile");
  lv.Land.Hills.push_back(h);
  a.Finish();
}

void DoHills(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 0);
  const Range xs = a.RangeOpt("x", {lv.MinX, lv.MaxX});
  const Range zs = a.RangeOpt("z", {50, 100});
  const int count = a.Int("count", 10);
  const Range radius = a.RangeOpt("radius", {6, 14});
  const Range height = a.RangeOpt("height", {2, 6});
  Rng rng(uint64_t(a.Int("seed", int(lv.Seed))) * 7919u + uint64_t(s.Line));
  a.Finish();
  if (count < 0 || count > 2000) {
    a.Error("hills: count runs from 0 to 2000");
    return;
  }
  for (int i = 0; i < count; ++i) {
    Hill h{rng.Uniform(xs.Lo, xs.Hi), rng.Uniform(zs.Lo, zs.Hi), rng.Uniform(radius.Lo, radius.Hi),
           rng.Uniform(height.Lo, height.Hi)};
    if (h.Radius <= 0) {
      a.Error("hills: radii must be above 0");
      return;
    }
    if (!HillOutsidePlayBand(h)) continue; // a random hill that would touch the path is skipped
    lv.Land.Hills.push_back(h);
  }
}

void DoPicture(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  const std::string file = a.Word(0, "the picture file under gfx (or + for none)");
  a.Finish();
  if (file.empty()) return;
  if (file != "+") {
    const PictureSpec* spec = FindPicture(file);
    if (!spec)
      a.Error("picture: \"" + file + "\" is not a picture the builder draws");
    else if (spec->Use == PictureUse::Tree || spec->Use == PictureUse::Grass ||
             spec->Use == PictureUse::Other)
      a.Error("picture: \"" + file +
              "\" belongs to a fixed group (use tree1.., grass1.., "
              "other1.. and the groups statement)");
    if (std::find(lv.PictureList.begin(), lv.PictureList.end(), file) != lv.PictureList.end())
      a.Error("picture: \"" + file + "\" is listed twice");
    if (file.size() > size_t(kObjectNameBytes))
      a.Error("picture: \"" + file + "\" is longer than the " + std::to_string(kObjectNameBytes) +
              " characters an object name holds");
  }
  lv.PictureList.push_back(file);
  if (lv.PictureList.size() == size_t(kMaxListedPictures) + 1)
    a.Error("picture: more than " + std::to_string(kMaxListedPictures) +
            " pictures (numbers from 151 on belong to the fixed groups)");
}

// ---------------------------------------------------------------------------------------------
// Second pass: everything placed on the landscape.

std::optional<PictureRef> ResolvePicture(const Level& lv, const std::string& name, Args& a) {
  static constexpr const char* kGroupWords[3] = {"tree", "grass", "other"};
  for (int g = 0; g < 3; ++g) {
    const std::string word = kGroupWords[g];
    if (name.size() != word.size() + 1 || name.compare(0, word.size(), word) != 0) continue;
    const int j = name.back() - '1';
    if (j < 0 || j >= kGroupSize) break;
    const std::string file =
        std::string(kGroupPrefix[g]) + std::to_string(lv.GroupFirst[g] + j) + ".dds";
    PictureRef r;
    r.Mesh = kGroupFirstMesh[g] + j;
    r.Spec = FindPicture(file);
    r.Width = kGroupBillboardW[g];
    r.Height = kGroupBillboardH[g];
    r.ObjectName = g == 0 ? "tree" : g == 1 ? "grass" : file;
    if (!r.Spec) return std::nullopt; // reported by the groups statement
    return r;
  }
  const auto it = std::find(lv.PictureList.begin(), lv.PictureList.end(), name);
  if (it == lv.PictureList.end() || name == "+") {
    a.Error("picture \"" + name + "\" is not in this level's picture list (add a line: picture " +
            name + ")");
    return std::nullopt;
  }
  PictureRef r;
  r.Mesh = int(it - lv.PictureList.begin()) + 1;
  r.Spec = FindPicture(name);
  if (!r.Spec) return std::nullopt; // reported by the picture statement
  r.Width = r.Spec->Width;
  r.Height = r.Spec->Height;
  r.ObjectName = name;
  return r;
}

bool CheckUse(const PictureRef& p, std::initializer_list<PictureUse> uses, const char* what,
              Args& a) {
  if (std::find(uses.begin(), uses.end(), p.Spec->Use) != uses.end()) return true;
  a.Error(std::string("\"") + p.Spec->File + "\" is not a picture for a " + what);
  return false;
}

// The game measures a fading or hazard object by its scale, as if its picture were one unit
// wide (it fades within half the scale, a hazard hurts within half the scale each side).
bool CheckScaleIsWidth(const PictureRef& ref, int kind, Args& a) {
  if ((kind != kKindFade && kind != kKindHazard) || ref.Width == 1.0f) return true;
  a.Error(std::string("\"") + ref.Spec->File + "\" is " + FormatFloat(ref.Width) +
          " wide: a kind=" + (kind == kKindFade ? "fade" : "hazard") +
          " object needs a picture one unit wide (the game takes its scale as its width)");
  return false;
}

void AddObject(Level& lv, ObjectRec o, Args& a) {
  if (!(o.Z > kNearestDrawnZ) || o.Z > kLandDepthZ) {
    a.Error("z " + FormatFloat(o.Z) + " is outside the drawn depths (above " +
            FormatFloat(kNearestDrawnZ) + ", up to " + FormatFloat(kLandDepthZ) + ")");
    return;
  }
  if (o.Name.size() > size_t(kObjectNameBytes)) {
    a.Error("name \"" + o.Name + "\" is longer than " + std::to_string(kObjectNameBytes) +
            " characters");
    return;
  }
  if (o.MinDetail < 0 || o.MinDetail > 255) {
    a.Error("detail runs from 0 to 4");
    return;
  }
  o.Line = a.Line();
  lv.Objects.push_back(std::move(o));
}

size_t AddBox(Level& lv, BoxRec b, Args& a) {
  b.Line = a.Line();
  lv.Boxes.push_back(b);
  const size_t index = lv.Boxes.size() - 1;
  const std::string id = a.Text("id", "");
  if (!id.empty()) {
    if (id == "ground")
      a.Error("id=ground is taken: it names the landscape");
    else if (!lv.BoxIds.emplace(id, index).second)
      a.Error("id=" + id + " is used twice");
  }
  return index;
}

// The object's colour: tint=r,g,b[,a] or opaque white.
uint32_t TintOption(Args& a) {
  const std::string t = a.Text("tint", "");
  if (t.empty()) return kOpaqueWhite;
  float c[4] = {1, 1, 1, 1};
  size_t n = 0, pos = 0;
  bool ok = true;
  while (ok && n < 4 && pos <= t.size()) {
    size_t comma = t.find(',', pos);
    if (comma == std::string::npos) comma = t.size();
    ok = ParseFloat(t.substr(pos, comma - pos), c[n++]);
    pos = comma + 1;
  }
  if (!ok || n < 3 || pos <= t.size()) a.Error("tint=" + t + " is not r,g,b or r,g,b,a");
  return PackColour(c[0], c[1], c[2], c[3]);
}

int KindOption(Args& a) {
  const std::string k = a.Text("kind", "0");
  if (k == "fade") return kKindFade;
  if (k == "hazard") return kKindHazard;
  int v = 0;
  if (!ParseInt(k, v) || v < 0) a.Error("kind=" + k + " is not fade, hazard or a number");
  return v;
}

void DoObject(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 3);
  const std::string pic = a.Word(0, "the picture");
  const float x = a.Float(1, "x"), z = a.Float(2, "z");
  const auto base = HeightArg(a, a.Text("base", "ground"), "base");
  ObjectRec o;
  o.X = x;
  o.Z = z;
  o.Scale = a.Float("scale", 1.0f);
  o.Kind = KindOption(a);
  o.RotZ = a.Float("rot", 0.0f);
  o.RotY = a.Flag("flip") ? 180.0f : 0.0f;
  o.Colour = TintOption(a);
  o.MinDetail = a.Int("detail", 0);
  o.RenderSwitch = a.Flag("switch");
  const std::string name = a.Text("name", "");
  a.Finish();
  if (pic.empty() || !base) return;
  const auto ref = ResolvePicture(lv, pic, a);
  if (!ref || !CheckScaleIsWidth(*ref, o.Kind, a)) return;
  const auto b = ResolveHeight(lv, *base, x, z, a);
  if (!b) return;
  const float h = ref->Height * o.Scale;
  o.Y = *b + h * (0.5f - ref->Spec->Sink);
  o.Mesh = ref->Mesh;
  o.Name = name.empty() ? ref->ObjectName : name;
  AddObject(lv, std::move(o), a);
}

bool InRanges(float x, const std::vector<Range>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](const Range& r) { return x >= r.Lo && x <= r.Hi; });
}

void DoScatter(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  const std::string pics = a.Word(0, "the pictures (comma separated)");
  const Range xs = a.RangeOpt("x", {lv.MinX, lv.MaxX});
  const Range zs = a.RangeOpt("z", {40, 60});
  const Range every = a.RangeOpt("every", {4, 8});
  const Range scale = a.RangeOpt("scale", {1, 1});
  const Range shade = a.RangeOpt("shade", {1, 1});
  const bool flip = a.Flag("flip");
  const int detail = a.Int("detail", 0);
  const int kind = KindOption(a);
  const std::string where = a.Text("where", lv.Water ? "dry" : "any");
  const std::string nameOpt = a.Text("name", "");
  const auto base = HeightArg(a, a.Text("base", "ground"), "base");
  Rng rng(uint64_t(a.Int("seed", int(lv.Seed))) * 1000003u + uint64_t(s.Line));
  std::vector<Range> clear;
  if (const std::string c = a.Text("clear", ""); !c.empty()) {
    size_t pos = 0;
    while (pos <= c.size()) {
      size_t comma = c.find(',', pos);
      if (comma == std::string::npos) comma = c.size();
      Range r;
      if (!ParseRange(c.substr(pos, comma - pos), r))
        a.Error("clear=" + c + " is not ranges a..b,c..d");
      clear.push_back(r);
      pos = comma + 1;
    }
  }
  a.Finish();
  if (where != "dry" && where != "wet" && where != "any") a.Error("where= is dry, wet or any");
  if (every.Lo <= 0.05f) a.Error("scatter: every= must be above 0.05");
  if (pics.empty() || !base || every.Lo <= 0.05f) return;
  if (base->Base == HeightBase::Box) {
    a.Error("scatter: base= is the ground (or ground+N) or a number");
    return;
  }
  std::vector<PictureRef> refs;
  size_t pos = 0;
  while (pos <= pics.size()) {
    size_t comma = pics.find(',', pos);
    if (comma == std::string::npos) comma = pics.size();
    if (auto r = ResolvePicture(lv, pics.substr(pos, comma - pos), a))
      refs.push_back(*r);
    else
      return;
    pos = comma + 1;
  }
  for (float x = xs.Lo + rng.Uniform(0, every.Lo); x <= xs.Hi;
       x += rng.Uniform(every.Lo, every.Hi)) {
    const float z = rng.Uniform(zs.Lo, zs.Hi);
    const PictureRef& ref = refs[rng.Pick(refs.size())];
    const float sc = rng.Uniform(scale.Lo, scale.Hi);
    const float sh = rng.Uniform(shade.Lo, shade.Hi);
    const bool flipped = flip && (rng.Next() & 1);
    if (InRanges(x, clear)) continue;
    const float ground = lv.Grid.HeightAt(x, z);
    if (lv.Water && where == "dry" && ground < lv.WaterHeight + 0.2f) continue;
    if (lv.Water && where == "wet" && ground > lv.WaterHeight + 0.6f) continue;
    ObjectRec o;
    o.X = x;
    o.Z = z;
    o.Scale = sc;
    const float b =
        base->Base == HeightBase::Number ? lv.Altitude + base->Value : ground + base->Value;
    o.Y = b + ref.Height * sc * (0.5f - ref.Spec->Sink);
    o.RotY = flipped ? 180.0f : 0.0f;
    o.Colour = PackColour(sh, sh, sh, 1);
    o.MinDetail = detail;
    o.Kind = kind;
    o.Mesh = ref.Mesh;
    o.Name = nameOpt.empty() ? ref.ObjectName : nameOpt;
    AddObject(lv, std::move(o), a);
    if (lv.Objects.size() > size_t(kMaxObjects) + 1) return; // the count check reports it
  }
}

void DoHazard(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  const std::string pic = a.Word(0, "the picture");
  const float x = a.Float(1, "x");
  const float scale = a.Float("scale", 1.5f);
  const float z = a.Float("z", kHazardZ);
  a.Finish();
  if (pic.empty()) return;
  const auto ref = ResolvePicture(lv, pic, a);
  if (!ref || !CheckUse(*ref, {PictureUse::Hazard}, "hazard", a)) return;
  // The game hurts the hero whose feet are below the hazard's middle + its scale anywhere in
  // its width, with no lower bound: a hazard must stand on the ground, where nothing walks
  // below it. Its prickles fill the picture's upper half, from the middle up.
  ObjectRec o;
  o.X = x;
  o.Z = z;
  o.Scale = scale;
  o.Y = lv.Grid.HeightAt(x, kPlayZ) - kHazardRootDepth;
  o.Kind = kKindHazard;
  o.Mesh = ref->Mesh;
  o.Name = ref->ObjectName;
  AddObject(lv, std::move(o), a);
}

struct SizedPicture {
  PictureRef Ref;
  float W = 0, H = 0;    // world size at this scale
  float WalkHalf = 0;    // half the walkable width
  float SurfaceDown = 0; // from the picture's top down to the walkable line
};

SizedPicture Size(const PictureRef& ref, float scale) {
  SizedPicture p;
  p.Ref = ref;
  p.W = ref.Width * scale;
  p.H = ref.Height * scale;
  p.WalkHalf = p.W * (0.5f - ref.Spec->Inset);
  p.SurfaceDown = p.H * ref.Spec->SurfaceFromTop;
  return p;
}

void DoPlatform(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 3);
  const std::string pic = a.Word(0, "the picture");
  const float x = a.Float(1, "x");
  const auto top = HeightArg(a, a.Word(2, "the top"), "top");
  const float scale = a.Float("scale", 1.0f);
  const float z = a.Float("z", kPlatformZ);
  const bool solid = a.Flag("solid");
  const bool spring = a.Flag("spring");
  const bool wall = a.Flag("wall");
  const bool stand = a.Flag("stand"); // the height is where the picture stands, not its top
  if (pic.empty() || !top) {
    a.Finish();
    return;
  }
  const auto ref = ResolvePicture(lv, pic, a);
  if (!ref || !CheckUse(*ref, {PictureUse::Platform, PictureUse::Spring}, "platform", a)) {
    a.Finish();
    return;
  }
  const int surface = SurfaceOption(a, spring ? kSurfaceSpring : ref->Spec->Surface);
  const auto given = ResolveHeight(lv, *top, x, kPlayZ, a);
  if (!given) {
    a.Finish();
    return;
  }
  const SizedPicture p = Size(*ref, scale);
  const float t = stand ? *given + p.H * (1.0f - ref->Spec->Sink) - p.SurfaceDown : *given;
  BoxRec b;
  b.X = x;
  b.Height = std::max(kMinBoxHeight, p.H - p.SurfaceDown);
  b.Y = t - b.Height;
  b.Left = b.Right = solid ? p.WalkHalf : std::max(0.1f, p.WalkHalf - kPlankEndTrim);
  b.Surface = surface;
  b.Pass = !solid;
  b.Wall = wall;
  AddBox(lv, b, a);
  a.Finish();
  ObjectRec o;
  o.X = x;
  o.Z = z;
  o.Scale = scale;
  o.Y = t + p.SurfaceDown - p.H * 0.5f;
  o.Mesh = ref->Mesh;
  o.Name = ref->ObjectName;
  AddObject(lv, std::move(o), a);
}

// Positional words up to `most`, stopping at the first flag word.
size_t Positional(const Statement& s, size_t most, std::initializer_list<const char*> flags) {
  size_t n = 0;
  while (n < s.Words.size() && n < most &&
         std::none_of(flags.begin(), flags.end(), [&](const char* f) { return s.Words[n] == f; }))
    ++n;
  return n;
}

void DoBlock(Level& lv, const Statement& s, Diagnostics& d) {
  const size_t positional = Positional(s, 3, {"pass", "wall"});
  Args a(s, d, std::max<size_t>(positional, 2));
  const std::string pic = a.Word(0, "the picture");
  const float x = a.Float(1, "x");
  const auto base = HeightArg(a, positional > 2 ? a.Word(2, "the base") : "ground", "base");
  const float scale = a.Float("scale", 1.0f);
  const float z = a.Float("z", kPlatformZ);
  const bool pass = a.Flag("pass");
  const bool wall = a.Flag("wall");
  if (pic.empty() || !base) {
    a.Finish();
    return;
  }
  const auto ref = ResolvePicture(lv, pic, a);
  if (!ref || !CheckUse(*ref, {PictureUse::Block}, "block", a)) {
    a.Finish();
    return;
  }
  const int surface = SurfaceOption(a, ref->Spec->Surface);
  const auto bottom = ResolveHeight(lv, *base, x, kPlayZ, a);
  if (!bottom) {
    a.Finish();
    return;
  }
  const SizedPicture p = Size(*ref, scale);
  BoxRec b;
  b.X = x;
  b.Y = *bottom - kBlockFooting;
  b.Height = p.H - p.SurfaceDown + kBlockFooting;
  b.Left = b.Right = p.WalkHalf;
  b.Surface = surface;
  b.Pass = pass;
  b.Wall = wall;
  AddBox(lv, b, a);
  a.Finish();
  ObjectRec o;
  o.X = x;
  o.Z = z;
  o.Scale = scale;
  o.Y = *bottom + p.H * 0.5f;
  o.Mesh = ref->Mesh;
  o.Name = ref->ObjectName;
  AddObject(lv, std::move(o), a);
}

void DoLift(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 5);
  const std::string pic = a.Word(0, "the picture");
  const float x = a.Float(1, "x");
  const auto top = HeightArg(a, a.Word(2, "the top at the start"), "top");
  const std::string dir = a.Word(3, "the direction (up or down)");
  const float travel = a.Float(4, "the travel");
  const float scale = a.Float("scale", 1.0f);
  const float z = a.Float("z", kPlatformZ);
  const bool solid = a.Flag("solid");
  if (pic.empty() || !top) {
    a.Finish();
    return;
  }
  const auto ref = ResolvePicture(lv, pic, a);
  if (!ref || !CheckUse(*ref, {PictureUse::Lift}, "lift", a)) {
    a.Finish();
    return;
  }
  const int surface = SurfaceOption(a, ref->Spec->Surface);
  const auto t = ResolveHeight(lv, *top, x, kPlayZ, a);
  const int tenths = int(std::lround(travel * 10.0f));
  int kind = 0;
  if (dir == "up" && tenths >= 1 && tenths <= 99)
    kind = kKindLiftUp + tenths;
  else if (dir == "down" && tenths >= 1)
    kind = kKindLiftDown + tenths;
  else if (dir != "up" && dir != "down")
    a.Error("lift: the direction is up or down");
  else
    a.Error("lift: travel runs from 0.1 to 9.9 going up, from 0.1 going down");
  if (!t || kind == 0) {
    a.Finish();
    return;
  }
  // The game moves the box's bottom with the object's middle and carries the hero on the
  // bottom + top trim, while the collision step stands it on bottom + height − top trim: both
  // are the walkable line when the height is twice the trim.
  const SizedPicture p = Size(*ref, scale);
  const float trim = p.H * 0.5f - p.SurfaceDown;
  if (trim <= 0) {
    a.Error("lift: the picture's walkable line must lie above its middle");
    a.Finish();
    return;
  }
  ObjectRec o;
  o.X = x;
  o.Z = z;
  o.Scale = scale;
  o.Y = *t - trim;
  o.Kind = kind;
  o.LiftBoxLine = s.Line;
  o.Mesh = ref->Mesh;
  o.Name = ref->ObjectName;
  BoxRec b;
  b.X = x;
  b.Y = o.Y;
  b.Height = 2 * trim;
  b.TopTrim = trim;
  b.Left = b.Right = std::max(0.1f, p.WalkHalf - kPlankEndTrim);
  b.Surface = surface;
  b.Pass = !solid;
  b.LiftKind = kind;
  AddBox(lv, b, a);
  a.Finish();
  AddObject(lv, std::move(o), a);
}

void DoBox(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 5);
  const float x = a.Float(0, "x");
  const auto bottom = HeightArg(a, a.Word(1, "the bottom"), "bottom");
  const auto top = HeightArg(a, a.Word(2, "the top"), "top");
  const float left = a.Float(3, "the reach to the left");
  const float right = a.Float(4, "the reach to the right");
  BoxRec b;
  b.X = x;
  b.Pass = a.Flag("pass");
  b.Wall = a.Flag("wall");
  b.TopTrim = a.Float("trim", 0.0f);
  b.Surface = SurfaceOption(a, a.Flag("spring") ? kSurfaceSpring : kSurfaceEarth);
  b.Left = left;
  b.Right = right;
  if (left < 0 || right < 0) a.Error("box: reaches are 0 or more");
  std::optional<float> lo, hi;
  if (bottom && top) {
    lo = ResolveHeight(lv, *bottom, x, kPlayZ, a);
    hi = ResolveHeight(lv, *top, x, kPlayZ, a);
  }
  if (lo && hi) {
    if (*hi <= *lo) a.Error("box: the top must lie above the bottom");
    b.Y = *lo;
    b.Height = *hi - *lo;
    AddBox(lv, b, a);
  }
  a.Finish();
}

void DoEnemy(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  const std::string kindName = a.Word(0, "the kind");
  const float x = a.Float(1, "x");
  const std::string facing = a.Text("facing", "left");
  const int patrol = a.Int("patrol", 0);
  const std::string drop = a.Text("drop", "none");
  const EnemyKind* kind = FindEnemyKind(kindName);
  const std::string onText =
      a.Text("on", kind && kind->Flying ? "ground+" + FormatFloat(kBirdHeight) : "ground");
  const auto on = HeightArg(a, onText, "on");
  a.Finish();
  if (kindName.empty() || !on) return;
  if (!kind) {
    a.Error("enemy: \"" + kindName + "\" is not bear, snake, bird, ghost, penguin, lizard or wtf");
    return;
  }
  EnemyRec e;
  e.X = x;
  e.Kind = kind->Kind;
  e.Patrol = patrol;
  e.Line = s.Line;
  if (facing == "right")
    e.Facing = 0;
  else if (facing != "left")
    a.Error("enemy: facing= is left or right");
  if (drop != "none" && !ParsePickupKind(drop, e.Drop))
    a.Error("enemy: drop= is none, points, gift, ammo or biggift");
  const bool onPlatform = on->Base == HeightBase::Box;
  if (patrol < 0) a.Error("enemy: patrol= is 0 or more");
  if (patrol == 0) {
    const auto it = onPlatform ? lv.BoxIds.find(on->Id) : lv.BoxIds.end();
    if (it == lv.BoxIds.end() || !lv.Boxes[it->second].Pass || kind->Flying)
      a.Error("enemy: patrol=0 only suits a walker on a pass-through platform (it turns at the "
              "platform's edges); elsewhere it would turn on the spot or fly off for good");
  }
  if (on->Base == HeightBase::Ground && on->Value == 0 && !kind->Flying) {
    e.Y = 0; // the game stands it on the landscape
  } else {
    const auto h = ResolveHeight(lv, *on, x, kEnemyZ, a);
    if (!h) return;
    e.Y = *h + kind->FootOffset + (kind->Flying ? 0.0f : kEnemySettle);
  }
  lv.Enemies.push_back(e);
}

void AddPickup(Level& lv, int kind, float x, const HeightExpr& on, float up, Args& a) {
  PickupRec p;
  p.X = x;
  p.Kind = kind;
  p.Line = a.Line();
  const auto h = ResolveHeight(lv, on, x, kPickupZ, a);
  if (!h) return;
  p.ReachY = *h + kPickupLift + up;
  const bool onGround = on.Base == HeightBase::Ground && on.Value == 0 && up == 0;
  p.Y = onGround ? 0.0f : p.ReachY;
  if (!onGround && p.Y == 0) p.Y = 0.001f; // 0 would mean "on the ground" to the game
  lv.Pickups.push_back(p);
}

void DoPickup(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  const std::string kindName = a.Word(0, "the kind");
  const float x = a.Float(1, "x");
  const auto on = HeightArg(a, a.Text("on", "ground"), "on");
  const float up = a.Float("up", 0.0f);
  a.Finish();
  int kind = 0;
  if (!kindName.empty() && !ParsePickupKind(kindName, kind))
    a.Error("pickup: \"" + kindName + "\" is not points, gift, ammo or biggift");
  if (kind == 0 || !on) return;
  AddPickup(lv, kind, x, *on, up, a);
}

void DoPickups(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  const std::string kindName = a.Word(0, "the kind");
  const Range xs = a.RangeOpt("x", {0, 0});
  const float step = a.Float("step", 2.0f);
  const auto on = HeightArg(a, a.Text("on", "ground"), "on");
  const float up = a.Float("up", 0.0f);
  const float arc = a.Float("arc", 0.0f);
  a.Finish();
  int kind = 0;
  if (!kindName.empty() && !ParsePickupKind(kindName, kind))
    a.Error("pickups: \"" + kindName + "\" is not points, gift, ammo or biggift");
  if (step < 0.5f) a.Error("pickups: step= is at least 0.5");
  if (kind == 0 || !on || step < 0.5f) return;
  const float span = xs.Hi - xs.Lo;
  for (float x = xs.Lo; x <= xs.Hi + 0.001f; x += step) {
    const float t = span > 0 ? (x - xs.Lo) / span : 0.0f;
    AddPickup(lv, kind, x, *on, up + arc * std::sin(3.14159265f * t), a);
  }
}

void DoPopup(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 3);
  PopupRec p;
  p.Tex = a.Word(0, "the picture name");
  p.Left = a.Float(1, "the left end");
  p.Right = a.Float(2, "the right end");
  p.Line = s.Line;
  a.Finish();
  if (p.Left >= p.Right) a.Error("popup: the left end must lie left of the right end");
  if (p.Tex.find_first_of("/\\.") != std::string::npos)
    a.Error("popup: the picture name is a plain name (the game adds gfx\\tut\\ and _lang.dds)");
  lv.Popups.push_back(p);
}

const std::map<std::string, Handler>& SettingWords() {
  static const std::map<std::string, Handler> words = {
      {"music", DoMusic},     {"ambient", DoAmbient}, {"start", DoStart},      {"end", DoEnd},
      {"limits", DoLimits},   {"goal", DoGoal},       {"ammo", DoAmmo},        {"fog", DoFog},
      {"sky", DoSky},         {"land", DoLand},       {"water", DoWater},      {"flags", DoFlags},
      {"groups", DoGroups},   {"grid", DoGrid},       {"seed", DoSeed},        {"ground", DoGround},
      {"country", DoCountry}, {"picture", DoPicture}, {"altitude", DoAltitude}};
  return words;
}

// Hills wait for the limits (their default x range), so they run after the other settings.
const std::map<std::string, Handler>& LateSettingWords() {
  static const std::map<std::string, Handler> words = {{"hill", DoHill}, {"hills", DoHills}};
  return words;
}

const std::map<std::string, Handler>& PlacementWords() {
  static const std::map<std::string, Handler> words = {
      {"object", DoObject}, {"scatter", DoScatter}, {"hazard", DoHazard}, {"platform", DoPlatform},
      {"block", DoBlock},   {"lift", DoLift},       {"box", DoBox},       {"enemy", DoEnemy},
      {"pickup", DoPickup}, {"pickups", DoPickups}, {"popup", DoPopup}};
  return words;
}

// The settings read heights as the source gives them; the whole level then stands on its
// altitude, whichever line the altitude statement sits on.
void RaiseToAltitude(Level& lv) {
  for (float& h : lv.Land.ProfileH)
    h += lv.Altitude;
  lv.WaterHeight += lv.Altitude;
  if (lv.StartY) *lv.StartY += lv.Altitude;
}

// ---------------------------------------------------------------------------------------------
// Whole-level checks.

void CheckRequired(const Level& lv, Diagnostics& d) {
  for (const char* word : {"start", "end", "limits"})
    if (!lv.Seen.count(word)) d.Error(1, std::string("the level has no ") + word + " statement");
  if (lv.Land.ProfileX.empty()) d.Error(1, "the level has no ground statement (its profile)");
}

void CheckLimits(const Level& lv, Diagnostics& d) {
  const auto line = [&](const char* w) { return lv.Seen.count(w) ? lv.Seen.at(w) : 1; };
  if (lv.StartX < lv.MinX || lv.StartX > lv.MaxX)
    d.Error(line("start"), "start x " + FormatFloat(lv.StartX) + " lies outside min_x..max_x (" +
                               FormatFloat(lv.MinX) + ".." + FormatFloat(lv.MaxX) + ")");
  if (lv.EndX < lv.MinX || lv.EndX > lv.MaxX)
    d.Error(line("end"), "end x " + FormatFloat(lv.EndX) + " lies outside min_x..max_x (" +
                             FormatFloat(lv.MinX) + ".." + FormatFloat(lv.MaxX) + ")");
}

// Box tops the game cannot use. It takes a standing height of exactly 0 for "no box" and only
// counts tops above the last one found, so a top at or below 0 never carries the hero. And a
// box under the hero decides the floor even where the landscape is higher, so a top below the
// ground anywhere the hero can stand on it would pull the hero into the ground there.
void CheckTops(const Level& lv, Diagnostics& d) {
  constexpr float kStep = 0.25f, kTolerance = 0.01f;
  for (const BoxRec& b : lv.Boxes) {
    const float lowest =
        b.LiftKind > kKindLiftDown ? b.Top() - float(b.LiftKind - kKindLiftDown) / 10.0f : b.Top();
    if (lowest <= 0.0f) {
      d.Error(b.Line, "this top reaches height " + FormatFloat(lowest) +
                          ": the game never stands the hero on a top at or below 0");
      continue;
    }
    for (float x = b.X - b.Left - kBoxSideMargin; x <= b.X + b.Right + kBoxSideMargin; x += kStep) {
      const float ground = lv.Grid.HeightAt(x, kPlayZ);
      if (ground <= lowest + kTolerance) continue;
      d.Error(b.Line, "this top (height " + FormatFloat(lowest) + ") lies below the ground (" +
                          FormatFloat(ground) + ") at x " + FormatFloat(x) +
                          ": the hero would be stood inside the ground there");
      break;
    }
  }
}

void CheckTables(const Level& lv, Diagnostics& d) {
  const auto over = [&](size_t n, int max, const char* what, int line) {
    if (n > size_t(max))
      d.Error(line, "the level has " + std::to_string(n) + " " + what +
                        "; the game's table holds " + std::to_string(max));
  };
  over(lv.Objects.size(), kMaxObjects, "objects", lv.Objects.empty() ? 1 : lv.Objects.back().Line);
  over(lv.Boxes.size(), kMaxBoxes, "collision boxes", lv.Boxes.empty() ? 1 : lv.Boxes.back().Line);
  over(lv.Enemies.size(), kMaxEnemies, "enemies", lv.Enemies.empty() ? 1 : lv.Enemies.back().Line);
  over(lv.Popups.size(), kMaxPopups, "pop-ups", lv.Popups.empty() ? 1 : lv.Popups.back().Line);
  size_t drops = 0;
  for (const EnemyRec& e : lv.Enemies)
    drops += e.Drop != 0;
  if (lv.Pickups.size() + drops > size_t(kMaxPickups))
    d.Error(lv.Pickups.empty() ? 1 : lv.Pickups.back().Line,
            "the level places " + std::to_string(lv.Pickups.size()) +
                " pick-ups and enemies drop " + std::to_string(drops) +
                "; the game's table holds " + std::to_string(kMaxPickups));
}

// Every lift must find its own box: the game takes the first box whose x equals the lift's.
int CheckLifts(const Level& lv, const std::vector<size_t>& order, Diagnostics& d) {
  int lifts = 0;
  for (size_t slot : order) {
    const ObjectRec& o = lv.Objects[slot];
    if (o.Kind <= kKindLiftUp) continue;
    ++lifts;
    const auto first =
        std::find_if(lv.Boxes.begin(), lv.Boxes.end(), [&](const BoxRec& b) { return b.X == o.X; });
    if (first == lv.Boxes.end()) {
      d.Error(o.Line, "a lift (kind " + std::to_string(o.Kind) + ") at x " + FormatFloat(o.X) +
                          " has no collision box at the same x");
    } else if (o.LiftBoxLine ? first->Line != o.LiftBoxLine : first->LiftKind != 0) {
      d.Error(o.Line, "the lift at x " + FormatFloat(o.X) + " would move the box of line " +
                          std::to_string(first->Line) +
                          ", the first box at the same x; move one of them");
    }
  }
  if (lifts > kMaxLifts)
    d.Error(1, "the level has " + std::to_string(lifts) + " lifts; the game's table holds " +
                   std::to_string(kMaxLifts));
  return lifts;
}

int CheckGoal(const Level& lv, Diagnostics& d) {
  int gifts = 0, bigGifts = 0;
  for (const PickupRec& p : lv.Pickups) {
    gifts += p.Kind == kPickupGift;
    bigGifts += p.Kind == kPickupBigGift;
  }
  for (const EnemyRec& e : lv.Enemies) {
    gifts += e.Drop == kPickupGift;
    bigGifts += e.Drop == kPickupBigGift;
  }
  const int reachable = gifts + kBigGiftGoal * bigGifts;
  const int line = lv.Seen.count("goal") ? lv.Seen.at("goal") : 1;
  if (lv.GoalAuto) {
    if (reachable == 0) d.Error(line, "goal auto: the level has no gifts to collect");
    return reachable;
  }
  if (lv.Goal > reachable)
    d.Error(line, "goal " + std::to_string(lv.Goal) + " needs more than the level's gifts (" +
                      std::to_string(gifts) + " gifts and " + std::to_string(bigGifts) +
                      " big gifts count " + std::to_string(reachable) + ")");
  else if (bigGifts > 0 && lv.Goal != reachable)
    d.Error(line, "goal " + std::to_string(lv.Goal) + " with big gifts must be exactly " +
                      std::to_string(reachable) +
                      ": a big gift taken early would drive the count past 0 and the mission "
                      "could never end");
  return lv.Goal;
}

float StartY(const Level& lv) {
  return lv.StartY ? *lv.StartY : lv.Grid.HeightAt(lv.StartX, kPlayZ) + kFootOffset + kStartDrop;
}

void CheckReach(const Level& lv, Diagnostics& d) {
  ReachInput in;
  in.MinX = lv.MinX;
  in.MaxX = lv.MaxX;
  in.StartX = lv.StartX;
  in.EndX = lv.EndX;
  in.StartFeet = StartY(lv) - kFootOffset;
  in.StartLine = lv.Seen.count("start") ? lv.Seen.at("start") : 1;
  in.EndLine = lv.Seen.count("end") ? lv.Seen.at("end") : 1;
  in.Ground = [&lv](float x) { return lv.Grid.HeightAt(x, kPlayZ); };
  for (const BoxRec& b : lv.Boxes) {
    ReachBox r;
    r.Left = b.X - b.Left;
    r.Right = b.X + b.Right;
    r.Bottom = b.Y;
    r.TopLow = r.TopHigh = b.Top();
    if (b.LiftKind > kKindLiftDown)
      r.TopLow -= float(b.LiftKind - kKindLiftDown) / 10.0f;
    else if (b.LiftKind > kKindLiftUp)
      r.TopHigh += float(b.LiftKind - kKindLiftUp) / 10.0f;
    r.Solid = !b.Pass;
    r.Spring = b.Surface == kSurfaceSpring;
    r.Wall = b.Wall;
    r.Line = b.Line;
    in.Boxes.push_back(r);
  }
  for (const PickupRec& p : lv.Pickups)
    in.Pickups.push_back({p.X, p.ReachY, p.Line});
  for (const ReachProblem& p : CheckReachability(in))
    d.Error(p.Line, p.Message);
}

// ---------------------------------------------------------------------------------------------
// Encoding.

std::string Ini(const std::vector<std::pair<std::string, std::string>>& keys,
                const std::string& section) {
  std::string out = "[" + section + "]\n";
  for (const auto& [k, v] : keys)
    out += k + "=" + v + "\n";
  return out;
}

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
