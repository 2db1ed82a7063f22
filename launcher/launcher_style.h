// The launcher's look shared by its windows: the Tahoma face, its size and the two greys.
#pragma once

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

namespace launcher {

// Tahoma 8 pt is an 11-pixel face on a 96-dpi desktop; fontconfig gives the nearest sans face
// where Tahoma is not installed. LauncherWindow registers both faces.
constexpr Fl_Font kTahoma = FL_FREE_FONT;
constexpr Fl_Font kTahomaBold = FL_FREE_FONT + 1;
constexpr Fl_Fontsize kFontSize_px = 11;

// The resolution, detail, gamma and mouse groups are a shade darker than the window (15724527).
inline const Fl_Color kGroupGrey = fl_rgb_color(239, 239, 239);
inline const Fl_Color kButtonFace = fl_rgb_color(240, 240, 240); // the window's own colour

template <typename W> W* Styled(W* w, Fl_Color colour) {
  w->labelfont(kTahoma);
  w->labelsize(kFontSize_px);
  w->color(colour);
  return w;
}

} // namespace launcher
