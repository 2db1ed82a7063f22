// The first pass over a level source: the level's settings (music, start and end, limits, goal,
// fog, sky, land and water styles, the picture groups), its landscape (the ground profile, the
// country behind it and its hills) and its picture list.
#include "levels/catalogue.h"
#include "levels/compiler.h"
#include "levels/rng.h"
#include "levels/statements.h"

#include <algorithm>
#include <iterator>

namespace databuild::level {
namespace {

// The backdrop wall spans x −100..1124 at z 100; the view there is about ±46 wide, and the
// camera runs up to 8 ahead of the hero.
constexpr float kBackdropLeftX = -100.0f, kBackdropRightX = 1124.0f;
constexpr float kViewHalfWidthAtBackdrop = 46.0f;
constexpr float kCameraLead = 8.0f;

// Refuses a second statement of a setting that is given once.
bool Once(Level& lv, const Statement& s, Diagnostics& d) {
  // emplace leaves an existing entry alone, so the stored line stays that of the first statement,
  // and a third copy is reported against it too.
  const auto [it, fresh] = lv.Seen.emplace(s.Word, s.Line);
  if (!fresh)
    d.Error(s.Line, s.Word + " is given twice (first on line " + std::to_string(it->second) + ")");
  // Callers that ignore this result still read the repeated statement and overwrite the setting;
  // the recorded error stands either way.
  return fresh;
}

void DoMusic(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  // A repeated statement is not read, so the first name stays. Finish does not complain about the
  // unread word, because it looks only past the positional ones.
  if (Once(lv, s, d)) lv.Music = a.Word(0, "the music name");
  a.Finish();
}

void DoAltitude(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  Once(lv, s, d);
  lv.Altitude = a.Float(0, "the altitude");
  // Both ends of the range are allowed. A missing or malformed altitude reads as 0, which passes
  // here, so it brings one message and not two.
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
  // The y is optional: the positional count shrinks to the words given, so a lone x passes, while
  // a third word lies past the cap of 2 and is left for Finish to report. With no words the count
  // is 0 and reading x reports it missing.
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
  // The camera lead of 8 and the half view of 46 add up on both sides, so each limit has to stay
  // 54 inside the wall: min_x from -100 + 54 = -46, and max_x up to 1124 - 54 = 1070.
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
  // With auto, Goal keeps the value it had and GoalAuto alone marks the choice. An empty word
  // means the count was missing, which Word has already reported.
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
  // Each colour out of range brings its own message, so one fog statement can bring three.
  for (float c : {lv.FogR, lv.FogG, lv.FogB})
    if (c < 0 || c > 1) a.Error("fog: colours run from 0 to 1");
  if (lv.FogStart >= lv.FogEnd) a.Error("fog: start must be nearer than end");
  a.Finish();
}

// A style word must name one the picture builder draws.
template <size_t N>
std::string StyleWord(Args& a, size_t i, const char* what, const char* const (&styles)[N]) {
  const std::string w = a.Word(i, what);
  // An empty word was already reported as missing, so it passes without a second message. An
  // unknown style is returned as well: the recorded error, not the return value, marks the
  // failure.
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
  // Flag returns false when the word is absent, so the statement sets MoveSky either way.
  lv.MoveSky = a.Flag("drift");
  a.Finish();
}

void DoLand(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  Once(lv, s, d);
  // Both words are checked against the same list, so a land style can also serve as the detail
  // style.
  lv.LandStyle = StyleWord(a, 0, "the landscape colour style", kLandStyles);
  lv.DetailStyle = StyleWord(a, 1, "the detail style", kLandStyles);
  a.Finish();
}

void DoWater(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 2);
  Once(lv, s, d);
  // Giving the statement is itself the switch that turns the water on.
  lv.Water = true;
  lv.WaterHeight = a.Float(0, "the water height");
  lv.WaterStyle = StyleWord(a, 1, "the water style", kWaterStyles);
  a.Finish();
}

void DoFlags(Level& lv, const Statement& s, Diagnostics& d) {
  // With no positional words, each word is looked up as a flag, and Finish reports one that is
  // none of the three. Flags left out are set to false.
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
  // The position here is also the index into GroupFirst and kGroupPrefix, so the three have to
  // keep the same order.
  static constexpr const char* kKeys[3] = {"trees", "grass", "others"};
  for (int g = 0; g < 3; ++g) {
    lv.GroupFirst[g] = a.Int(kKeys[g], 1);
    // A group takes kGroupSize pictures with consecutive numbers, so each file is looked up and
    // each one not found gets its own message. The highest first number that fits is
    // kGroupVariants - kGroupSize + 1, whose last picture is number kGroupVariants.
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
  // A negative seed wraps round in the conversion to unsigned: -1 is kept as 2^64 - 1.
  lv.Seed = uint64_t(a.Int(0, "the seed"));
  a.Finish();
}

// The statement may be repeated: each one appends its points, and the west to east rule runs on
// from the last point of the one before.
void DoGround(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, s.Words.size());
  if (s.Words.empty() || s.Words.size() % 2 != 0) a.Error("ground: give pairs of x and height");
  // The i + 1 bound leaves a lone last x unread when the count is odd, which the check above has
  // reported.
  for (size_t i = 0; i + 1 < s.Words.size(); i += 2) {
    const float x = a.Float(i, "x"), h = a.Float(i + 1, "height");
    if (!lv.Land.ProfileX.empty() && x <= lv.Land.ProfileX.back()) {
      a.Error("ground: x " + FormatFloat(x) + " does not follow " +
              FormatFloat(lv.Land.ProfileX.back()) + " (points go from west to east)");
      // The refused pair is left out, so ProfileX stays strictly rising and both lists grow
      // together. For 0 2 10 3 5 4 20 6 the pair at x 5 is dropped, and x 20 is then compared with
      // 10.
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
  // The current value is the fallback, so an option left out keeps what the level already holds.
  lv.Land.BackRise = a.Float("rise", lv.Land.BackRise);
  lv.Land.NearDip = a.Float("dip", lv.Land.NearDip);
  a.Finish();
}

// The whole circle has to lie on one side of the band: a hill at z 60 with radius 14 covers z 46
// to 74. A rim that just meets the band's edge still counts as outside.
bool HillOutsidePlayBand(const Hill& h) {
  return h.Z - h.Radius >= kPlayBandFarZ || h.Z + h.Radius <= kPlayBandNearZ;
}

void DoHill(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 4);
  Hill h{a.Float(0, "x"), a.Float(1, "z"), a.Float(2, "radius"), a.Float(3, "height")};
  // The radius is checked first because the band test needs a positive one; a negative radius
  // would swap the hill's near and far edges.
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
  // A count of 0 is allowed and adds nothing.
  if (count < 0 || count > 2000) {
    a.Error("hills: count runs from 0 to 2000");
    return;
  }
  for (int i = 0; i < count; ++i) {
    // Braces fix the order of the four draws (x, z, radius, height), so a seed gives the same hill
    // with any compiler. As arguments of a function call they could be drawn in another order.
    Hill h{rng.Uniform(xs.Lo, xs.Hi), rng.Uniform(zs.Lo, zs.Hi), rng.Uniform(radius.Lo, radius.Hi),
           rng.Uniform(height.Lo, height.Hi)};
    if (h.Radius <= 0) {
      a.Error("hills: radii must be above 0");
      // Stopping at the first bad radius gives one message instead of up to count of them.
      return;
    }
    // Its four draws are already spent, so the hills after it stay where they were, and count is
    // an upper bound on what is added.
    if (!HillOutsidePlayBand(h)) continue; // a random hill that would touch the path is skipped
    lv.Land.Hills.push_back(h);
  }
}

void DoPicture(Level& lv, const Statement& s, Diagnostics& d) {
  Args a(s, d, 1);
  const std::string file = a.Word(0, "the picture file under gfx (or + for none)");
  a.Finish();
  if (file.empty()) return;
  // The + entry skips these checks, so it may be repeated, and it still takes a place in the list.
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
  // A refused picture is added all the same, so those after it keep their places in the list.
  lv.PictureList.push_back(file);
  // Testing for equality reports the overflow once, at the first picture too many, and not again
  // for each one after it.
  if (lv.PictureList.size() == size_t(kMaxListedPictures) + 1)
    a.Error("picture: more than " + std::to_string(kMaxListedPictures) +
            " pictures (numbers from 151 on belong to the fixed groups)");
}

} // namespace

// The table is built on the first call and kept, so the returned reference stays valid. A new
// setting needs an entry here, or in LateSettingWords if it reads what other settings store.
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
  // DoHills also takes its default seed from the level, so the seed statement has to be handled
  // before it as well.
  static const std::map<std::string, Handler> words = {{"hill", DoHill}, {"hills", DoHills}};
  return words;
}

} // namespace databuild::level
