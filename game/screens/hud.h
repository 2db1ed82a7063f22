// Pieces of the playing frame's 2D layer (GameApp::Draw2DLayer, hud.cpp) that other code and
// tests read: the debug read-out's lines and its number format.
#pragma once

#include "app/settings.h"

#include <tv/tv.h>

#include <string>
#include <vector>

namespace game {

struct ReadoutText {
  std::string Text; // label followed by the value
  float X, Y;       // whole pixels from the top-left
  tv::Color Colour;
};

// The debug read-out of this frame, computed only when asked for (Settings.DebugMode 1).
std::vector<ReadoutText> DebugReadout();

// A real in general format: fixed notation while the integer part has at most `digits` digits
// and the value is at least 0.00001, otherwise "1.235E4"; trailing zeros dropped.
std::string FormatGeneral(double v, int digits);

} // namespace game
