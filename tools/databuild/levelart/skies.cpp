// The meadow's, the lake's, the night's and the dusk's skies: clouds and far hills by day,
// stars, aurora ribbons and a moon by night, and the woods' sunset behind rows of treetops.
#include "levelart/land_parts.h"

namespace databuild::levelart::land {
namespace {

// Paints four skies from back to front: a vertical gradient ending in the level's fog colour, then
// glows, clouds or stars, then hills or treetops. Bands of mist are laid over each row of land so
// that it melts into the fog. Land is placed by RowOfHeight, where a larger height means a row
// further up, while clouds are placed by row directly. Shapes that may cross a side edge are drawn
// through Wrapped. Each sky seeds its own generator, so adding a random call changes the later
// shapes of that sky.
void Cloud(cairo_t* cr, Rng& rng, double x, double y, double w, Rgb light, Rgb shade, Rgb line) {
  Wrapped(cr, [&] {
    cairo_save(cr);
    cairo_rectangle(cr, x - w, y - w, 2 * w, w * 1.18);
    cairo_clip(cr);
    Rng local(uint32_t(rng.Next() * 4294967295.0));
    LumpyCrown(cr, local, {x, y, w * 0.55, w * 0.28, 0.55, 9}, Hex(0xFFFFFF), light, shade, line,
               3);
    cairo_restore(cr);
  });
}

// A long thin cloud lit from below by the sun under the horizon: dark violet on top, glowing
// along its underside.
void DuskCloud(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Rgb top, Rgb lit) {
  // The outline is made once, outside the Wrapped callback, so the cloud has the same shape
  // however often the callback runs.
  std::vector<Pt> shape = WobblyEllipse(rng, x, y, w / 2, h / 2, 0.15, 16);
  const auto path = [&](double lift) {
    cairo_new_path(cr);
    std::vector<Pt> moved = shape;
    for (Pt& p : moved)
      p.Y -= lift;
    SmoothClosedPath(cr, moved);
  };
  Wrapped(cr, [&] {
    path(0);
    SetColour(cr, lit);
    cairo_fill(cr);
    cairo_save(cr);
    // The clip keeps the raised dark copy inside the cloud. Lifting it by 0.3 of the height leaves
    // the lit colour bare along the underside: a cloud 30 high shows a glowing edge of up to about
    // 9.
    path(0);
    cairo_clip(cr);
    path(h * 0.3);
    FillVertical(cr, top, Mix(top, lit, 0.5), y - h / 2, y + h / 2);
    cairo_restore(cr);
    // The path is built again because the dark copy replaced it. Stroking after the restore keeps
    // the clip from cutting off the outer half of the line.
    path(0);
    Outline(cr, Mix(top, Hex(0x1A1028), 0.5), 2);
  });
}

} // namespace

void MeadowSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(41);
  const Rgb fog = Fog(lv);
  // The fog colour is reached at 0.8 and held to the bottom, so the mist bands further down blend
  // into the sky without an edge.
  SkyGradient(cr, {{0, Hex(0x3F8AD8)}, {0.45, Hex(0x7CB8EE)}, {0.8, fog}, {1, fog}});
  for (int i = 0; i < 7; ++i)
    Cloud(cr, rng, i * kSkySize / 7.0 + rng.Range(-40, 40), rng.Range(120, 560),
          rng.Range(110, 190), Hex(0xF4F8FF), Hex(0xC4D6EE), Hex(0x8CA6CC));
  Mountains(cr, Ridge(rng, RowOfHeight(19), 110, 4), Hex(0xA8B4E0), Mix(Hex(0x8C9ACC), fog, 0.5),
            Hex(0x6A76A8), RowOfHeight(21), true);
  MistBand(cr, RowOfHeight(14), 60, fog, 0.7);
  Mountains(cr, Ridge(rng, RowOfHeight(13), 50, 8), Hex(0x8CC0A0), Mix(Hex(0x7AAE94), fog, 0.6),
            Hex(0x5A8A74), 0, false);
  MistBand(cr, RowOfHeight(8), 80, fog, 0.8);
}

void LakeSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(42);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x7FA6C2)}, {0.5, Hex(0xB4CCD6)}, {0.8, fog}, {1, fog}});
  Dab(cr, 300, RowOfHeight(34), 220, Hex(0xFFF6DA), 0.55);
  Dab(cr, 300 + kSkySize, RowOfHeight(34), 220, Hex(0xFFF6DA), 0.55);
  for (int i = 0; i < 5; ++i)
    Cloud(cr, rng, i * kSkySize / 5.0 + rng.Range(-60, 60), rng.Range(100, 420),
          rng.Range(120, 200), Hex(0xEEF2F4), Hex(0xB8C8D0), Hex(0x8EA4B0));
  // Layers of tree-lined hills fading into the mist.
  const Rgb layers[] = {Hex(0x7E9EA4), Hex(0x5E848A), Hex(0x46707A)};
  // Each pass is a nearer layer: the ridge drops from height 19 to 15 to 11, its relief shrinks,
  // and the fog's share of the upper colour falls from 0.45 to 0.25.
  for (int i = 0; i < 3; ++i) {
    std::vector<Pt> r = Ridge(rng, RowOfHeight(19 - i * 4), 40 - i * 8, 4);
    // The absolute sine makes a row of humps about 16.5 apart and up to 14 high. Adding i shifts
    // them, so the trees of different layers do not line up.
    for (Pt& p : r)
      p.Y -= std::abs(std::sin(p.X * 0.19 + i)) * 14; // tree tops
    Mountains(cr, r, Mix(layers[i], fog, 0.45 - i * 0.1), Mix(layers[i], fog, 0.7),
              Mix(layers[i], Hex(0x203038), 0.4), 0, false);
    MistBand(cr, RowOfHeight(15 - i * 4), 50, fog, 0.75);
  }
}

void NightSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(43);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x070B24)}, {0.5, Hex(0x1C2456)}, {0.82, fog}, {1, fog}});
  // Aurora ribbons.
  for (int band = 0; band < 2; ++band) {
    std::vector<Pt> r = Ridge(rng, 260 + band * 120, 60, 8);
    Wrapped(cr, [&] {
      for (const Pt& p : r) {
        // Each ridge point gets an upright strip that fades in from the top, is brightest at 0.8
        // of its length and fades out at the foot. The second ribbon is fainter, 0.15 against
        // 0.22.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, p.Y - 140, 0, p.Y);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 1.0, 0.7, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 0.8, 0.35, 1.0, 0.75, 0.22 - band * 0.07);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 1.0, 0.9, 0.0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, p.X, p.Y - 140, 8.5, 140);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      }
    });
  }
  for (int i = 0; i < 420; ++i) {
    const double x = rng.Range(0, kSkySize), y = rng.Range(0, RowOfHeight(22));
    const double r = rng.Range(0.6, 2.2);
    Dab(cr, x, y, r * 2.5, Hex(0xFFFFFF), rng.Range(0.5, 1.0));
    // Only the largest stars get a cross of fine rays.
    if (r > 2.0) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 7, y);
      cairo_line_to(cr, x + 7, y);
      cairo_move_to(cr, x, y - 7);
      cairo_line_to(cr, x, y + 7);
      SetColour(cr, Hex(0xE8F0FF), 0.7);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  // A friendly crescent moon.
  const double mx = 720, my = 240;
  Dab(cr, mx, my, 150, Hex(0xBFD0FF), 0.25);
  // The moon is built in a group of its own, so that cutting it into a crescent does not also
  // erase the sky behind it.
  cairo_push_group(cr);
  cairo_new_path(cr);
  cairo_arc(cr, mx, my, 56, 0, kTau);
  FillVertical(cr, Hex(0xFFF8D8), Hex(0xF2D88A), my - 56, my + 56);
  cairo_new_path(cr);
  // Removes whatever the next circle covers. That circle sits about 29.5 towards the upper right,
  // which leaves a crescent up to 35.5 thick at the lower left. Only the opacity of the colour
  // counts here.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_arc(cr, mx + 26, my - 14, 50, 0, kTau);
  SetColour(cr, Hex(0x000000));
  cairo_fill(cr);
  // Ending the group also brings back the drawing state from before it, so the erasing operator
  // does not reach the paint call or the mountains.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  Mountains(cr, Ridge(rng, RowOfHeight(19), 110, 6), Hex(0x3A4A80), Mix(Hex(0x28346A), fog, 0.4),
            Hex(0x141C40), RowOfHeight(20), true);
  MistBand(cr, RowOfHeight(12), 70, fog, 0.7);
  Mountains(cr, Ridge(rng, RowOfHeight(12), 50, 6), Hex(0x2E3C6E), Mix(Hex(0x243060), fog, 0.5),
            Hex(0x10163A), RowOfHeight(12.5), true);
  MistBand(cr, RowOfHeight(7), 80, fog, 0.8);
}

// The woods at dusk: the sun sinking behind the trees in a warm glow, orange fading up into
// violet, long clouds lit from beneath and rows of treetops receding into the fog.
void DuskSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(44);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x241C4A)},
                   {0.3, Hex(0x523878)},
                   {0.52, Hex(0x9E4E80)},
                   {0.66, Hex(0xE07E5E)},
                   {0.76, Hex(0xF6B46E)},
                   {0.88, fog},
                   {1, fog}});
  // The first stars, high up where the sky is already dark.
  for (int i = 0; i < 30; ++i)
    Dab(cr, rng.Range(0, kSkySize), rng.Range(0, 220), rng.Range(2, 4), Hex(0xFFF4E0),
        rng.Range(0.4, 0.9));
  constexpr double kSunX = 640, kSunRadius = 70;
  const double sunRow = RowOfHeight(18.5);
  Wrapped(cr, [&] {
    Dab(cr, kSunX, sunRow, 420, Hex(0xFFB060), 0.55);
    Dab(cr, kSunX, sunRow, 180, Hex(0xFFE0A0), 0.6);
  });
  for (int i = 0; i < 6; ++i) {
    const double row = 180 + i * 80 + rng.Range(-20, 20);
    // Gives 0 at row 180 and 0.5 at row 420, and blends both cloud colours towards their warmer
    // versions.
    const double low = (row - 180) / 480; // lower clouds glow more warmly
    DuskCloud(cr, rng, i * kSkySize / 6.0 + rng.Range(-60, 60), row, rng.Range(260, 480),
              rng.Range(18, 32), Mix(Hex(0x4A3468), Hex(0x8A4C78), low),
              Mix(Hex(0xF08C7A), Hex(0xFFD08A), low));
  }
  // The disc follows the clouds, so it lies over them. The mist and the trees come later and cover
  // its lower part.
  cairo_new_path(cr);
  cairo_arc(cr, kSunX, sunRow, kSunRadius, 0, kTau);
  FillVertical(cr, Hex(0xFFF6C8), Hex(0xFFA040), sunRow - kSunRadius, sunRow + kSunRadius);
  MistBand(cr, RowOfHeight(17.5), 110, Hex(0xF8A868), 0.5);
  struct Layer {
    double Height, Tall;
    int Trees;
    Rgb Top, Bottom, Line;
    double Haze; // how much of the fog's colour lies over the layer
  };
  // Ordered far to near, as later layers cover earlier ones. Nearer rows stand lower, with fewer
  // and taller trees, darker colours and less haze.
  const Layer layers[] = {
      {17, 44, 60, Hex(0x9A6078), Hex(0x70506E), Hex(0x5A3A58), 0.45},
      {14, 70, 40, Hex(0x56385C), Hex(0x3E2C4C), Hex(0x2A1A34), 0.3},
      {10.5, 104, 26, Hex(0x2E2038), Hex(0x1E1628), Hex(0x0E0A14), 0.15},
  };
  // The foot of each layer takes 0.2 more fog than its top, so the farthest goes from 0.45 to
  // 0.65.
  for (const Layer& l : layers) {
    Mountains(cr, Treeline(rng, RowOfHeight(l.Height), l.Tall, l.Trees), Mix(l.Top, fog, l.Haze),
              Mix(l.Bottom, fog, l.Haze + 0.2), l.Line, 0, false);
    MistBand(cr, RowOfHeight(l.Height - 2), 60, fog, 0.6);
  }
  MistBand(cr, RowOfHeight(7), 90, fog, 0.85);
}

} // namespace databuild::levelart::land
