// Camera, projection and fog: the view of the 3D scene as the core computes it.
#pragma once

#include "backend.h"

namespace tv::detail {

struct ViewState {
  float Eye[3] = {0, 0, 0};
  float Dir[3] = {0, 0, 1}; // unit view direction; the game's camera looks along +z
  float FovDeg = 60.0f;     // vertical field of view
  float Far = 1000.0f;      // world units
  bool FogOn = false;
  float FogStart = 0, FogEnd = 100;
  float FogColour[3] = {0, 0, 0};
};

// The fixed light of the scene: a unit vector towards it, from the upper left in front of the
// scene, so camera-facing quads and slopes towards the viewer are well lit and hills show shape.
extern const float kLightDir[3];

FrameView BuildFrameView(const ViewState& v, int width, int height);
// World point to screen pixels (origin top-left, y down); false when not in front of the camera.
bool ProjectPoint(const ViewState& v, int width, int height, const float p[3], float& sx,
                  float& sy);

} // namespace tv::detail
