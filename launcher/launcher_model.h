// The launcher's logic without a window: config.ini in and out, the slider values and their
// labels, the display-mode filter with the starting selection, and the see-through mask.
#pragma once

#include "config/key_bindings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace launcher {

// ---- settings read from config.ini [setup] and [controls] ----

struct Settings {
  int ResX = 0;
  int ResY = 0;
  int GfxDetail = 3;
  int MouseSens = 1;
  int FullScreen = 0; // the game runs full screen for 1 only
  double Gamma = 1.0;
  double VolMusic = 1.0;
  double VolSfx = 1.0;
  config::Bindings Keys = config::DefaultBindings();
  std::vector<config::Action> RefusedKeys; // [controls] named a key SDL does not know
};

// A missing file, section or key, or a number that does not parse, gives the default above; a
// [controls] value naming a key SDL does not know gives that action's default keys.
Settings ReadSettings(const std::string& path);

// ---- the values the controls hold ----

constexpr int kMouseSensMin = 1, kMouseSensMax = 5; // mouse-sensitivity slider
constexpr int kGammaMin = 10, kGammaMax = 15;       // gamma slider, in tenths
constexpr int kVolumeMin = 0, kVolumeMax = 10;      // sound and music volume sliders, in tenths

enum class Detail { Unchecked, High, Medium, Low }; // which radio button is checked

// Slider positions, the checked detail button, the full-screen box and the key bindings.
struct ControlValues {
  int MouseSens = kMouseSensMin;
  int Gamma = kGammaMin;
  int VolSfx = kVolumeMax;
  int VolMusic = kVolumeMax;
  Detail GfxDetail = Detail::High;
  bool FullScreen = false;
  config::Bindings Keys = config::DefaultBindings();
};

ControlValues ControlsFromSettings(const Settings& s);

// value × 10 rounded half to even, held to [lo, hi] the way a slider holds its position
int TenthsPosition(double value, int lo, int hi);
// pos / 10 as written to config.ini and shown beside the gamma slider: "0", "0.7", "1", "1.3"
std::string FormatTenths(int pos);

// The texts beside the sliders.
std::string MouseSensLabel(int pos); // the position
std::string GammaLabel(int pos);     // the position / 10
std::string VolumeLabel(int pos);    // the position × 10, a percentage

// Writes the keys the launcher's controls hold into [setup] (in their fixed order when new) and
// every action into [controls], and keeps every other line a player put there, language
// included. The file is replaced whole, so a crash leaves either the old or the new file. False
// with a readable message when it cannot.
bool WriteConfig(const std::string& path, const ControlValues& v, int resX, int resY,
                 std::string& error);

// ---- display modes ----

struct DisplayMode {
  int BitsPerPel = 0;
  int Width = 0;
  int Height = 0;
  int Frequency = 0; // Hz; 0 means the system does not say
};

// Asks for mode n = 0, 1, 2, … until the query fails or a mode reports 1 Hz (some drivers'
// "hardware default" marker); that mode and everything after it is left out.
using ModeQuery = std::function<bool(int n, DisplayMode& out)>;
std::vector<DisplayMode> EnumModes(const ModeQuery& query);

// True colour: 32 bits, or the 24-bit depth an X server reports for the same 8-8-8 pixels.
bool IsTrueColour(int bitsPerPel);
// The aspect ratios the game lays itself out for: 5:4, 4:3 and 16:10.
bool IsGameAspect(int width, int height);
bool AcceptMode(const DisplayMode& m, int desktopFrequency);

struct ModeEntry {
  int Width = 0;
  int Height = 0;
  std::string Text; // "1024 x 768 32 bit " (with its trailing blank)
};

struct ModeList {
  std::vector<ModeEntry> Entries; // list order; equal modes are listed as often as reported
  int Selected = 0;
  bool Fallback = false; // no mode passed the filter: one "(f)" entry of the screen size
};

// Filters `modes` and chooses the entry to show first: the last entry matching res_x × res_y
// when either is set, otherwise the last entry matching the desktop mode, otherwise entry 0.
ModeList FillModeList(const std::vector<DisplayMode>& modes, const DisplayMode& current,
                      int screenWidth, int screenHeight, int resX, int resY);

// ---- the shaped window ----

// One bit per pixel of an outW × outH window (rows of (outW + 7) / 8 bytes, lowest bit leftmost):
// 1 = shown, 0 = see-through where the picture is lime (0, 255, 0). Window pixels the picture
// does not cover are shown. `pixels` holds rows of `stride` bytes, `depth` bytes a pixel (RGB…).
std::vector<std::uint8_t> BuildShapeMask(const unsigned char* pixels, int imgW, int imgH, int depth,
                                         int stride, int outW, int outH);

} // namespace launcher
