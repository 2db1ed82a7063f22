// The second pass over a level source: everything placed on the landscape (objects and their
// scatters, hazards, platforms, blocks, lifts, plain boxes, enemies, pick-ups and pop-ups), each
// measured from the ground or from a platform named above it.
#include "formats/actors.h"
#include "levels/catalogue.h"
#include "levels/compiler.h"
#include "levels/rng.h"
#include "levels/statements.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace databuild::level {
namespace {

// Where things stand in depth (the hero walks at z 24.8, pick-ups at 24.89, enemies just in
// front of 24.85): platforms and hazards stand just behind all of them.
constexpr float kPlatformZ = 24.95f;
// A larger z is farther from the camera, and CompileLevel sorts the objects by it, so these small
// steps decide what is drawn over what: a platform at 24.95 comes in front of a hazard at 24.97.
// Both are defaults that z= can replace.
constexpr float kHazardZ = 24.97f;
constexpr float kEnemyZ = 24.85f;
constexpr float kPickupZ = 24.89f;
constexpr float kNearestDrawnZ = 6.0f; // objects at or nearer than this are never drawn

// The hero and the game's placement rules.
constexpr float kPickupLift = 1.5f;   // a pick-up on the ground floats this high
constexpr float kEnemySettle = 0.2f;  // an enemy on a platform starts this far above it
constexpr float kBirdHeight = 2.5f;   // a flying enemy's feet above the ground by default
constexpr float kBlockFooting = 0.5f; // a block's box reaches this far into the ground
constexpr float kPlankEndTrim = 0.2f; // the hero may stand this much less far out on planks
// Keeps a platform's box from becoming a sliver when the picture's walkable line lies close to its
// bottom edge.
constexpr float kMinBoxHeight = 0.3f;
// A hazard's middle goes this far below the ground line, so no gap shows under the prickles.
constexpr float kHazardRootDepth = 0.1f;

// A picture an object can show: a picture-list entry or one of the fixed groups.
struct PictureRef {
  // The number written as the object's mesh: a place in the picture list counted from 1, or a
  // number of a fixed group.
  int Mesh = 0;
  // ResolvePicture hands out no reference without a spec, so the code that receives one uses this
  // pointer unchecked.
  const PictureSpec* Spec = nullptr;
  float Width = 1, Height = 1; // billboard size at scale 1
  // Written as the object's name unless the statement gives its own with name=.
  std::string ObjectName;
};

// Box means the walkable top of the box whose id is in HeightExpr::Id; the other two leave the id
// empty.
enum class HeightBase { Number, Ground, Box };
struct HeightExpr {
  HeightBase Base = HeightBase::Ground;
  float Value = 0; // the number, or the offset from the ground or the box top
  std::string Id;
};

// A plain number is tried first, so "-2" is a height and not an offset without a base.
// "ground+1.5" gives Ground with 1.5, "bridge-0.5" gives Box with id bridge and -0.5. On failure
// `out` is left as it was.
bool ParseHeight(const std::string& text, HeightExpr& out) {
  if (text.empty()) return false;
  float v = 0;
  if (ParseFloat(text, v)) {
    out = {HeightBase::Number, v, {}};
    return true;
  }
  // The first sign ends the name, so an id that is to be used in a height must not contain + or -:
  // "rock-2" means two below the box rock.
  size_t sign = text.find_first_of("+-");
  std::string head = text.substr(0, sign);
  float offset = 0;
  // The sign stays with the offset text, which is how "-0.5" keeps its direction.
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
    // Only plain numbers need the altitude added; the ground and the boxes already stand on it. At
    // altitude 10, "3" is 13, while "ground+3" over ground at 12 is 15.
    return lv.Altitude + h.Value;
  case HeightBase::Ground:
    return lv.Grid.HeightAt(x, z) + h.Value;
  case HeightBase::Box:
    break;
  }
  // Ids are entered as the statements run, so a height can name a box from an earlier line but not
  // from a later one.
  const auto it = lv.BoxIds.find(h.Id);
  if (it == lv.BoxIds.end()) {
    a.Error("no platform, block, lift or box with id=" + h.Id + " above this line");
    return std::nullopt;
  }
  // Top() takes off the trim, so the offset counts from the line the hero stands on.
  return lv.Boxes[it->second].Top() + h.Value;
}

// Records the message here, so a caller that gets nullopt just drops the statement.
std::optional<HeightExpr> HeightArg(Args& a, const std::string& text, const char* what) {
  HeightExpr h;
  if (ParseHeight(text, h)) return h;
  a.Error(std::string(what) + " \"" + text +
          "\" is not a height (a number, ground, ground+N or the id of a platform)");
  return std::nullopt;
}

uint32_t PackColour(float r, float g, float b, float alpha) {
  // Clamping comes first, so a shade above 1 gives full brightness instead of spilling into the
  // next channel. The unsigned result lets alpha move into the top byte: (1, 0.5, 0, 1) packs to
  // 0xFFFF8000.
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
  // A bare number is held to what fits the single byte EncodeBoxes writes for the surface.
  return ParseInt(text, out) && out >= 0 && out <= 255;
}

// The fallback is the caller's choice, mostly the surface of the picture itself; an unreadable
// surface= records an error.
int SurfaceOption(Args& a, int fallback) {
  const std::string s = a.Text("surface", "");
  if (s.empty()) return fallback;
  int v = fallback;
  if (!ParseSurface(s, v))
    a.Error("surface=" + s + " is not a surface (earth wood stone snow ice spring, or 0..255)");
  return v;
}

// An enemy kind by the name a level source gives it, or by its picture prefix.
const formats::EnemyKind* FindEnemyKind(const std::string& name) {
  // The result points into the constant table of kinds, so it stays valid after the call; nullptr
  // means no such kind.
  for (const formats::EnemyKind& k : formats::kEnemyKinds)
    if (name == k.SourceName || name == k.Prefix) return &k;
  return nullptr;
}

bool ParsePickupKind(const std::string& text, int& out) {
  static const std::map<std::string, int> kNames = {{"points", kPickupPoints},
                                                    {"gift", kPickupGift},
                                                    {"ammo", kPickupAmmo},
                                                    {"biggift", kPickupBigGift}};
  const auto it = kNames.find(text);
  // An unknown name leaves `out` untouched, which lets callers keep 0 as "no kind".
  if (it == kNames.end()) return false;
  out = it->second;
  return true;
}

std::optional<PictureRef> ResolvePicture(const Level& lv, const std::string& name, Args& a) {
  static constexpr const char* kGroupWords[3] = {"tree", "grass", "other"};
  for (int g = 0; g < 3; ++g) {
    const std::string word = kGroupWords[g];
    // A group name is the word plus exactly one more character, as in tree1. Groups are tried
    // before the picture list, so they win over a listed picture of the same name.
    if (name.size() != word.size() + 1 || name.compare(0, word.size(), word) != 0) continue;
    const int j = name.back() - '1';
    // A last character outside the group, as in tree0, falls through to the picture list and gets
    // its message there.
    if (j < 0 || j >= kGroupSize) break;
    // The level chooses where a group's files start: with GroupFirst 4, tree2 has j = 1 and shows
    // file number 5, while its mesh number depends on j alone.
    const std::string file =
        std::string(kGroupPrefix[g]) + std::to_string(lv.GroupFirst[g] + j) + ".dds";
    PictureRef r;
    r.Mesh = kGroupFirstMesh[g] + j;
    r.Spec = FindPicture(file);
    r.Width = kGroupBillboardW[g];
    r.Height = kGroupBillboardH[g];
    // Trees and grass carry the bare group word as their name, the third group its file name.
    r.ObjectName = g == 0 ? "tree" : g == 1 ? "grass" : file;
    if (!r.Spec) return std::nullopt; // reported by the groups statement
    return r;
  }
  const auto it = std::find(lv.PictureList.begin(), lv.PictureList.end(), name);
  // "+" only reserves a number in the list, so it cannot be drawn even though the search finds it.
  if (it == lv.PictureList.end() || name == "+") {
    a.Error("picture \"" + name + "\" is not in this level's picture list (add a line: picture " +
            name + ")");
    return std::nullopt;
  }
  PictureRef r;
  // Counted from 1, so the entry at index 2 is mesh 3; EncodePictureList writes the lines in the
  // same order.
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
  // The spec is read without a check, so call this after ResolvePicture has succeeded.
  if (std::find(uses.begin(), uses.end(), p.Spec->Use) != uses.end()) return true;
  a.Error(std::string("\"") + p.Spec->File + "\" is not a picture for a " + what);
  return false;
}

// The game measures a fading or hazard object by its scale, as if its picture were one unit
// wide (it fades within half the scale, a hazard hurts within half the scale each side).
bool CheckScaleIsWidth(const PictureRef& ref, int kind, Args& a) {
  // Only the two kinds that the game measures by scale are held to this; other objects may show a
  // picture of any width.
  if ((kind != kKindFade && kind != kKindHazard) || ref.Width == 1.0f) return true;
  a.Error(std::string("\"") + ref.Spec->File + "\" is " + FormatFloat(ref.Width) +
          " wide: a kind=" + (kind == kKindFade ? "fade" : "hazard") +
          " object needs a picture one unit wide (the game takes its scale as its width)");
  return false;
}

void AddObject(Level& lv, ObjectRec o, Args& a) {
  // Written as a negation so that a z that is not a number is refused too. A z of exactly 6 is
  // refused, one of exactly 110 is accepted.
  if (!(o.Z > kNearestDrawnZ) || o.Z > kLandDepthZ) {
    a.Error("z " + FormatFloat(o.Z) + " is outside the drawn depths (above " +
            FormatFloat(kNearestDrawnZ) + ", up to " + FormatFloat(kLandDepthZ) + ")");
    return;
  }
  // The name goes into a field of fixed size in the object table, where EncodeObjects would cut it
  // short without a word.
  if (o.Name.size() > size_t(kObjectNameBytes)) {
    a.Error("name \"" + o.Name + "\" is longer than " + std::to_string(kObjectNameBytes) +
            " characters");
    return;
  }
  if (o.MinDetail < 0 || o.MinDetail > 255) {
    a.Error("detail runs from 0 to 4");
    return;
  }
  // The line is kept with the record so that later checks can blame the right statement.
  o.Line = a.Line();
  lv.Objects.push_back(std::move(o));
}

// Reads id= from the arguments, so callers run it before a.Finish(). The box is stored even when
// its id is refused, and a repeated id keeps pointing at the first box.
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
  // Alpha starts at 1, so three numbers give an opaque tint.
  float c[4] = {1, 1, 1, 1};
  size_t n = 0, pos = 0;
  bool ok = true;
  while (ok && n < 4 && pos <= t.size()) {
    size_t comma = t.find(',', pos);
    if (comma == std::string::npos) comma = t.size();
    ok = ParseFloat(t.substr(pos, comma - pos), c[n++]);
    pos = comma + 1;
  }
  // After the last piece pos is one past the end of the text, so a smaller pos means that
  // something is left over: "1,1,1,1,1" stops after four numbers with pos 8 of 9 and is refused.
  if (!ok || n < 3 || pos <= t.size()) a.Error("tint=" + t + " is not r,g,b or r,g,b,a");
  return PackColour(c[0], c[1], c[2], c[3]);
}

// Without kind= the text "0" is read as a plain number, giving an ordinary object.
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
  // All options are read before this call and before the first return, so a wrong picture does not
  // keep the other options from being looked at.
  a.Finish();
  if (pic.empty() || !base) return;
  const auto ref = ResolvePicture(lv, pic, a);
  if (!ref || !CheckScaleIsWidth(*ref, o.Kind, a)) return;
  // The ground is taken at the object's own depth, since scenery may stand far behind the play
  // line; platforms and blocks measure at kPlayZ instead.
  const auto b = ResolveHeight(lv, *base, x, z, a);
  if (!b) return;
  const float h = ref->Height * o.Scale;
  // Y is the picture's middle. With the base at 10, a height of 4 and a Sink of 0.1, it is 10 + 4
  // × 0.4 = 11.6, which puts the lowest tenth of the picture below the base.
  o.Y = *b + h * (0.5f - ref->Spec->Sink);
  o.Mesh = ref->Mesh;
  o.Name = name.empty() ? ref->ObjectName : name;
  AddObject(lv, std::move(o), a);
}

bool InRanges(float x, const std::vector<Range>& ranges) {
  // Both ends of a range count as inside, and an empty list clears nothing.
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
  // The same source gives the same scatter on every build. The line number is mixed in so that two
  // scatters with one seed differ, which also means that moving a statement to another line
  // reshuffles it.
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
  // Error only records, so the return is needed: a tiny or negative step would keep the loop below
  // running almost without end.
  if (pics.empty() || !base || every.Lo <= 0.05f) return;
  // Things spread over x and z have no single platform under them, and the height code in the loop
  // handles only the ground and numbers.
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
  // The first thing stands within every.Lo of the left end, and the following gaps vary between
  // every.Lo and every.Hi.
  for (float x = xs.Lo + rng.Uniform(0, every.Lo); x <= xs.Hi;
       x += rng.Uniform(every.Lo, every.Hi)) {
    const float z = rng.Uniform(zs.Lo, zs.Hi);
    const PictureRef& ref = refs[rng.Pick(refs.size())];
    const float sc = rng.Uniform(scale.Lo, scale.Hi);
    const float sh = rng.Uniform(shade.Lo, shade.Hi);
    const bool flipped = flip && (rng.Next() & 1);
    // The skips come after the random draws on purpose: clear= and where= then take things out
    // without moving those that remain. Adding flip does change the rest, because it draws one
    // more number per thing.
    if (InRanges(x, clear)) continue;
    const float ground = lv.Grid.HeightAt(x, z);
    // The two margins overlap. With water at 5, dry things need ground at 5.2 or higher and wet
    // ones at 5.6 or lower, so a shore between the two can take both.
    if (lv.Water && where == "dry" && ground < lv.WaterHeight + 0.2f) continue;
    if (lv.Water && where == "wet" && ground > lv.WaterHeight + 0.6f) continue;
    ObjectRec o;
    o.X = x;
    o.Z = z;
    o.Scale = sc;
    // A number is one level line for the whole scatter; otherwise each thing stands on the ground
    // at its own x and z.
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
  // The ground is taken in the hero's plane, not at z=, because that is where the hero's feet are
  // compared. Over ground at 10 the middle is at 9.9, so at scale 1.5 feet below 11.4 are hurt.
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

// A picture 4 wide and 2 high at scale 1.5, with Inset 0.1 and SurfaceFromTop 0.25, gives W 6, H
// 3, WalkHalf 2.4 and SurfaceDown 0.75.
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
  // An explicit surface= wins over the spring flag, which wins over the picture's own surface.
  const int surface = SurfaceOption(a, spring ? kSurfaceSpring : ref->Spec->Surface);
  const auto given = ResolveHeight(lv, *top, x, kPlayZ, a);
  if (!given) {
    a.Finish();
    return;
  }
  const SizedPicture p = Size(*ref, scale);
  // With stand, the given height is the foot, and the walkable line is worked out from it: for H
  // 3, Sink 0.1 and SurfaceDown 0.75 it lies 3 × 0.9 - 0.75 = 1.95 above.
  const float t = stand ? *given + p.H * (1.0f - ref->Spec->Sink) - p.SurfaceDown : *given;
  BoxRec b;
  b.X = x;
  // The box reaches from the walkable line down to the picture's bottom edge.
  b.Height = std::max(kMinBoxHeight, p.H - p.SurfaceDown);
  // Y is the box's bottom, so a box widened to the minimum height grows downwards and its top
  // stays at t.
  b.Y = t - b.Height;
  // Planks give up a little at both ends, 2.4 becoming 2.2, but keep at least 0.1 so that a narrow
  // one can still be stood on.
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
  // From the walkable line up to the picture's top edge, then half its height down to the middle:
  // with t 10, SurfaceDown 0.75 and H 3 the middle is at 9.25.
  o.Y = t + p.SurfaceDown - p.H * 0.5f;
  o.Mesh = ref->Mesh;
  o.Name = ref->ObjectName;
  AddObject(lv, std::move(o), a);
}

// Positional words up to `most`, stopping at the first flag word.
size_t Positional(const Statement& s, size_t most, std::initializer_list<const char*> flags) {
  // A block's base is optional, and without this stop a flag in its place would be read as a
  // height: "crate 5 wall" counts 2 words and the base stays the ground.
  size_t n = 0;
  while (n < s.Words.size() && n < most &&
         std::none_of(flags.begin(), flags.end(), [&](const char* f) { return s.Words[n] == f; }))
    ++n;
  return n;
}

void DoBlock(Level& lv, const Statement& s, Diagnostics& d) {
  const size_t positional = Positional(s, 3, {"pass", "wall"});
  // At least two words are asked for, so a missing picture or x is still treated as missing.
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
  // The footing is added back to the height, so sinking the bottom does not move the top. With the
  // base at 10, H 3 and SurfaceDown 0.75, the box starts at 9.5, is 2.75 high and ends at 12.25.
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
  // The picture stands with its bottom edge on the base; only the box reaches below it.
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
  // The travel is stored inside the kind in tenths, so 2.5 going up becomes kKindLiftUp + 25.
  // Rounding keeps a value such as 2.3 from falling to 22 through float error.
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
  // A kind of 0 means that the direction or the travel was refused above.
  if (!t || kind == 0) {
    a.Finish();
    return;
  }
  // The game moves the box's bottom with the object's middle and carries the hero on the
  // bottom + top trim, while the collision step stands it on bottom + height − top trim: both
  // are the walkable line when the height is twice the trim.
  const SizedPicture p = Size(*ref, scale);
  // With H 2 and SurfaceDown 0.25 the trim is 0.75: the middle and the box's bottom lie 0.75 below
  // the top, the height is 1.5, and both ways of finding the walkable line give the top.
  const float trim = p.H * 0.5f - p.SurfaceDown;
  // Without a positive trim the box would have no height.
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
  // Ties the object to the box made by the same statement, as AddBox stamps the box with its line;
  // CheckLifts can then tell whether a lift finds its own box.
  o.LiftBoxLine = s.Line;
  o.Mesh = ref->Mesh;
  o.Name = ref->ObjectName;
  BoxRec b;
  b.X = x;
  b.Y = o.Y;
  b.Height = 2 * trim;
  b.TopTrim = trim;
  // The end trim applies to solid lifts as well, unlike solid platforms.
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
  // The top in the statement is the box's full top; with a trim the hero stands that much lower.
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
    // The box is added even after this error, so later lines that use its id do not bring up
    // further messages about a missing box.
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
  // The kind is looked up before on= is read, because a flying enemy has a different default
  // height. It may be null until the check after Finish, hence the test in the next statement.
  const formats::EnemyKind* kind = FindEnemyKind(kindName);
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
  // Facing starts as 1, which is left.
  if (facing == "right")
    e.Facing = 0;
  else if (facing != "left")
    a.Error("enemy: facing= is left or right");
  if (drop != "none" && !ParsePickupKind(drop, e.Drop))
    a.Error("enemy: drop= is none, points, gift, ammo or biggift");
  const bool onPlatform = on->Base == HeightBase::Box;
  if (patrol < 0) a.Error("enemy: patrol= is 0 or more");
  if (patrol == 0) {
    // end() stands for an enemy on the ground as well as for an unknown id, and it is tested first
    // so that the box is read only when there is one.
    const auto it = onPlatform ? lv.BoxIds.find(on->Id) : lv.BoxIds.end();
    if (it == lv.BoxIds.end() || !lv.Boxes[it->second].Pass || kind->Flying)
      a.Error("enemy: patrol=0 only suits a walker on a pass-through platform (it turns at the "
              "platform's edges); elsewhere it would turn on the spot or fly off for good");
  }
  // Only a walker exactly on the ground is left to the game. "ground+1" or a flyer needs a real
  // height, worked out below.
  if (on->Base == HeightBase::Ground && on->Value == 0 && !kind->Flying) {
    e.Y = 0; // the game stands it on the landscape
  } else {
    const auto h = ResolveHeight(lv, *on, x, kEnemyZ, a);
    if (!h) return;
    // The stored height is not that of the feet: the kind's foot offset is added, and walkers
    // start slightly higher so that they settle onto the surface.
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
  // Kept even when Y becomes 0, so the reach check knows the height of pick-ups the game places
  // itself. On ground at 10 without `up` it is 11.5.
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
  // A kind of 0 covers both a missing word and an unknown name.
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
  // The small allowance keeps the last pick-up when the repeated additions overshoot a little: x 0
  // to 6 with step 2 gives four, at 0, 2, 4 and 6.
  for (float x = xs.Lo; x <= xs.Hi + 0.001f; x += step) {
    // A range of no width gives one pick-up and must not divide by zero. With arc 3 the middle is
    // raised by 3, and the points a quarter in from either end by about 2.12.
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
  // Slashes and dots are refused because the game builds the path and ending around the name.
  if (p.Tex.find_first_of("/\\.") != std::string::npos)
    a.Error("popup: the picture name is a plain name (the game adds gfx\\tut\\ and _lang.dds)");
  lv.Popups.push_back(p);
}

} // namespace

const std::map<std::string, Handler>& PlacementWords() {
  // The map is built on the first call and then shared. CompileLevel also uses its keys to
  // recognise statement words, so a new handler must be entered here or its statement is reported
  // as unknown.
  static const std::map<std::string, Handler> words = {
      {"object", DoObject}, {"scatter", DoScatter}, {"hazard", DoHazard}, {"platform", DoPlatform},
      {"block", DoBlock},   {"lift", DoLift},       {"box", DoBox},       {"enemy", DoEnemy},
      {"pickup", DoPickup}, {"pickups", DoPickups}, {"popup", DoPopup}};
  return words;
}

} // namespace databuild::level
