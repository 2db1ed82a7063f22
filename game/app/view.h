// The screen and the camera: the window's size and its scale against the 1280 × 1024 reference
// layout, the detail level chosen at engine set-up, and the camera with its target and the
// debug cursor. Engine set-up owns the screen values; the camera step owns the rest.
#pragma once

namespace game {

struct ViewState {
  int Width = 800, Height = 600;
  float RefScaleX = 1.6f, RefScaleY = 1024.0f / 600.0f; // reference pixels per screen pixel
  float FieldOfView = 40.0f;                            // degrees
  bool WideScreen = false, LowDetail = false;
  int DetailLevel = 0;
  int WindowCentreX = 0, WindowCentreY = 0; // where the pointer is pinned, desktop pixels

  float CameraX = 0.0f, CameraY = 0.0f, CameraZ = 0.0f;
  float CameraTargetX = 0.0f, CameraTargetY = 0.0f;

  // The debug cursor: its offset from the hero and its place.
  float CursorOffsetX = 0.0f, CursorOffsetY = 0.0f, CursorX = 0.0f, CursorY = 0.0f;
};

extern ViewState View;

} // namespace game
