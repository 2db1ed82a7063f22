// The frozen falls' sky: a low winter sun, grey-blue cliffs with snow on their ledges and firs
// on their tops, the river frozen as it fell in columns and curtains of ice, the near shore.
#include "levelart/land_parts.h"

namespace databuild::levelart::land {
namespace {

// The frozen falls' cliff top, west to east: long flat shelves broken by sheer steps, and at
// kFallLeft..kFallRight the lip the river pours over. Heights; the two ends meet.
constexpr Pt kCliffTop[] = {{0, 30},     {96, 30.5}, {118, 33},   {296, 33.5}, {326, 31},
                            {428, 31.5}, {452, 34},  {470, 32.4}, {592, 32.4}, {606, 34.6},
                            {724, 35},   {752, 32},  {884, 31.5}, {906, 29.6}, {1024, 30}};
constexpr double kFallLeft = 474, kFallRight = 588; // pixels: the frozen fall's lip
constexpr double kFallLipHeight = 32.4;
constexpr double kFallFootHeight = 16; // where the fall meets its ice mound
constexpr double kLedgeHeights[] = {28, 24.5, 20.5};
constexpr Pt kRibbonFalls[] = {{198, 34}, {798, 28}}; // pixels: west edge and width

double CliffRow(double x) {
  for (size_t i = 1; i < std::size(kCliffTop); ++i)
    if (x <= kCliffTop[i].X) {
      const Pt &a = kCliffTop[i - 1], &b = kCliffTop[i];
      return RowOfHeight(a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X));
    }
  return RowOfHeight(kCliffTop[0].Y);
}

// A dark fir standing on a cliff top: a narrow spire of three tiers with snow on each.
void CliffFir(cairo_t* cr, double x, double foot, double tall, Rgb dark, Rgb line) {
  const double half = tall * 0.2;
  cairo_new_path(cr);
  cairo_move_to(cr, x, foot - tall);
  for (int t = 1; t <= 3; ++t) {
    const double y = foot - tall + tall * t / 3.0, w = half * (0.45 + 0.55 * t / 3.0);
    cairo_line_to(cr, x + w, y);
    if (t < 3) cairo_line_to(cr, x + w * 0.45, y);
  }
  for (int t = 3; t >= 1; --t) {
    const double y = foot - tall + tall * t / 3.0, w = half * (0.45 + 0.55 * t / 3.0);
    if (t < 3) cairo_line_to(cr, x - w * 0.45, y);
    cairo_line_to(cr, x - w, y);
  }
  cairo_close_path(cr);
  SetColour(cr, dark);
  cairo_fill_preserve(cr);
  Outline(cr, line, 1.2);
  for (int t = 0; t < 3; ++t) {
    const double y = foot - tall + tall * (t + 0.55) / 3.0, w = half * (0.3 + 0.5 * t / 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y);
    cairo_line_to(cr, x + w * 0.4, y - tall * 0.06);
    SetColour(cr, Hex(0xF4F8FF));
    cairo_set_line_width(cr, std::max(1.5, tall * 0.05));
    cairo_stroke(cr);
  }
}

// A curtain of icicles hanging from y between x0 and x1, longest in the middle.
void IcicleCurtain(cairo_t* cr, Rng& rng, double x0, double x1, double y, double longest) {
  for (double x = x0; x < x1; x += rng.Range(3, 7)) {
    const double mid = 1.0 - std::abs((x - x0) / (x1 - x0) * 2 - 1) * 0.6;
    const double len = longest * mid * rng.Range(0.35, 1.0), w = rng.Range(3, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y - 2);
    cairo_line_to(cr, x + rng.Range(-1, 1), y + len);
    cairo_line_to(cr, x + w / 2, y - 2);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xF4FBFF), Hex(0x9CCBEA), y, y + len);
    Outline(cr, Hex(0x4A78A8), 1);
  }
}

// A frozen fall between x `left` and `right` from the lip row down to the foot row: a dark
// cleft worn into the cliff, and the ice filling it, columns of it bulging where the water
// froze in tiers, brightest on the side towards the sun, a fringe of icicles along the lip and
// a mound of frozen spray at the foot. Its parts are sized by its width against the great
// fall's (kFallRight - kFallLeft).
void IceFall(cairo_t* cr, Rng& rng, double left, double right, double lip, double foot,
             Rgb rockLine) {
  const double k = (right - left) / (kFallRight - kFallLeft);
  cairo_new_path(cr);
  cairo_move_to(cr, left - 14 * k, lip - 2);
  cairo_curve_to(cr, left - 26 * k, lip + 120, left - 40 * k, foot - 80, left - 46 * k, foot);
  cairo_line_to(cr, right + 46 * k, foot);
  cairo_curve_to(cr, right + 40 * k, foot - 80, right + 26 * k, lip + 120, right + 14 * k, lip - 2);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x3A4862), Hex(0x56688A), lip, foot);
  Outline(cr, rockLine, 2);
  const int columns = std::max(3, int(std::lround(15 * k)));
  for (int i = 0; i < columns; ++i) {
    const double t = (i + 0.5) / columns;
    const double x = left + (right - left) * t + rng.Range(-4, 4) * k;
    const double spread = (t - 0.5) * 70 * k; // the fall fans out as it drops
    const double w = rng.Range(10, 18), start = lip + rng.Range(-3, 10);
    const double bulges = rng.Range(3, 6), phase = rng.Range(0, kTau);
    std::vector<Pt> west, east;
    for (double y = start; y <= foot + 6; y += 6) {
      const double d = (y - start) / (foot - start);
      const double cx = x + spread * d * d;
      const double ww = w * (0.8 + 0.35 * std::sin(d * bulges * kTau + phase)) * (1 + 0.4 * d);
      west.push_back({cx - ww / 2, y});
      east.push_back({cx + ww / 2, y});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, west.front().X, west.front().Y);
    for (const Pt& p : west)
      cairo_line_to(cr, p.X, p.Y);
    for (auto it = east.rbegin(); it != east.rend(); ++it)
      cairo_line_to(cr, it->X, it->Y);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w, 0, x + w + spread, 0);
    const Rgb light = Hex(0xF6FCFF), mid = Mix(Hex(0xB8DCF4), Hex(0xDDEFFA), rng.Range(0, 1));
    const Rgb deep = Hex(0x7AAED8);
    cairo_pattern_add_color_stop_rgb(g, 0, light.R, light.G, light.B);
    cairo_pattern_add_color_stop_rgb(g, 0.45, mid.R, mid.G, mid.B);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.R, deep.G, deep.B);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Outline(cr, Hex(0x5A88B6), 1.4);
    // A glint running down the lit side of the column.
    cairo_new_path(cr);
    cairo_move_to(cr, west.front().X + 3, west.front().Y + 4);
    for (size_t n = 0; n < west.size(); n += 2)
      cairo_line_to(cr, west[n].X + 3.5, west[n].Y);
    SetColour(cr, Hex(0xFFFFFF), 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Frozen tiers across the fall, where the columns bulge together.
  for (int n = 1; n <= 4; ++n) {
    const double y = lip + (foot - lip) * n / 5.0 + rng.Range(-12, 12);
    const double d = (y - lip) / (foot - lip), grow = 35 * k * d * d;
    cairo_new_path(cr);
    cairo_move_to(cr, left - grow + 6 * k, y);
    cairo_curve_to(cr, left + 30 * k, y + 8, right - 30 * k, y + 8, right + grow - 6 * k, y);
    SetColour(cr, Hex(0xFFFFFF), 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  IcicleCurtain(cr, rng, left - 8 * k, right + 8 * k, lip + 2, 30);
  const int mounds = std::max(3, int(std::lround(9 * k)));
  for (int i = 0; i < mounds; ++i) {
    const double x =
        left - 40 * k + (right - left + 80 * k) * i / (mounds - 1.0) + rng.Range(-8, 8) * k;
    const double r = rng.Range(26, 44) * std::max(0.5, k);
    cairo_new_path(cr);
    art::EllipsePath(cr, x, foot + 6, r, r * 0.55);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xB6D4EC), foot + 6 - r * 0.55, foot + 6 + r * 0.3);
    Outline(cr, Hex(0x7E9CC0), 1.5);
  }
  for (int i = 0; i < int(16 * k); ++i)
    Dab(cr, left + rng.Range(-10, right - left + 10), rng.Range(lip + 20, foot), rng.Range(3, 6),
        Hex(0xFFFFFF), 0.9);
}

} // namespace

// A clear winter afternoon at the frozen falls: a pale sky and a low cold sun to the west,
// far mountains fading into the haze, and grey-blue cliffs with snow on their ledges and firs
// on their tops, where the river has frozen as it fell into columns and curtains of blue-white
// ice heaped at the foot. The fall stands a little east of the middle. The far country hides
// the wall below about height 20 from the player, so the cliffs stand high, their tops around
// 32 and the sun just over them, and the near shore only peeks over the far hills.
void FallsSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(45);
  const Rgb fog = Fog(lv);
  SkyGradient(
      cr, {{0, Hex(0x4C88D0)}, {0.32, Hex(0x82B2E2)}, {0.58, Hex(0xC6DDF2)}, {0.8, fog}, {1, fog}});
  constexpr double kSunX = 170, kSunRadius = 38;
  const double sunRow = RowOfHeight(36);
  Wrapped(cr, [&] {
    Dab(cr, kSunX, sunRow, 380, Hex(0xFFF6DE), 0.45);
    Dab(cr, kSunX, sunRow, 130, Hex(0xFFFBEA), 0.7);
  });
  cairo_new_path(cr);
  cairo_arc(cr, kSunX, sunRow, kSunRadius, 0, kTau);
  SetColour(cr, Hex(0xFFFEF6));
  cairo_fill(cr);
  // Thin high veils of ice cloud, drawn out by the wind.
  for (int i = 0; i < 5; ++i) {
    const double x = i * kSkySize / 5.0 + rng.Range(-60, 60), y = rng.Range(300, 460);
    const double w = rng.Range(220, 380);
    Wrapped(cr, [&] {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, w / 2, 9);
      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.5);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
      cairo_set_source(cr, g);
      cairo_arc(cr, 0, 0, 1, 0, kTau);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_restore(cr);
    });
  }
  // Far mountains, pale with distance, under a veil of haze.
  Mountains(cr, Ridge(rng, RowOfHeight(33), 120, 4), Mix(Hex(0xA4B8D6), fog, 0.35),
            Mix(Hex(0x94A8C8), fog, 0.7), Mix(Hex(0x7C90B4), fog, 0.3), RowOfHeight(36), true);
  MistBand(cr, RowOfHeight(29), 90, fog, 0.75);

  // The cliffs.
  std::vector<Pt> top;
  for (int x = 0; x <= kSkySize; x += 4)
    top.push_back({double(x), CliffRow(x) + rng.Range(-2.5, 2.5)});
  top.back().Y = top.front().Y;
  const Rgb rockLit = Mix(Hex(0x7E92B0), fog, 0.15), rockShade = Mix(Hex(0x44546E), fog, 0.1);
  const Rgb rockLine = Hex(0x34405A);
  const auto cliffPath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kSkySize + 4);
    for (const Pt& p : top)
      cairo_line_to(cr, p.X, p.Y);
    cairo_line_to(cr, kSkySize, kSkySize + 4);
    cairo_close_path(cr);
  };
  Wrapped(cr, [&] {
    cliffPath();
    FillVertical(cr, rockLit, Mix(rockShade, fog, 0.15), RowOfHeight(35), RowOfHeight(15));
    cairo_save(cr);
    cliffPath();
    cairo_clip(cr);
    // Buttresses: broad vertical bands, lit on their west faces.
    Rng bands(46);
    for (double x = 0; x < kSkySize; x += bands.Range(40, 90)) {
      const double w = bands.Range(18, 40);
      cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
      cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.0);
      cairo_pattern_add_color_stop_rgba(g, 0.6, rockShade.R, rockShade.G, rockShade.B, 0.0);
      cairo_pattern_add_color_stop_rgba(g, 1, rockShade.R, rockShade.G, rockShade.B, 0.8);
      cairo_set_source(cr, g);
      cairo_rectangle(cr, x, 0, w, kSkySize);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
    // Cracks down the face.
    for (int i = 0; i < 60; ++i) {
      double x = bands.Range(0, kSkySize), y = CliffRow(x) + bands.Range(4, 30);
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      const double end = y + bands.Range(40, 160);
      while (y < end) {
        x += bands.Range(-3, 3);
        y += bands.Range(6, 14);
        cairo_line_to(cr, x, y);
      }
      SetColour(cr, rockLine, 0.45);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
    // Snow on the ledges: broken white shelves with a shadow under them and a fringe of
    // icicles here and there.
    for (double h : kLedgeHeights) {
      const double row = RowOfHeight(h);
      for (double x = bands.Range(0, 30); x < kSkySize; x += bands.Range(20, 60)) {
        const double len = bands.Range(40, 130);
        if (x + len > kFallLeft - 20 && x < kFallRight + 20) continue;
        const double y = row + bands.Range(-10, 10), thick = bands.Range(3, 6);
        cairo_pattern_t* shadow = cairo_pattern_create_linear(0, y + thick, 0, y + thick + 14);
        cairo_pattern_add_color_stop_rgba(shadow, 0, rockLine.R, rockLine.G, rockLine.B, 0.6);
        cairo_pattern_add_color_stop_rgba(shadow, 1, rockLine.R, rockLine.G, rockLine.B, 0);
        cairo_set_source(cr, shadow);
        cairo_rectangle(cr, x + 2, y + thick, len - 4, 14);
        cairo_fill(cr);
        cairo_pattern_destroy(shadow);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3, y + thick);
        cairo_curve_to(cr, x + len * 0.1, y - thick, x + len * 0.9, y - thick, x + len + 3,
                       y + thick);
        cairo_close_path(cr);
        FillVertical(cr, Hex(0xFFFFFF), Hex(0xCFDDEE), y - thick, y + thick);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3, y + thick);
        cairo_line_to(cr, x + len + 3, y + thick);
        SetColour(cr, rockLine, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (bands.Range(0, 1) < 0.4) IcicleCurtain(cr, bands, x + 6, x + len - 6, y + thick, 18);
        x += len;
      }
    }
    cairo_restore(cr);
    cliffPath();
    Outline(cr, rockLine, 2.5);
    // Snow along the whole cliff top.
    cairo_new_path(cr);
    cairo_move_to(cr, top.front().X, top.front().Y - 3);
    for (const Pt& p : top)
      cairo_line_to(cr, p.X, p.Y - 3);
    for (auto it = top.rbegin(); it != top.rend(); ++it)
      cairo_line_to(cr, it->X, it->Y + 9 + 5 * std::sin(it->X * 0.21));
    cairo_close_path(cr);
    SetColour(cr, Hex(0xF6FAFF));
    cairo_fill(cr);
  });

  // The great fall in its notch, icicle curtains down the lip on either side of it, and two
  // thin ribbons of ice down the face further off, so a stretch of the level away from the
  // great fall still has one in view.
  const double foot = RowOfHeight(kFallFootHeight);
  for (const Pt& ribbon : kRibbonFalls)
    IceFall(cr, rng, ribbon.X, ribbon.X + ribbon.Y, CliffRow(ribbon.X + ribbon.Y / 2) + 4, foot,
            rockLine);
  IceFall(cr, rng, kFallLeft, kFallRight, RowOfHeight(kFallLipHeight), foot, rockLine);
  IcicleCurtain(cr, rng, kFallLeft - 60, kFallLeft - 8, RowOfHeight(kFallLipHeight - 0.2), 90);
  IcicleCurtain(cr, rng, kFallRight + 8, kFallRight + 70, RowOfHeight(kFallLipHeight + 1.8), 110);

  // Dark firs along the cliff tops, none on the lips of the falls.
  const Rgb firDark = Mix(Hex(0x1E3834), fog, 0.15), firLine = Hex(0x0E1C1C);
  for (double x = rng.Range(0, 10); x < kSkySize; x += rng.Range(9, 22)) {
    bool onLip = x > kFallLeft - 16 && x < kFallRight + 16;
    for (const Pt& ribbon : kRibbonFalls)
      onLip = onLip || (x > ribbon.X - 8 && x < ribbon.X + ribbon.Y + 8);
    if (onLip) continue;
    const double tall = rng.Range(22, 46), xx = x;
    Wrapped(cr, [&] { CliffFir(cr, xx, CliffRow(xx) + 3, tall, firDark, firLine); });
  }

  // The near shore: a row of snowy firs, the frozen lake's far edge and the haze over it.
  MistBand(cr, RowOfHeight(17.5), 70, fog, 0.7);
  std::vector<Pt> shore = Treeline(rng, RowOfHeight(15.5), 56, 44);
  Mountains(cr, shore, Mix(Hex(0x3A5A5E), fog, 0.45), Mix(Hex(0x5A7684), fog, 0.6),
            Mix(Hex(0x24363C), fog, 0.35), 0, false);
  MistBand(cr, RowOfHeight(14), 60, fog, 0.75);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, RowOfHeight(13.2), kSkySize, kSkySize);
  FillVertical(cr, Mix(Hex(0xDCEBF8), fog, 0.4), fog, RowOfHeight(13.2), RowOfHeight(11));
  MistBand(cr, RowOfHeight(12), 80, fog, 0.85);
}

} // namespace databuild::levelart::land
