// DisplayModes: the display modes of the primary display as SDL reports them.
#pragma once

#include "launcher_model.h"

#include <vector>

namespace launcher {

class DisplayModes {
public:
  DisplayModes(); // runs EnumModes
  ~DisplayModes();

  void EnumModes();
  int ModeCount() const { return static_cast<int>(Modes.size()); }
  bool GetMode(int index, DisplayMode& out) const;
  bool GetCurrentMode(DisplayMode& out) const; // the desktop's present mode
  // The resolution list of the launcher window with its first selection.
  ModeList FillModeList(int screenWidth, int screenHeight, int resX, int resY) const;

  std::vector<DisplayMode> Modes; // in the order the system numbers them

private:
  bool videoUp_ = false;
};

} // namespace launcher
