// The game draws at its logical size; a window (or a full screen) of another size shows that
// picture scaled to fit, aspect kept, centred between black bars. Backend-free maths for the GL
// backend: where the picture lies, where a pointer on the window lies in the picture, and the
// picture read back from the screen brought to the logical size.
#pragma once

#include "decode.h"

namespace tv::detail {

struct PixelRect {
  int X = 0, Y = 0; // top-left corner, y down
  int W = 0, H = 0;
};

// The largest rectangle of logicalW:logicalH's aspect inside outerW × outerH, centred. A picture
// that fits exactly (or either size is not positive) fills the whole outer size.
PixelRect FitRect(int outerW, int outerH, int logicalW, int logicalH);

// A point on the window (window units, which may differ from drawable pixels on high-density
// screens) to the game's logical pixels; outside the picture it is held at its edge.
void WindowToLogical(int x, int y, int windowW, int windowH, int drawW, int drawH, int logicalW,
                     int logicalH, int& outX, int& outY);

// Bilinear resample of img to width × height (a copy when the size is already that).
Image ResampleImage(const Image& img, int width, int height);

} // namespace tv::detail
