// Tutorial pop-up cards per language (gfx/tut/NAME_pl.dds, NAME_eng.dds), shown square at the
// upper right while the hero walks a stretch of a level: walking, jumping, throwing,
// stomping, lifts, springboards and the gifts; and the capture-the-flag start caption
// "ctf_start", drawn in white because the game tints it red.
#include "art/actors.h"
#include "art/draw.h"
#include "art/hero.h"
#include "databuild.h"

#include <cmath>
#include <string>
#include <vector>

namespace art {
namespace {

// Paints square help cards with cairo from a table of entries, each pairing a scene function with
// two caption lines in Polish and in English. The registrar at the end hands over the build
// function, which walks the table and saves every card once per language, then saves the
// capture-the-flag caption separately. Each card is layered: panel and window first, then the
// scene clipped to that window, then the captions outside the clip. Scenes use fixed card
// coordinates and share small helpers for keys, arrows, platforms and figures.
constexpr double kSide = 512;
// The window itself runs from kArtTop + 6 = 34 down to 360; the captions at 414 and 462 rely on
// the space below it.
constexpr double kArtTop = 28, kArtBottom = 360; // the illustration's band
constexpr Rgb kCardInk = Hex(0x0E1834);

void Card(cairo_t* cr) {
  RoundRectPath(cr, 10, 10, kSide - 20, kSide - 20, 40);
  FillVertical(cr, Hex(0x2E4C8C), Hex(0x14224E), 10, kSide - 10, 0.94);
  Outline(cr, pal::Snow, 8);
  RoundRectPath(cr, 6, 6, kSide - 12, kSide - 12, 44);
  Outline(cr, kCardInk, 3);
  // The picture window.
  RoundRectPath(cr, 34, kArtTop + 6, kSide - 68, kArtBottom - kArtTop - 6, 26);
  FillVertical(cr, Hex(0x8FC4EE), Hex(0xE6F2FC), kArtTop, kArtBottom);
  Outline(cr, Hex(0x0E1834), 3);
}

// Repeats the window rectangle from Card, so the two must change together. The clip stays active
// on return, and the caller must bracket this call with cairo_save and cairo_restore.
void ClipArt(cairo_t* cr) {
  RoundRectPath(cr, 34, kArtTop + 6, kSide - 68, kArtBottom - kArtTop - 6, 26);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Snowy ground of the little scene.
  cairo_rectangle(cr, 0, 300, kSide, 80);
  FillVertical(cr, pal::Snow, pal::SnowShade, 300, 380);
  cairo_new_path(cr);
}

void Key(cairo_t* cr, double cx, double cy, double w, const char* label) {
  RoundRectPath(cr, cx - w / 2, cy - 26, w, 52, 10);
  FillVertical(cr, pal::White, Hex(0xC8D4E8), cy - 26, cy + 26);
  Outline(cr, kCardInk, 3);
  // The inner face sits 4 below the cap's top but 12 above its bottom, and the uneven margin gives
  // the key its depth.
  RoundRectPath(cr, cx - w / 2 + 5, cy - 22, w - 10, 36, 8);
  Outline(cr, Hex(0x9AAACC), 1.5);
  TextStyle s;
  s.Size = 26;
  s.Fill = s.FillBottom = kCardInk;
  s.StrokePx = 0;
  DrawTextFit(cr, label, cx, cy + 6, s, w - 12);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // atan2 gives the heading for any direction, including the vertical arrows where a plain slope
  // would divide by zero.
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  // The shaft stops 14 short of the tip so its blunt end is hidden under the head, which is
  // painted later. For (330,250) to (420,250) it ends at x = 406, while the head's back corners
  // lie near x = 399.
  cairo_line_to(cr, x1 - 14 * std::cos(a), y1 - 14 * std::sin(a));
  Outline(cr, pal::GiftRed, 8);
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - 24 * std::cos(a - 0.5), y1 - 24 * std::sin(a - 0.5));
  cairo_line_to(cr, x1 - 24 * std::cos(a + 0.5), y1 - 24 * std::sin(a + 0.5));
  cairo_close_path(cr);
  FillFlat(cr, pal::GiftRed);
  Outline(cr, Darker(pal::GiftRed, 0.4), 2);
}

// y is the top of the plank; the snow cap rises 8 above it, so a rider on y = 230 is placed at
// 222, as in SceneLift.
void Platform(cairo_t* cr, double x, double y, double w) {
  RoundRectPath(cr, x, y, w, 22, 8);
  FillVertical(cr, Hex(0xC98A4A), Hex(0x8A5A2A), y, y + 22);
  Outline(cr, Hex(0x4A2A14), 3);
  RoundRectPath(cr, x - 2, y - 8, w + 4, 12, 6);
  FillFlat(cr, pal::Snow);
  Outline(cr, Hex(0x8A9AC0), 1.5);
}

void Enemy(cairo_t* cr, EnemyKind kind, int frame, double cx, double groundY, double side) {
  cairo_save(cr);
  // Row 253 of the 256-unit enemy picture lands on groundY. With side 150 and ground 318 the
  // picture's top is at about 169.8. Translating before scaling keeps these offsets in card units.
  cairo_translate(cr, cx - side / 2, groundY - side * 253.0 / 256.0);
  cairo_scale(cr, side / 256, side / 256);
  DrawEnemy(cr, kind, frame);
  cairo_restore(cr);
}

void Goodie(cairo_t* cr, int kind, double cx, double cy, double side) {
  cairo_save(cr);
  // Unlike Enemy, this centres the 128-unit picture on the given point.
  cairo_translate(cr, cx - side / 2, cy - side / 2);
  cairo_scale(cr, side / 128, side / 128);
  DrawGoodie(cr, kind);
  cairo_restore(cr);
}

// ---- the scenes ----

void SceneWalk(cairo_t* cr) {
  DrawHero(cr, 256, 318, 62, HeroFramePose(3));
  Arrow(cr, 330, 250, 420, 250);
  Arrow(cr, 182, 250, 92, 250);
  Key(cr, 96, 110, 60, "A");
  Key(cr, 166, 110, 60, "←");
  Key(cr, 346, 110, 60, "D");
  Key(cr, 416, 110, 60, "→");
}

void SceneJump(cairo_t* cr) {
  DrawHero(cr, 300, 236, 58, HeroFramePose(23));
  cairo_new_path(cr);
  cairo_move_to(cr, 150, 318);
  cairo_curve_to(cr, 190, 170, 260, 150, 290, 160);
  // The current path is not part of cairo's saved state, so the curve survives the save, while the
  // restore keeps the dashes off the key outlines below.
  cairo_save(cr);
  const double dash[] = {10, 10};
  cairo_set_dash(cr, dash, 2, 0);
  Outline(cr, pal::GiftRed, 5);
  cairo_restore(cr);
  Key(cr, 110, 110, 60, "W");
  Key(cr, 180, 110, 60, "↑");
}

void SceneThrow(cairo_t* cr) {
  DrawHero(cr, 150, 318, 58, HeroFramePose(34));
  for (int i = 0; i < 3; ++i)
    Glow(cr, 250 + i * 28, 272 - i * 3, 9 - i * 2, pal::White, 0.8);
  cairo_save(cr);
  cairo_translate(cr, 330, 240);
  DrawSnowball(cr);
  cairo_restore(cr);
  Enemy(cr, EnemyKind::Teddy, 0, 430, 318, 150);
  Key(cr, 256, 110, 200, "Space");
}

void SceneStomp(cairo_t* cr) {
  // The enemy goes first so the hero overlaps it: its picture starts near y = 150 and the hero is
  // placed at 190.
  Enemy(cr, EnemyKind::Teddy, 11, 270, 318, 170);
  DrawHero(cr, 270, 190, 50, HeroFramePose(24));
  Arrow(cr, 380, 90, 380, 200);
  Arrow(cr, 160, 90, 160, 200);
}

void SceneLift(cairo_t* cr) {
  Platform(cr, 150, 230, 210);
  Arrow(cr, 400, 290, 400, 110);
  Arrow(cr, 112, 110, 112, 290);
  DrawHero(cr, 255, 222, 48, HeroFramePose(0));
  for (int i = 0; i < 3; ++i)
    Glow(cr, 190 + i * 60, 262, 18, pal::White, 0.6);
}

void SceneSpring(cairo_t* cr) {
  // A springboard under the hero, sending it far up.
  cairo_new_path(cr);
  // Each pass adds a separate slanted coil 9 higher than the last, from 312 up to 276 at the left.
  // All five are stroked together, and the platform drawn next covers the top one.
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 190, 312 - i * 9);
    cairo_line_to(cr, 320, 308 - i * 9);
  }
  Outline(cr, Hex(0x707A90), 4);
  Platform(cr, 176, 262, 160);
  DrawHero(cr, 256, 180, 44, HeroFramePose(23));
  Arrow(cr, 380, 300, 380, 70);
  Sparkle(cr, 170, 140, 18, pal::Gold);
  Sparkle(cr, 340, 120, 14, pal::Gold);
}

void SceneGifts(cairo_t* cr) {
  DrawHero(cr, 150, 318, 58, HeroFramePose(0));
  // The glow must precede the goodies, or it would wash over them.
  Glow(cr, 340, 220, 110, pal::Gold, 0.5);
  Goodie(cr, 2, 300, 230, 110);
  Goodie(cr, 2, 400, 250, 90);
  Goodie(cr, 1, 250, 120, 60);
  Goodie(cr, 3, 420, 120, 70);
  Sparkle(cr, 350, 160, 18, pal::White);
}

// Name is the file stem before the language suffix. Each caption needs both lines, as DrawTutorial
// reads two entries without checking.
struct Tutorial {
  const char* Name;
  void (*Scene)(cairo_t*);
  const char* Pl[2];
  const char* Eng[2];
};

// A new row is enough to add a card in both languages, since BuildTutorials loops over the whole
// table.
const Tutorial kTutorials[] = {
    {"tut_walk",
     SceneWalk,
     {"Chodź klawiszami", "A / D albo strzałkami"},
     {"Walk with", "A / D or the arrow keys"}},
    {"tut_jump",
     SceneJump,
     {"Skacz klawiszem W", "albo strzałką w górę"},
     {"Jump with W", "or the up arrow"}},
    {"tut_throw",
     SceneThrow,
     {"Rzucaj śnieżkami", "klawiszem Spacja"},
     {"Throw snowballs", "with the Space bar"}},
    {"tut_stomp", SceneStomp, {"Skacz wrogom", "na głowy!"}, {"Jump on enemies", "to stop them!"}},
    {"tut_lift", SceneLift, {"Wskakuj na", "ruchome platformy"}, {"Ride the", "moving platforms"}},
    {"tut_spring",
     SceneSpring,
     {"Trampolina wybija", "bardzo wysoko!"},
     {"Springboards send", "you flying high!"}},
    {"tut_gifts", SceneGifts, {"Zbierz wszystkie", "prezenty!"}, {"Collect all", "the gifts!"}},
};

void DrawTutorial(cairo_t* cr, const Tutorial& t, const char* const lines[2]) {
  Card(cr);
  cairo_save(cr);
  ClipArt(cr);
  t.Scene(cr);
  // Drops the window clip before the captions, which lie wholly below it and would otherwise
  // vanish. It also undoes any graphics state the scene left changed.
  cairo_restore(cr);
  TextStyle s;
  s.Size = 36;
  s.Fill = pal::White;
  s.FillBottom = Hex(0xDCE8F6);
  s.Stroke = kCardInk;
  s.StrokePx = 3.5;
  DrawTextFit(cr, lines[0], kSide / 2, 414, s, kSide - 60);
  // Only the fill changes; size and stroke carry over from the first line.
  s.Fill = s.FillBottom = pal::Gold;
  DrawTextFit(cr, lines[1], kSide / 2, 462, s, kSide - 60);
}

// White letters with a dark edge: the HUD multiplies them by red.
void CtfCaption(cairo_t* cr, const char* text) {
  TextStyle s;
  s.Size = 64;
  s.Serif = true;
  s.Fill = pal::White;
  s.FillBottom = Hex(0xE8E8E8);
  s.Stroke = Hex(0x2A0A0A);
  s.StrokePx = 5;
  // The 490 limit leaves 11 pixels free on either side of the 512-wide picture.
  DrawTextFit(cr, text, 256, 86, s, 490);
}

void BuildTutorials(const databuild::Paths& paths) {
  const auto dir = paths.Out / "gfx" / "tut";
  // Seven rows in two languages give fourteen cards. The lambda captures the loop variables by
  // reference, so SavePicture must finish with it before returning.
  for (const Tutorial& t : kTutorials)
    for (const bool pl : {true, false})
      SavePicture(dir / (std::string(t.Name) + (pl ? "_pl.dds" : "_eng.dds")), int(kSide),
                  int(kSide), [&](cairo_t* cr) { DrawTutorial(cr, t, pl ? t.Pl : t.Eng); });
  for (const bool pl : {true, false})
    SavePicture(dir / (pl ? "ctf_start_pl.dds" : "ctf_start_eng.dds"), 512, 128,
                [pl](cairo_t* cr) { CtfCaption(cr, pl ? "Zdobądź flagę!" : "Capture the flag!"); });
}

databuild::Registrar reg("art_tutorial", 27, BuildTutorials);

} // namespace
} // namespace art
