// How many texels of a picture one screen pixel covers where triangles are drawn. A picture
// seen straight on covers the same texels per pixel all over, so one level of its mip maps serves
// the whole triangle, and sampling one level is much cheaper on a software renderer than blending
// two per pixel.
#pragma once

#include "backend.h"

namespace tv::detail {

// Where a batch's vertices land on the drawable, in pixels.
struct ScreenMapping {
  bool Is2D = false;
  float ClipFromWorld[16] = {};   // 3D: projection × view, column-major
  float PixelsX = 1, PixelsY = 1; // 2D: drawable pixels per logical pixel; 3D: per half NDC unit
};

ScreenMapping MappingFor3D(const FrameView& view, int pictureW, int pictureH);
ScreenMapping MappingFor2D(int logicalW, int logicalH, int pictureW, int pictureH);

constexpr float kInPerspective = 1e30f;

// The most texels of a texW × texH picture that one screen pixel steps over in x or in y, over
// the triangles (count vertices, whole triangles); kInPerspective when a triangle's depth varies
// (its scale does too) or it reaches behind the camera.
float TexelsPerPixel(const Vertex* vertices, int count, const ScreenMapping& mapping, int texW,
                     int texH);

// The mip level whose texels come closest to one per pixel (0 = the full picture) for a picture
// with `levels` levels, as a nearest-level mip filter picks it.
int NearestMipLevel(float texelsPerPixel, int levels);

} // namespace tv::detail
