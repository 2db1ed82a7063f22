// The launcher's model: config.ini in and out, sliders, key names, the display-mode list, the
// window shape and starting the game.
#include "key_names.h"
#include "launcher_model.h"
#include "launcher_os.h"

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace launcher;

namespace {

// A new directory for each object, deleted with all its contents when the object goes out of
// scope, so tests never see each other's files.
class TempDir {
public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "launcher_test.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so it needs a writable buffer; path_ takes its own
    // copy of the result.
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& Path() const { return path_; }

private:
  fs::path path_;
};

// Replaces any existing content. Binary mode keeps \r\n exactly as given, which the rewrite test
// depends on.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Returns the bytes unchanged, and an empty string when the file does not exist; the wait loop of
// the start test relies on that.
std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

} // namespace

// ---- reading config.ini into the controls ----

TEST(LauncherSettings, StoredValuesBecomeControlPositionsAndLabels) {
  // One config.ini text and what the controls make of it. A null Ini means that no file is
  // written. Gamma and the volumes are slider positions in tenths, so 15 stands for 1.5, while
  // MouseSens is the value itself.
  struct Case {
    const char* Ini;
    int MouseSens, Gamma, VolSfx, VolMusic;
    Detail GfxDetail;
    const char *MouseLabel, *GammaLabel, *SfxLabel, *MusicLabel;
  };
  // Traced through the second case: vol_sfx 0.25 is position 2.5 and becomes 2, vol_music 0.75 is
  // 7.5 and becomes 8, gamma 2.0 is held at 15 and mouse_sens 0 at 1. Section and key names match
  // in any case, and spaces around a number are ignored. A value with trailing characters, such as
  // "3x", is refused whole rather than read as 3. A gfx_detail of 0 or 4 checks no button, but a
  // missing one means High.
  const Case cases[] = {
      // no file at all: the defaults
      {nullptr, 1, 10, 10, 10, Detail::High, "1", "1", "100", "100"},
      // 2.5 rounds to even; out-of-range values are held by the sliders
      {"[setup]\nvol_sfx=0.25\nvol_music=0.75\ngamma=2.0\nmouse_sens=0\ngfx_detail=4\n", 1, 15, 2,
       8, Detail::Unchecked, "1", "1.5", "20", "80"},
      {"[SETUP]\nGamma=1.2\nmouse_sens=9\nvol_sfx=-3\nvol_music=0.7\ngfx_detail=2\n", 5, 12, 0, 7,
       Detail::Medium, "5", "1.2", "0", "70"},
      // text that is no number gives the default
      {"[setup]\ngamma=1,5\nmouse_sens=3x\nvol_sfx=nan\nvol_music=\ngfx_detail=1\n", 1, 10, 10, 10,
       Detail::Low, "1", "1", "100", "100"},
      {"[setup]\ngamma=0.5\nmouse_sens= 4 \nvol_sfx=1e9\ngfx_detail=0\n", 4, 10, 10, 10,
       Detail::Unchecked, "4", "1", "100", "100"},
  };
  for (const Case& c : cases) {
    // Created inside the loop, so a file from an earlier case cannot stand in for the missing one.
    TempDir dir;
    if (c.Ini) Write(dir.File("config.ini"), c.Ini);
    ControlValues v = ControlsFromSettings(ReadSettings(dir.File("config.ini")));
    SCOPED_TRACE(c.Ini ? c.Ini : "(no file)");
    EXPECT_EQ(v.MouseSens, c.MouseSens);
    EXPECT_EQ(v.Gamma, c.Gamma);
    EXPECT_EQ(v.VolSfx, c.VolSfx);
    EXPECT_EQ(v.VolMusic, c.VolMusic);
    EXPECT_EQ(v.GfxDetail, c.GfxDetail);
    EXPECT_EQ(MouseSensLabel(v.MouseSens), c.MouseLabel);
    EXPECT_EQ(GammaLabel(v.Gamma), c.GammaLabel);
    EXPECT_EQ(VolumeLabel(v.VolSfx), c.SfxLabel);
    EXPECT_EQ(VolumeLabel(v.VolMusic), c.MusicLabel);
  }
}

// A size that is no number becomes 0, the value the mode list treats as not set.
TEST(LauncherSettings, ResolutionIsReadAsStored) {
  TempDir dir;
  Write(dir.File("config.ini"), "[setup]\nres_x=1680\nres_y=oops\n");
  Settings s = ReadSettings(dir.File("config.ini"));
  EXPECT_EQ(s.ResX, 1680);
  EXPECT_EQ(s.ResY, 0);
}

// Whole values have no decimals: position 10 is "1", not "1.0". The point matters because the
// reader takes "1,5" for no number and would fall back to the default.
TEST(LauncherSettings, TenthsAreWrittenWithAPoint) {
  const std::pair<int, const char*> cases[] = {{0, "0"},  {2, "0.2"},  {7, "0.7"},
                                               {10, "1"}, {13, "1.3"}, {15, "1.5"}};
  for (auto [pos, text] : cases)
    EXPECT_EQ(FormatTenths(pos), text) << pos;
}

// ---- writing config.ini ----

TEST(LauncherConfig, NewFileHoldsTheKeysInTheirOrder) {
  TempDir dir;
  // The values in order are mouse sensitivity, gamma, effects volume, music volume, detail, full
  // screen and keys; the expected text below shows where each one ends up.
  ControlValues v{3, 13, 7, 10, Detail::Medium, true, config::DefaultBindings()};
  // Slot 0 is the first key of the action. Only W is replaced, so the second key stays and the
  // line reads "jump=K,Up".
  ASSERT_TRUE(config::BindKey(v.Keys, config::Action::Jump, 0, "K"));
  std::string error;
  ASSERT_TRUE(WriteConfig(dir.File("config.ini"), v, 1024, 768, error)) << error;
  EXPECT_EQ(Read(dir.File("config.ini")), "[setup]\n"
                                          "res_x=1024\n"
                                          "res_y=768\n"
                                          "mouse_sens=3\n"
                                          "full_screen=1\n"
                                          "gfx_detail=2\n"
                                          "vol_sfx=0.7\n"
                                          "vol_music=1\n"
                                          "gamma=1.3\n"
                                          "[controls]\n"
                                          "left=A,Left\n"
                                          "right=D,Right\n"
                                          "jump=K,Up\n"
                                          "stay=S,Down\n"
                                          "throw=Space\n"
                                          "pause=Escape\n");
}

// A rewrite edits the file in place. Known keys keep their line and their spelling (RES_X),
// foreign lines and comments stay, and so do the \r\n endings and the missing line end after the
// last line. Keys the file lacks go to the end of their own section, in the order a new file has
// them: res_y, vol_music and gamma come after my_own_key, before [controls].
TEST(LauncherConfig, RewriteChangesOnlyTheControlsValues) {
  TempDir dir;
  const std::string path = dir.File("config.ini");
  Write(path, "; my settings\r\n"
              "[setup]\r\n"
              "debug=1\r\n"
              "RES_X=640\r\n"
              "gfx_detail=4\r\n"
              "full_screen=0\r\n"
              "intro=0\r\n"
              "lang=pl\r\n"
              "vol_sfx=0.25\r\n"
              "mouse_sens=9\r\n"
              "my_own_key=keep me\r\n"
              "[controls]\r\n"
              "throw=Return\r\n"
              "[tools]\r\n"
              "editor=vim");
  // The stored values pass through the controls first, so the file gets back what the sliders
  // could hold: mouse_sens 9 returns as 5 and vol_sfx 0.25 as 0.2.
  ControlValues v = ControlsFromSettings(ReadSettings(path));
  // Both checks are preconditions: the expected text below holds only with no detail button
  // checked and the full screen box off.
  ASSERT_EQ(v.GfxDetail, Detail::Unchecked);
  ASSERT_FALSE(v.FullScreen);
  std::string error;
  ASSERT_TRUE(WriteConfig(path, v, 1280, 1024, error)) << error;
  // gfx_detail is not written with no detail button checked; lang is not the launcher's
  EXPECT_EQ(Read(path), "; my settings\r\n"
                        "[setup]\r\n"
                        "debug=1\r\n"
                        "RES_X=1280\r\n"
                        "gfx_detail=4\r\n"
                        "full_screen=0\r\n"
                        "intro=0\r\n"
                        "lang=pl\r\n"
                        "vol_sfx=0.2\r\n"
                        "mouse_sens=5\r\n"
                        "my_own_key=keep me\r\n"
                        "res_y=1024\r\n"
                        "vol_music=1\r\n"
                        "gamma=1\r\n"
                        "[controls]\r\n"
                        "throw=Return\r\n"
                        "left=A,Left\r\n"
                        "right=D,Right\r\n"
                        "jump=W,Up\r\n"
                        "stay=S,Down\r\n"
                        "pause=Escape\r\n"
                        "[tools]\r\n"
                        "editor=vim");
}

TEST(LauncherConfig, FullScreenBoxShowsAndWritesTheStoredChoice) {
  // The game runs full screen for 1 only, so the box is checked for 1 only.
  const std::pair<const char*, const char*> cases[] = {
      {"full_screen=1\n", "full_screen=1\n"},
      {"full_screen=0\n", "full_screen=0\n"},
      {"full_screen=2\n", "full_screen=0\n"},
      {"", "full_screen=0\n"},
  };
  for (auto [stored, written] : cases) {
    TempDir dir;
    const std::string path = dir.File("config.ini");
    Write(path, std::string("[setup]\n") + stored);
    std::string error;
    // Reads the file, passes it through the controls and writes it back, so a stored 2 comes out
    // as 0 and a missing key is added as 0.
    ASSERT_TRUE(WriteConfig(path, ControlsFromSettings(ReadSettings(path)), 800, 600, error));
    EXPECT_NE(Read(path).find(written), std::string::npos) << stored << Read(path);
  }
}

// Key names are trimmed but keep the spelling of the file, so "k" is not turned into "K". An
// unknown name gives the action its default keys and lists it in RefusedKeys. An empty value also
// gives the defaults but is not reported.
TEST(LauncherConfig, StoredKeysAreShownAndUnknownOnesReported) {
  TempDir dir;
  const std::string path = dir.File("config.ini");
  Write(path, "[controls]\njump = k , keypad 8\nthrow=NoSuchKey\nstay=\n");
  Settings s = ReadSettings(path);
  // The extra parentheses are needed: without them the preprocessor would take the comma inside
  // the braces as the start of another macro argument.
  EXPECT_EQ(s.Keys[config::Action::Jump], (config::ActionKeys{"k", "keypad 8"}));
  EXPECT_EQ(s.Keys[config::Action::Throw], config::DefaultKeys(config::Action::Throw));
  EXPECT_EQ(s.Keys[config::Action::Stay], config::DefaultKeys(config::Action::Stay));
  EXPECT_EQ(s.RefusedKeys, std::vector<config::Action>{config::Action::Throw});
  EXPECT_EQ(ControlsFromSettings(s).Keys, s.Keys);
}

TEST(LauncherConfig, FailureIsReportedAndLeavesTheOldFile) {
  TempDir dir;
  std::string error;
  // WriteConfig does not create the missing folder; it fails and names the path in the error.
  EXPECT_FALSE(WriteConfig(dir.File("missing/config.ini"), ControlValues{}, 800, 600, error));
  EXPECT_NE(error.find("missing/config.ini"), std::string::npos) << error;

  // A config.ini that cannot be read is not replaced by a file without the player's keys.
  fs::create_directory(dir.File("config.ini"));
  // Cleared so that the check below sees a message from the second call and not the one left by
  // the first.
  error.clear();
  EXPECT_FALSE(WriteConfig(dir.File("config.ini"), ControlValues{}, 800, 600, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir.File("config.ini")));
}

// ---- key names ----

TEST(LauncherKeys, FltkKeysGetTheirSdlNames) {
  // FLTK reports letters in lower case while SDL names them in upper case. An empty name means
  // that the key cannot be bound.
  const std::pair<int, const char*> cases[] = {
      {'a', "A"},
      {'z', "Z"},
      {'7', "7"},
      {' ', "Space"},
      {';', ";"},
      {'/', "/"},
      {FL_Enter, "Return"},
      {FL_Left, "Left"},
      {FL_Page_Down, "PageDown"},
      {FL_Shift_R, "Right Shift"},
      {FL_Control_L, "Left Ctrl"},
      {FL_Alt_L, "Left Alt"},
      {FL_KP + '0', "Keypad 0"},
      {FL_KP + '9', "Keypad 9"},
      {FL_KP_Enter, "Keypad Enter"},
      {FL_KP + '+', "Keypad +"},
      {FL_F + 1, "F1"},
      {FL_F + 12, "F12"},
      {',', ""}, // would split the name in config.ini
      {FL_F + 13, ""},
      {0xe9, ""}, // a letter beyond ASCII on a national layout
  };
  for (auto [key, name] : cases)
    EXPECT_EQ(SdlKeyName(key), name) << std::hex << key;

  // every name the launcher can write is one SDL reads back
  std::vector<int> keys = {' ', '-', '=', '[', ']', ';', '\'', '`', '\\', '.', '/'};
  // FLTK's special keys, such as arrows, function keys and the keypad, have codes in this range.
  // Codes without a name are skipped in the loop below.
  for (int k = 0xff00; k <= 0xffff; ++k)
    keys.push_back(k);
  for (int c = 'a'; c <= 'z'; ++c)
    keys.push_back(c);
  for (int c = '0'; c <= '9'; ++c)
    keys.push_back(c);
  int named = 0;
  for (int key : keys) {
    const std::string name = SdlKeyName(key);
    if (name.empty()) continue;
    ++named;
    EXPECT_TRUE(IsSdlKeyName(name)) << name;
  }
  // Keeps the loop from passing because nothing was named. The printable keys above number only
  // 47, so more than 30 special keys must have names too.
  EXPECT_GT(named, 80);
  // SDL looks names up without regard to case, so a name typed by hand in lower case is accepted.
  EXPECT_TRUE(IsSdlKeyName("up"));
  EXPECT_FALSE(IsSdlKeyName("Bogus"));
  EXPECT_FALSE(IsSdlKeyName(""));
}

// Escape, BackSpace and Delete act on the waiting binding instead of being bound to it. The comma
// has no writable name and is reported as Unbindable, which is a different answer from Cancel.
TEST(LauncherKeys, KeysPressedWhileABindingWaits) {
  const std::pair<int, CapturedKey> cases[] = {
      {FL_Escape, {CaptureKind::Cancel, ""}},      {FL_BackSpace, {CaptureKind::ClearSecond, ""}},
      {FL_Delete, {CaptureKind::ClearSecond, ""}}, {'j', {CaptureKind::Bind, "J"}},
      {FL_Up, {CaptureKind::Bind, "Up"}},          {',', {CaptureKind::Unbindable, ""}},
  };
  for (const auto& [key, expected] : cases) {
    const CapturedKey captured = CaptureKey(key);
    EXPECT_EQ(captured.Kind, expected.Kind) << std::hex << key;
    EXPECT_EQ(captured.Name, expected.Name) << std::hex << key;
  }
}

// ---- display modes ----

namespace {
// DisplayMode starts with the colour depth, so the arguments change places here; callers can leave
// out the rate and depth they do not care about.
DisplayMode Mode(int w, int h, int hz = 60, int bits = 32) {
  return {bits, w, h, hz};
}
const DisplayMode kDesktop60 = Mode(1280, 1024);

std::vector<std::string> Texts(const ModeList& list) {
  std::vector<std::string> out;
  for (const ModeEntry& e : list.Entries)
    out.push_back(e.Text);
  return out;
}
} // namespace

// The kept modes stay in the order they were reported. 16:10, 5:4 and 4:3 pass and the three wide
// modes do not. 1280 x 960 has an accepted shape but fails on its 8-bit colour. A depth of 24 is
// accepted and shown as "32 bit" like the others.
TEST(LauncherModes, OnlyTrueColourGameAspectsAtTheDesktopRateAreListed) {
  std::vector<DisplayMode> modes = {
      Mode(1920, 1080),       // 16:9
      Mode(1680, 1050),       // 16:10
      Mode(1280, 1024),       // 5:4
      Mode(1024, 768),        // 4:3
      Mode(1024, 768, 75),    // another rate than the desktop's
      Mode(800, 600, 60, 16), // 16-bit colour
      Mode(640, 480, 60, 24), // X's true colour
      Mode(0, 768),           // a broken record
      Mode(1280, 720),        // 16:9
      Mode(1366, 768),        // about 16:9
      Mode(1280, 960, 60, 8), // 8-bit
  };
  ModeList list = FillModeList(modes, kDesktop60, 1280, 1024, 0, 0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1680 x 1050 32 bit ", "1280 x 1024 32 bit ",
                                                   "1024 x 768 32 bit ", "640 x 480 32 bit "}));
  EXPECT_FALSE(list.Fallback);
  // No size is stored (0, 0), so the desktop's 1280 x 1024 is looked up, and it is the second
  // entry.
  EXPECT_EQ(list.Selected, 1); // the desktop's mode
}

TEST(LauncherModes, SixtyHertzDesktopHidesSeventyFiveHertzCopies) {
  std::vector<DisplayMode> modes = {Mode(1024, 768, 60), Mode(1024, 768, 75), Mode(1280, 1024, 75),
                                    Mode(1280, 1024, 60)};
  ModeList list = FillModeList(modes, kDesktop60, 1280, 1024, 0, 0);
  ASSERT_EQ(list.Entries.size(), 2u);
  EXPECT_EQ(list.Entries[0].Width, 1024);
  EXPECT_EQ(list.Entries[1].Width, 1280);
}

TEST(LauncherModes, EnumerationStopsAtTheDefaultRateMarkerOrAFailedQuery) {
  std::vector<DisplayMode> reported = {Mode(640, 480),  Mode(800, 600),      Mode(1024, 768),
                                       Mode(1280, 960), Mode(1280, 1024, 1), Mode(1600, 1200)};
  // Builds a mode query that fails at index failAt or past the end of the list; -1 never matches,
  // so only the end stops it. The returned function keeps a reference to the list, which therefore
  // has to outlive it.
  auto from = [](const std::vector<DisplayMode>& list, int failAt) {
    return [&list, failAt](int n, DisplayMode& out) {
      if (n == failAt || n >= static_cast<int>(list.size())) return false;
      out = list[static_cast<size_t>(n)];
      return true;
    };
  };
  std::vector<DisplayMode> modes = EnumModes(from(reported, -1));
  ASSERT_EQ(modes.size(), 4u); // the fifth reports 1 Hz: it and the sixth are not looked at
  EXPECT_EQ(modes[3].Width, 1280);
  EXPECT_EQ(modes[3].Height, 960);
  // The query fails at index 2, and the two modes read before it are kept.
  EXPECT_EQ(EnumModes(from(reported, 2)).size(), 2u);

  // With the marker first, nothing is collected, although a usable mode follows it, and the list
  // falls back.
  std::vector<DisplayMode> firstIsMarker = {Mode(1024, 768, 1), Mode(1280, 1024)};
  ModeList list = FillModeList(EnumModes(from(firstIsMarker, -1)), kDesktop60, 1280, 1024, 0, 0);
  EXPECT_TRUE(list.Fallback);
}

// Three ways to end up with nothing: no modes at all, only wide ones, and only one at 72 Hz on a
// 60 Hz desktop. The single entry takes the screen size 1366 x 768. It is not held to the aspect
// rule, and the stored 1024 x 768 does not change it.
TEST(LauncherModes, NoAcceptableModeGivesTheScreenSizeFallback) {
  for (const std::vector<DisplayMode>& modes :
       {std::vector<DisplayMode>{}, std::vector<DisplayMode>{Mode(1920, 1080), Mode(1280, 720)},
        std::vector<DisplayMode>{Mode(1280, 1024, 72)}}) {
    ModeList list = FillModeList(modes, kDesktop60, 1366, 768, 1024, 768);
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_TRUE(list.Fallback);
    EXPECT_EQ(list.Entries[0].Text, "1366 x 768 32 bit (f)");
    EXPECT_EQ(list.Entries[0].Width, 1366);
    EXPECT_EQ(list.Entries[0].Height, 768);
    EXPECT_EQ(list.Selected, 0);
  }
}

TEST(LauncherModes, StartingSelection) {
  // equal modes stay in the list twice; a match selects the last of them
  std::vector<DisplayMode> modes = {Mode(1024, 768), Mode(1280, 1024), Mode(1024, 768),
                                    Mode(1680, 1050), Mode(1280, 1024)};
  struct Case {
    int ResX, ResY;
    DisplayMode Desktop;
    int Selected;
  };
  // 1024 x 768 stands at 0 and 2, so 2 is selected; 1280 x 1024 stands at 1 and 4, so the desktop
  // gives 4. Once either stored value is set, the desktop's size is no longer tried: 1024 x 0
  // matches nothing and gives 0, not 4.
  const Case cases[] = {
      {1024, 768, kDesktop60, 2},                               // the file's size
      {1680, 1050, kDesktop60, 3}, {1600, 1200, kDesktop60, 0}, // no match: entry 0
      {1024, 0, kDesktop60, 0}, // one value set is enough to look for the file's size
      {0, 0, kDesktop60, 4},    // the desktop's size
      {0, 0, Mode(1680, 1050), 3}, {0, 0, Mode(1920, 1080), 0}, // desktop size not listed
  };
  for (const Case& c : cases) {
    ModeList list = FillModeList(modes, c.Desktop, 1280, 1024, c.ResX, c.ResY);
    EXPECT_EQ(list.Entries.size(), 5u);
    EXPECT_EQ(list.Selected, c.Selected) << c.ResX << " x " << c.ResY;
  }
}

// ---- the see-through shape ----

TEST(LauncherShape, LimePixelsAreSeeThrough) {
  // 3 × 2 RGB picture with a padded stride; the window is 10 × 3
  const int stride = 12;
  // Starts all black, so every pixel not set below is drawn.
  unsigned char px[2 * stride] = {};
  auto set = [&](int x, int y, unsigned char r, unsigned char g, unsigned char b) {
    unsigned char* p = px + y * stride + x * 3;
    p[0] = r, p[1] = g, p[2] = b;
  };
  set(0, 0, 0, 255, 0);
  set(2, 1, 0, 255, 0);
  set(1, 0, 0, 254, 0); // nearly lime is drawn
  set(1, 1, 1, 255, 0);
  std::vector<std::uint8_t> bits = BuildShapeMask(px, 3, 2, 3, stride, 10, 3);
  // Each row is rounded up to whole bytes: 10 pixels need 2 bytes, and there are 3 rows.
  ASSERT_EQ(bits.size(), 2u * 3u);
  auto shown = [&](int x, int y) {
    // The lowest bit of a byte is its leftmost pixel, and a set bit means drawn. Pixel 9 of a row
    // is bit 1 of the row's second byte.
    return (bits[static_cast<size_t>(y) * 2 + x / 8] >> (x % 8)) & 1;
  };
  EXPECT_EQ(shown(0, 0), 0);
  EXPECT_EQ(shown(1, 0), 1);
  EXPECT_EQ(shown(2, 0), 1);
  EXPECT_EQ(shown(1, 1), 1);
  EXPECT_EQ(shown(2, 1), 0);
  // The picture is only 3 x 2, and the parts of the window it does not cover stay visible.
  for (int x = 3; x < 10; ++x)
    EXPECT_EQ(shown(x, 0), 1) << x; // beyond the picture
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(shown(x, 2), 1) << x;
}

TEST(LauncherShape, BuiltPictureShapesTheWindowCleanly) {
  const std::string path = std::string(BW_BIN_DIR) + "/gfx/launcher.png";
  int w = 0, h = 0, n = 0;
  // Asking for 3 channels makes the 3-byte steps below hold whatever the file stores; n receives
  // the file's own channel count.
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << "the data builder did not write " << path;
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 297);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
  auto lime = [&](int x, int y) {
    const unsigned char* p = at(x, y);
    return p[0] == 0 && p[1] == 255 && p[2] == 0;
  };
  EXPECT_TRUE(lime(0, 0));     // above the panel
  EXPECT_TRUE(lime(476, 288)); // rounded corner
  EXPECT_TRUE(lime(479, 296)); // outside the window
  EXPECT_FALSE(lime(240, 150));
  EXPECT_FALSE(lime(5, 150));

  // No greenish fringe: every pixel is exact lime or clearly not lime.
  int fringe = 0, seeThrough = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = at(x, y);
      if (lime(x, y))
        ++seeThrough;
      else if (p[1] > 160 && p[0] < 100 && p[2] < 100)
        ++fringe;
    }
  EXPECT_EQ(fringe, 0);
  // Without this, a picture with no lime at all would pass the fringe check.
  EXPECT_GT(seeThrough, 5000);
  stbi_image_free(px);
}

// ---- starting the game ----

TEST(LauncherStart, GameIsStartedByFullPathOrReported) {
  TempDir dir;
  // The trailing slash is needed because the program's name is appended directly to the folder.
  const std::string folder = dir.Path().string() + "/";
  std::string error;
  // The folder is still empty, so the start has to fail, and the error has to name the full path
  // that was tried.
  EXPECT_FALSE(StartGame(folder, error));
  EXPECT_NE(error.find(folder + "brumblewick"), std::string::npos) << error;

  const std::string game = dir.File("brumblewick");
  // A shell script takes the game's place. It writes the number of its arguments to a file
  // "started" in its own folder, which it finds from the path it was called by.
  Write(game, "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started\"\n");
  ::chmod(game.c_str(), 0755);
  ASSERT_TRUE(StartGame(folder, error)) << error;
  const std::string marker = dir.File("started");
  // The script runs as a process of its own, so the test looks for up to 100 * 50 ms = 5 s. It
  // tests for content, not existence, because the shell creates the file before echo writes to it.
  for (int i = 0; i < 100 && Read(marker).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Read(marker), "0\n"); // started without arguments
}
