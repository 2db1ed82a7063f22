// Gives a top-level window the outline of a one-bit mask (X11 SHAPE extension).
#pragma once

#include <cstdint>
#include <vector>

class Fl_Window;

namespace launcher {

// `bits`: rows of (w + 7) / 8 bytes, lowest bit leftmost, 1 = shown. The window must be shown.
// False when the display cannot shape windows; the window then stays rectangular.
bool SetWindowShape(Fl_Window* window, const std::vector<std::uint8_t>& bits, int w, int h);

} // namespace launcher
