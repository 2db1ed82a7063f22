// The launcher's logic without a window: config.ini, sliders, display modes, window shape.
#include "launcher_model.h"

#include "key_names.h"

#include "config/config_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace launcher {

namespace {

// Turns config.ini text into control values and back, and holds the display-mode filter and the
// window mask, as free functions without shared state. ReadSettings parses the file,
// ControlsFromSettings rounds and clamps the numbers to slider positions, and WriteConfig formats
// those positions for the file again. Separately, EnumModes collects modes through a caller's
// query, FillModeList filters them and picks the first selection, and BuildShapeMask turns pixels
// into bits.
constexpr const char* kSection = "setup";

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The game's number rules: the whole text (blanks around it allowed) must be the number.
template <typename T> bool ParseWhole(const std::string& text, T& out) {
  std::string t = Trim(text);
  // std::from_chars takes no leading plus sign, so "+5" is read as "5".
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  T v{};
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Overflow sets ec, and leftover text stops p early: "1.5" read as an int halts at the dot and
  // fails, leaving out unchanged.
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan", which give no usable slider position.
    if (!std::isfinite(v)) return false;
  }
  out = v;
  return true;
}

template <typename T> T ReadNumber(const std::string& text, const char* key, T def) {
  const std::optional<std::string> v = config::FindValue(text, kSection, key);
  T out = def;
  if (!v || !ParseWhole(*v, out)) return def;
  return out;
}

int DetailToValue(Detail d) {
  switch (d) {
  case Detail::High:
    return 3;
  case Detail::Medium:
    return 2;
  case Detail::Low:
    return 1;
  case Detail::Unchecked:
    break;
  }
  return 0;
}

Detail DetailFromValue(int v) {
  switch (v) {
  case 3:
    return Detail::High;
  case 2:
    return Detail::Medium;
  case 1:
    return Detail::Low;
  }
  return Detail::Unchecked;
}

} // namespace

// ---- settings ----

Settings ReadSettings(const std::string& path) {
  Settings s;
  std::string text, error;
  // An unreadable file yields the defaults, and the error text is dropped.
  if (!config::ReadConfigText(path, text, error)) return s;
  s.ResX = ReadNumber(text, "res_x", s.ResX);
  s.ResY = ReadNumber(text, "res_y", s.ResY);
  s.GfxDetail = ReadNumber(text, "gfx_detail", s.GfxDetail);
  s.MouseSens = ReadNumber(text, "mouse_sens", s.MouseSens);
  s.FullScreen = ReadNumber(text, "full_screen", s.FullScreen);
  s.Gamma = ReadNumber(text, "gamma", s.Gamma);
  s.VolMusic = ReadNumber(text, "vol_music", s.VolMusic);
  s.VolSfx = ReadNumber(text, "vol_sfx", s.VolSfx);
  config::ReadBindingsResult keys = config::ReadBindings(text, IsSdlKeyName);
  s.Keys = std::move(keys.Keys);
  s.RefusedKeys = std::move(keys.Refused);
  return s;
}

// ---- sliders ----

int TenthsPosition(double value, int lo, int hi) {
  // nearbyint in the default rounding mode rounds halves to even: 2.5 → 2, 3.5 → 4
  double t = std::nearbyint(value * 10.0);
  // Clamping comes before the cast because converting a huge value such as 1e300 to int is
  // undefined. A gamma of 2.5 gives 25 and is held to 15.
  return static_cast<int>(std::clamp(t, static_cast<double>(lo), static_cast<double>(hi)));
}

ControlValues ControlsFromSettings(const Settings& s) {
  ControlValues v;
  v.MouseSens = std::clamp(s.MouseSens, kMouseSensMin, kMouseSensMax);
  v.Gamma = TenthsPosition(s.Gamma, kGammaMin, kGammaMax);
  v.VolSfx = TenthsPosition(s.VolSfx, kVolumeMin, kVolumeMax);
  v.VolMusic = TenthsPosition(s.VolMusic, kVolumeMin, kVolumeMax);
  v.GfxDetail = DetailFromValue(s.GfxDetail);
  v.FullScreen = s.FullScreen == 1;
  v.Keys = s.Keys;
  return v;
}

// Integer arithmetic keeps the dot whatever the locale: 13 splits into 1 and 3 and gives "1.3",
// while 10 gives "1". pos must not be negative, since pos % 10 would then carry a minus sign.
std::string FormatTenths(int pos) {
  std::string text = std::to_string(pos / 10);
  if (pos % 10 != 0) text += "." + std::to_string(pos % 10);
  return text;
}

std::string MouseSensLabel(int pos) {
  return std::to_string(pos);
}
std::string GammaLabel(int pos) {
  return FormatTenths(pos);
}
std::string VolumeLabel(int pos) {
  return std::to_string(pos * 10);
}

bool WriteConfig(const std::string& path, const ControlValues& v, int resX, int resY,
                 std::string& error) {
  config::SectionValues setup{kSection, {}};
  auto put = [&](const char* key, const std::string& value) {
    setup.Values.push_back({key, value});
  };
  put("res_x", std::to_string(resX));
  put("res_y", std::to_string(resY));
  put("mouse_sens", std::to_string(v.MouseSens));
  put("full_screen", v.FullScreen ? "1" : "0");
  // With no detail button checked the key is left out, so a gfx_detail the launcher does not know,
  // such as 7, stays in the file instead of turning into 0.
  if (v.GfxDetail != Detail::Unchecked)
    put("gfx_detail", std::to_string(DetailToValue(v.GfxDetail)));
  put("vol_sfx", FormatTenths(v.VolSfx));
  put("vol_music", FormatTenths(v.VolMusic));
  put("gamma", FormatTenths(v.Gamma));
  return config::UpdateConfigFile(path, {setup, config::BindingValues(v.Keys)}, error);
}

// ---- display modes ----

std::vector<DisplayMode> EnumModes(const ModeQuery& query) {
  constexpr int kDefaultRateMarker_Hz = 1;
  std::vector<DisplayMode> modes;
  for (int n = 0;; ++n) {
    DisplayMode m;
    if (!query(n, m) || m.Frequency == kDefaultRateMarker_Hz) break;
    modes.push_back(m);
  }
  return modes;
}

bool IsTrueColour(int bitsPerPel) {
  return bitsPerPel == 32 || bitsPerPel == 24;
}

bool IsGameAspect(int width, int height) {
  struct Interval {
    double Lo, Hi;
  };
  static constexpr Interval kAspects[] = {{1.24, 1.26}, {1.32, 1.34}, {1.59, 1.61}};
  // 1280 x 1024 gives 1.25 and passes; 1366 x 768 gives about 1.78 and falls in no interval.
  // AcceptMode turns away a zero height before this division.
  double r = static_cast<double>(width) / height;
  for (const Interval& a : kAspects)
    if (a.Lo < r && r < a.Hi) return true;
  return false;
}

// The refresh rate must equal the desktop's exactly: on a 60 Hz desktop a 75 Hz mode is left out,
// and a desktop rate of 0 matches just the modes that report 0.
bool AcceptMode(const DisplayMode& m, int desktopFrequency) {
  if (m.Width == 0 || m.Height == 0) return false;
  return IsTrueColour(m.BitsPerPel) && m.Frequency == desktopFrequency &&
         IsGameAspect(m.Width, m.Height);
}

ModeList FillModeList(const std::vector<DisplayMode>& modes, const DisplayMode& current,
                      int screenWidth, int screenHeight, int resX, int resY) {
  ModeList list;
  for (const DisplayMode& m : modes) {
    if (!AcceptMode(m, current.Frequency)) continue;
    std::string text = std::to_string(m.Width) + " x " + std::to_string(m.Height) + " 32 bit ";
    list.Entries.push_back({m.Width, m.Height, text});
  }
  list.Selected = 0;
  if (list.Entries.empty()) {
    std::string text =
        std::to_string(screenWidth) + " x " + std::to_string(screenHeight) + " 32 bit (f)";
    list.Entries.push_back({screenWidth, screenHeight, text});
    list.Fallback = true;
    return list;
  }
  // One value is enough to count as set: res_x = 800 without res_y looks for 800 x 0, which
  // AcceptMode keeps out of the list, so entry 0 stays selected.
  bool fromFile = resX != 0 || resY != 0;
  int wantW = fromFile ? resX : current.Width;
  int wantH = fromFile ? resY : current.Height;
  for (size_t i = 0; i < list.Entries.size(); ++i)
    if (list.Entries[i].Width == wantW && list.Entries[i].Height == wantH)
      list.Selected = static_cast<int>(i);
  return list;
}

// ---- the shaped window ----

std::vector<std::uint8_t> BuildShapeMask(const unsigned char* pixels, int imgW, int imgH, int depth,
                                         int stride, int outW, int outH) {
  // A width of 477 needs 60 bytes, or 480 bits; the 3 spare bits stay 0.
  const int rowBytes = (outW + 7) / 8;
  std::vector<std::uint8_t> bits(static_cast<size_t>(rowBytes) * outH, 0);
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      bool shown = true;
      // These tests come before the pixel is read, so nothing outside the picture's width and
      // height is touched; a picture with fewer than 3 bytes a pixel is shown whole.
      if (x < imgW && y < imgH && depth >= 3) {
        const unsigned char* p = pixels + static_cast<size_t>(y) * stride + x * depth;
        shown = !(p[0] == 0 && p[1] == 255 && p[2] == 0);
      }
      // For example, x = 10 sets bit 2 of byte 1 in its row.
      if (shown) bits[static_cast<size_t>(y) * rowBytes + x / 8] |= 1u << (x % 8);
    }
  }
  return bits;
}

} // namespace launcher
