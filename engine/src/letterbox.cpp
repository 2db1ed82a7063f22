// Letterboxing maths (letterbox.h).
#include "letterbox.h"

#include <algorithm>
#include <cmath>

namespace tv::detail {

// Fits a picture of one size into another and carries pointer positions and pixels between the two
// sizes. FitRect is the base: WindowToLogical calls it to find where the picture lies, then undoes
// its offset and scale. ResampleImage stands apart and works on pixel data alone. For 640 × 480
// inside 1920 × 1080, FitRect keeps the height, makes the width 1440 and leaves 240 pixels on
// either side.
PixelRect FitRect(int outerW, int outerH, int logicalW, int logicalH) {
  if (outerW <= 0 || outerH <= 0 || logicalW <= 0 || logicalH <= 0 ||
      (outerW == logicalW && outerH == logicalH))
    return {0, 0, std::max(outerW, 0), std::max(outerH, 0)};
  PixelRect r;
  // Compare the aspects exactly in integers: wider outer → bars left and right.
  if (int64_t(outerW) * logicalH > int64_t(outerH) * logicalW) {
    r.H = outerH;
    r.W = int(std::lround(double(outerH) * logicalW / logicalH));
  } else {
    r.W = outerW;
    r.H = int(std::lround(double(outerW) * logicalH / logicalW));
  }
  // Rounding can bring a very thin picture to 0; at least 1 keeps WindowToLogical from dividing by
  // zero.
  r.W = std::clamp(r.W, 1, outerW);
  r.H = std::clamp(r.H, 1, outerH);
  r.X = (outerW - r.W) / 2;
  r.Y = (outerH - r.H) / 2;
  return r;
}

void WindowToLogical(int x, int y, int windowW, int windowH, int drawW, int drawH, int logicalW,
                     int logicalH, int& outX, int& outY) {
  outX = x;
  outY = y;
  if (windowW <= 0 || windowH <= 0 || drawW <= 0 || drawH <= 0 || logicalW <= 0 || logicalH <= 0)
    return;
  const PixelRect r = FitRect(drawW, drawH, logicalW, logicalH);
  // Window units to drawable pixels, then into the picture.
  const double px = (x + 0.5) * drawW / windowW - r.X;
  const double py = (y + 0.5) * drawH / windowH - r.Y;
  outX = std::clamp(int(std::floor(px * logicalW / r.W)), 0, logicalW - 1);
  outY = std::clamp(int(std::floor(py * logicalH / r.H)), 0, logicalH - 1);
}

Image ResampleImage(const Image& img, int width, int height) {
  if (width == img.Width && height == img.Height) return img;
  Image out;
  // An empty source or target size gives a default Image.
  if (width <= 0 || height <= 0 || img.Width <= 0 || img.Height <= 0) return out;
  out.Width = width;
  out.Height = height;
  out.Rgba.resize(size_t(width) * height * 4);
  const float sx = float(img.Width) / width, sy = float(img.Height) / height;
  for (int y = 0; y < height; ++y) {
    // Lines up pixel centres. Halving 4 rows puts output row 0 at 0.5, an even mix of rows 0 and
    // 1; doubling 2 rows gives -0.25, held at 0.
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, float(img.Height - 1));
    const int y0 = int(fy), y1 = std::min(y0 + 1, img.Height - 1);
    const float ty = fy - y0;
    for (int x = 0; x < width; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, float(img.Width - 1));
      const int x0 = int(fx), x1 = std::min(x0 + 1, img.Width - 1);
      const float tx = fx - x0;
      auto at = [&](int px, int py, int k) {
        return float(img.Rgba[(size_t(py) * img.Width + px) * 4 + k]);
      };
      for (int k = 0; k < 4; ++k) {
        const float top = at(x0, y0, k) + (at(x1, y0, k) - at(x0, y0, k)) * tx;
        const float bottom = at(x0, y1, k) + (at(x1, y1, k) - at(x0, y1, k)) * tx;
        // Both weights lie between 0 and 1, so the blend stays within the source bytes' range and
        // the cast cannot wrap.
        out.Rgba[(size_t(y) * width + x) * 4 + k] = uint8_t(std::lround(top + (bottom - top) * ty));
      }
    }
  }
  return out;
}

} // namespace tv::detail
