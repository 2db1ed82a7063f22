// Draws the launcher's background picture: a winter night over snowy hills with the game's name.
// Lime (0, 255, 0) marks what the launcher window leaves see-through; the outline is drawn
// without smoothing so that no half-lime pixel can fringe the shaped window.
#include "databuild.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// The outline spans x 0 to 477 and y 34 to 289, with the spikes rising higher, so the last 3
// columns and 8 rows of the picture stay lime. Stars, flakes and the title are placed within
// kClientW, while the hills run across the full kWidth.
constexpr int kWidth = 480, kHeight = 297;    // the picture
constexpr int kClientW = 477, kClientH = 289; // the part the window shows
constexpr double kPanelTop = 34, kCornerRadius = 16;
constexpr double kPi = 3.14159265358979323846;

// Small fixed generator so that every build draws the same stars and flakes.
struct Lcg {
  // The state advances on every call and wraps modulo 2^32. Next drops the low 8 bits, which
  // repeat soonest in such a generator, and divides the other 24 by 2^24, giving a value from 0 up
  // to but not including 1.
  std::uint32_t s;
  double Next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

void Rgb(cairo_t* cr, int r, int g, int b, double a = 1.0) {
  cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

// A triangle standing on baseY; the tall ones poke above the panel and shape the window.
struct Peak {
  double Left, TopX, TopY, Right, BaseY;
  // Gives x on the slope between the tip and the base corner at `side`, at height y. For the first
  // high peak's left slope at y = 34: 352 + (300 - 352) * 26 / 122, about 340.9. BaseY must differ
  // from TopY.
  double EdgeX(double side, double y) const {
    return TopX + (side - TopX) * (y - TopY) / (BaseY - TopY);
  }
};
// OutlinePath and Mountains both read these, so the cut-out and the painted rock move together.
// Each tip must lie above kPanelTop to poke out of the panel.
constexpr Peak kHighPeaks[] = {{300, 352, 8, 470, 130}, {360, 392, 12, 477, 130}};
// kPineTip repeats the 0.14 and 0.36 that Pine uses for its tier 0, which puts the tip at y = 4
// and the tier's base at 56.56. Change them in both places, or the window's edge no longer follows
// the tree.
constexpr double kPineX = 66, kPineBaseY = 150, kPineHeight = 146;
// the pine's top tier (see Pine): its tip pokes out above the panel
constexpr Peak kPineTip = {kPineX - kPineHeight * 0.14, kPineX, kPineBaseY - kPineHeight,
                           kPineX + kPineHeight * 0.14,
                           kPineBaseY - kPineHeight + kPineHeight * 0.36};

// The window's outline: a rounded panel with the pine's tip and two snowy peaks above its top.
void OutlinePath(cairo_t* cr) {
  const double l = 0, t = kPanelTop, r = kClientW, b = kClientH, k = kCornerRadius;
  cairo_new_path(cr);
  cairo_move_to(cr, l + k, t);
  // The spikes must come left to right without overlapping at the panel's top, or the outline
  // would cross itself. There they span about 54 to 78, 341 to 377 and 386 to 408.
  for (const Peak* p : {&kPineTip, &kHighPeaks[0], &kHighPeaks[1]}) {
    cairo_line_to(cr, p->EdgeX(p->Left, t), t);
    cairo_line_to(cr, p->TopX, p->TopY);
    cairo_line_to(cr, p->EdgeX(p->Right, t), t);
  }
  cairo_line_to(cr, r - k, t);
  // With y pointing down, cairo's growing angles turn clockwise on screen, so the corners follow
  // in the order top right, bottom right, bottom left, top left.
  cairo_arc(cr, r - k, t + k, k, -kPi / 2, 0);
  cairo_line_to(cr, r, b - k);
  cairo_arc(cr, r - k, b - k, k, 0, kPi / 2);
  cairo_line_to(cr, l + k, b);
  cairo_arc(cr, l + k, b - k, k, kPi / 2, kPi);
  cairo_line_to(cr, l, t + k);
  cairo_arc(cr, l + k, t + k, k, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Sky(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 150);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 0.06, 0.09, 0.24);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 0.16, 0.25, 0.50);
  cairo_pattern_add_color_stop_rgb(g, 1.0, 0.45, 0.58, 0.80);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);

  Lcg rng{7};
  constexpr int kStars = 70;
  for (int i = 0; i < kStars; ++i) {
    // Each star takes four numbers in a fixed order: x, y, radius, then opacity. An added or
    // reordered call to Next changes the stars that follow.
    double x = rng.Next() * kClientW, y = rng.Next() * 90, r = 0.5 + rng.Next() * 0.9;
    Rgb(cr, 255, 255, 240, 0.5 + 0.5 * rng.Next());
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }

  // the moon with its glow
  cairo_pattern_t* glow = cairo_pattern_create_radial(250, 58, 10, 250, 58, 46);
  // Both stops share one colour and only the opacity falls, so the glow fades without a dark rim.
  // Its inner circle of radius 10 is hidden by the moon's disc of 13.
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.85, 0.0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, 250, 58, 46, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  Rgb(cr, 250, 246, 220);
  cairo_arc(cr, 250, 58, 13, 0, 2 * kPi);
  cairo_fill(cr);
}

// A peak in rock blue with a snow cap down to `snowLine` (a fraction of its height).
void Mountain(cairo_t* cr, const Peak& p, double snowLine) {
  const double left = p.Left, peakX = p.TopX, peakY = p.TopY, right = p.Right, baseY = p.BaseY;
  Rgb(cr, 70, 88, 128);
  cairo_move_to(cr, left, baseY);
  cairo_line_to(cr, peakX, peakY);
  cairo_line_to(cr, right, baseY);
  cairo_close_path(cr);
  cairo_fill(cr);

  const double capY = peakY + (baseY - peakY) * snowLine;
  // Using the same fraction for x as for y keeps both ends of the cap on the slopes. For the first
  // high peak at 0.35, capY is 50.7, lx 333.8 and rx 393.3.
  const double lx = peakX + (left - peakX) * snowLine, rx = peakX + (right - peakX) * snowLine;
  Rgb(cr, 240, 246, 255);
  cairo_move_to(cr, peakX, peakY);
  cairo_line_to(cr, rx, capY);
  const int kTeeth = 4;
  // The ragged edge runs from right to left. Each step adds a point halfway along the tooth, 7
  // below capY for odd teeth and 2 for even ones, then returns to capY; the last step ends at lx.
  for (int i = 1; i <= kTeeth; ++i) {
    double x = rx + (lx - rx) * i / kTeeth;
    cairo_line_to(cr, x + (rx - lx) / (2 * kTeeth), capY + (i % 2 ? 7 : 2));
    cairo_line_to(cr, x, capY);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Mountains(cairo_t* cr) {
  Mountain(cr, {150, 220, 70, 300, 130}, 0.3);
  Mountain(cr, {-40, 120, 56, 260, 130}, 0.3);
  Mountain(cr, kHighPeaks[0], 0.35);
  Mountain(cr, kHighPeaks[1], 0.3);
}

void Hill(cairo_t* cr, double y0, double y1, double amp, double phase, double light) {
  cairo_move_to(cr, 0, kHeight);
  // kWidth must stay a multiple of the step of 4, so that the last point lands on the right edge.
  for (int x = 0; x <= kWidth; x += 4)
    cairo_line_to(cr, x, y0 + (y1 - y0) * x / kWidth + amp * std::sin(x * 0.018 + phase));
  cairo_line_to(cr, kWidth, kHeight);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0 - amp, 0, kHeight);
  cairo_pattern_add_color_stop_rgb(g, 0, light, light + 0.02, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, light - 0.2, light - 0.12, 0.92);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Pine(cairo_t* cr, double x, double baseY, double height) {
  Rgb(cr, 72, 48, 30);
  cairo_rectangle(cr, x - height * 0.04, baseY - height * 0.12, height * 0.08, height * 0.12);
  cairo_fill(cr);
  constexpr int kTiers = 4;
  // Tiers are painted downwards, each overlapping the one above by 0.16 of the height. The last
  // ends at 0.96 of the height, below the trunk's top at 0.88, so no gap shows.
  for (int i = 0; i < kTiers; ++i) {
    double tierTop = baseY - height + i * height * 0.2;
    double tierBottom = tierTop + height * 0.36;
    double half = height * (0.14 + 0.07 * i);
    Rgb(cr, 22, 70 + 8 * i, 48);
    cairo_move_to(cr, x, tierTop);
    cairo_line_to(cr, x + half, tierBottom);
    cairo_line_to(cr, x - half, tierBottom);
    cairo_close_path(cr);
    cairo_fill(cr);
    Rgb(cr, 245, 250, 255);
    cairo_move_to(cr, x, tierTop);
    // The snow's corners sit at half the tier's half-width, where the green edge is only at 0.44,
    // so the snow overhangs slightly. It ends above the next tier's tip, which starts 0.2 of the
    // height lower.
    cairo_line_to(cr, x + half * 0.5, tierTop + height * 0.16);
    cairo_line_to(cr, x, tierTop + height * 0.12);
    cairo_line_to(cr, x - half * 0.5, tierTop + height * 0.16);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void Snowman(cairo_t* cr, double x, double groundY) {
  const double body = 17, head = 10;
  Rgb(cr, 120, 140, 180, 0.35);
  cairo_save(cr);
  cairo_translate(cr, x + 6, groundY);
  cairo_scale(cr, 1.0, 0.25);
  cairo_arc(cr, 0, 0, body + 4, 0, 2 * kPi);
  // The path keeps its squashed shape after the restore, so the fill is an ellipse of 21 by 5.25.
  cairo_restore(cr);
  cairo_fill(cr);
  Rgb(cr, 250, 252, 255);
  cairo_arc(cr, x, groundY - body, body, 0, 2 * kPi);
  cairo_fill(cr);
  // The 4 sinks the head into the body; the scarf drawn later covers the joint.
  cairo_arc(cr, x, groundY - 2 * body - head + 4, head, 0, 2 * kPi);
  cairo_fill(cr);
  const double hy = groundY - 2 * body - head + 4;
  Rgb(cr, 20, 20, 30);
  cairo_arc(cr, x - 3.5, hy - 2, 1.4, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, x + 3.5, hy - 2, 1.4, 0, 2 * kPi);
  cairo_fill(cr);
  Rgb(cr, 240, 120, 30);
  cairo_move_to(cr, x, hy);
  cairo_line_to(cr, x + 9, hy + 2);
  cairo_line_to(cr, x, hy + 3);
  cairo_close_path(cr);
  cairo_fill(cr);
  Rgb(cr, 200, 30, 40); // scarf
  cairo_rectangle(cr, x - 10, hy + head - 3, 20, 4);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 4, hy + head, 4, 10);
  cairo_fill(cr);
}

void Title(cairo_t* cr) {
  const char* name = "Brumblewick";
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 50);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, name, &ext);
  // Subtracting x_bearing centres the visible letters rather than the text's origin. The extents
  // depend on the font and size set above, so measure after setting them.
  const double x = (kClientW - ext.width) / 2 - ext.x_bearing, y = 112;

  cairo_move_to(cr, x + 3, y + 3);
  cairo_text_path(cr, name);
  Rgb(cr, 10, 20, 50, 0.55);
  cairo_fill(cr);

  cairo_move_to(cr, x, y);
  cairo_text_path(cr, name);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 40, 0, y);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.85, 1);
  cairo_set_source(cr, g);
  // The path is kept for the stroke below, which covers the letters' edges.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Rgb(cr, 24, 44, 96);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

void Snowfall(cairo_t* cr) {
  Lcg rng{1234};
  constexpr int kFlakes = 160;
  for (int i = 0; i < kFlakes; ++i) {
    double x = rng.Next() * kClientW, y = rng.Next() * kClientH, r = 0.8 + rng.Next() * 1.6;
    Rgb(cr, 255, 255, 255, 0.55 + 0.4 * rng.Next());
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void DrawScene(cairo_t* cr) {
  // Sky paints the whole surface, so it must come first; the rest is layered from back to front.
  Sky(cr);
  Mountains(cr);
  Hill(cr, 118, 132, 6, 0.0, 0.86);
  Pine(cr, kPineX, kPineBaseY, kPineHeight);
  Pine(cr, 28, 148, 80);
  Pine(cr, 440, 146, 90);
  Pine(cr, 462, 150, 64);
  // Coming after the pines, this hill buries any foot below its edge: at x = 440 the edge is near
  // 138.5 and the pine's base is at 146.
  Hill(cr, 150, 140, 5, 2.0, 0.93);
  Snowman(cr, 296, 244);
  Title(cr);
  Snowfall(cr);

  // a thin frame along the outline; its inner half stays in the picture
  OutlinePath(cr);
  Rgb(cr, 20, 34, 76);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The scene is drawn whole, then laid into lime through the outline filled without smoothing:
// every pixel is either the scene's or exact lime.
void Draw(cairo_t* cr) {
  cairo_surface_t* scene = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* sc = cairo_create(scene);
  DrawScene(sc);
  cairo_destroy(sc);

  cairo_set_source_rgb(cr, 0, 1, 0);
  cairo_paint(cr);
  cairo_set_source_surface(cr, scene, 0, 0);
  // This affects only cr; the scene was drawn through its own context and keeps its smooth edges.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  OutlinePath(cr);
  cairo_fill(cr);
  // This drops only our reference; cr still holds the scene as its source.
  cairo_surface_destroy(scene);
}

void BuildLauncherArt(const databuild::Paths& paths) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  Draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  std::filesystem::path out = paths.Out / "gfx" / "launcher.png";
  std::filesystem::create_directories(out.parent_path());
  cairo_status_t st = cairo_surface_write_to_png(surface, out.c_str());
  // The surface is released before the status is checked, so the throw below does not leak it.
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + out.string() + ": " + cairo_status_to_string(st));
}

} // namespace

static databuild::Registrar reg("launcher_art", 40, BuildLauncherArt);
