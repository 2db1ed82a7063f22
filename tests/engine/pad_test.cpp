// Gamepads, full screen and key names on the engine core: the input script's pad lines, the
// dead zone, presses and stick flicks, real pads giving way to a script, the letterbox maths and
// SDL's key names both ways. Real pads cannot be had under Xvfb; the backend's part is the
// PadInput it reports, fed here by hand.
#include "engine_fixture.h"
#include "input_state.h"
#include "keys.h"
#include "letterbox.h"

#include <cmath>

using namespace enginetest;
using tv::PadButton;
using tv::detail::InputState;
using tv::detail::PadInput;
using tv::detail::ScriptEvent;

namespace {

std::vector<ScriptEvent> Parse(const std::string& text, int* bad = nullptr) {
  return tv::detail::ParseInputScript(text, [&](int, const std::string&) {
    if (bad) ++*bad;
  });
}

std::vector<PadButton> Presses(InputState& in) {
  PadButton buf[80];
  const int n = in.TakePadPresses(buf, 80);
  return std::vector<PadButton>(buf, buf + n);
}

PadInput Stick(float x, float y, uint32_t buttons = 0) {
  PadInput p;
  p.Connected = true;
  p.X = x, p.Y = y;
  p.Buttons = buttons;
  return p;
}

constexpr uint32_t Bit(PadButton b) {
  return 1u << static_cast<int>(b);
}

} // namespace

TEST(PadScript, GoodLines) {
  struct Case {
    const char* Line;
    ScriptEvent::Kind Kind;
    int Code;
    bool Down;
    float Value;
  };
  using K = ScriptEvent::Kind;
  const Case cases[] = {
      {"0 pad down a", K::PadButton, int(PadButton::South), true, 0},
      {"1 pad up b", K::PadButton, int(PadButton::East), false, 0},
      {"2 pad down X", K::PadButton, int(PadButton::West), true, 0},
      {"3 pad down y", K::PadButton, int(PadButton::North), true, 0},
      {"4 pad down start", K::PadButton, int(PadButton::Start), true, 0},
      {"5 pad down Back", K::PadButton, int(PadButton::Back), true, 0},
      {"6 pad down up", K::PadButton, int(PadButton::DPadUp), true, 0},
      {"7 pad up down", K::PadButton, int(PadButton::DPadDown), false, 0},
      {"8 pad down left", K::PadButton, int(PadButton::DPadLeft), true, 0},
      {"9 pad down RIGHT   # a comment", K::PadButton, int(PadButton::DPadRight), true, 0},
      {"10 pad axis leftx 0.75", K::PadAxis, 0, false, 0.75f},
      {"11 pad axis lefty -1", K::PadAxis, 1, false, -1.0f},
      {"12 pad axis LeftX 1.0", K::PadAxis, 0, false, 1.0f},
      {"13\tpad axis lefty 0", K::PadAxis, 1, false, 0.0f},
      {"14 key down Return", K::Key, tv::key::Return, true, 0},
      {"15 key down f11", K::Key, tv::key::F11, true, 0},
  };
  for (const Case& c : cases) {
    int bad = 0;
    const auto ev = Parse(c.Line, &bad);
    ASSERT_EQ(ev.size(), 1u) << c.Line;
    EXPECT_EQ(bad, 0) << c.Line;
    EXPECT_EQ(ev[0].Type, c.Kind) << c.Line;
    EXPECT_EQ(ev[0].Code, c.Code) << c.Line;
    if (c.Kind != K::PadAxis) EXPECT_EQ(ev[0].Down, c.Down) << c.Line;
    EXPECT_FLOAT_EQ(ev[0].Value, c.Value) << c.Line;
  }
}

TEST(PadScript, BadLinesAreSkipped) {
  const char* const lines[] = {
      "0 pad down",             // no button
      "0 pad down z",           // no such button
      "0 pad press a",          // neither down nor up
      "0 pad Down a",           // down/up are lower case, as for keys
      "0 pad down a b",         // one button a line
      "0 pad axis leftx",       // no value
      "0 pad axis rightx 0.5",  // the left stick only
      "0 pad axis leftx 1.5",   // out of range
      "0 pad axis lefty -1.01", // out of range
      "0 pad axis leftx half",  // not a number
      "0 pad axis leftx 0.5x",  // trailing junk
      "0 pad axis leftx nan",   // not a finite number
      "0 pad axis leftx 0.5 1", // too many words
      "-1 pad down a",          // frames count from 0
      "pad down a",             // no frame
      "0 pads down a",          // no such device
      "0 key down Left Shift",  // SDL names with a space do not fit a script line
      "0 key down NoSuchKey",
  };
  for (const char* line : lines) {
    int bad = 0;
    EXPECT_TRUE(Parse(line, &bad).empty()) << line;
    EXPECT_EQ(bad, 1) << line;
  }
}

TEST(PadDeadZone, RadialAndRescaled) {
  float x = 9, y = 9;
  tv::detail::ApplyDeadZone(0, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  tv::detail::ApplyDeadZone(0.2f, 0.1f, x, y); // length 0.22: inside
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  tv::detail::ApplyDeadZone(tv::kPadDeadZone, 0, x, y); // on the edge: still 0
  EXPECT_EQ(x, 0);
  // Just beyond it the reading starts from 0, not from 0.25.
  tv::detail::ApplyDeadZone(tv::kPadDeadZone + 0.01f, 0, x, y);
  EXPECT_NEAR(x, 0.01f / (1 - tv::kPadDeadZone), 1e-5);
  // Halfway between the dead zone and the rim reads 0.5, along the diagonal too.
  const float mid = (1 + tv::kPadDeadZone) / 2;
  tv::detail::ApplyDeadZone(-mid, 0, x, y);
  EXPECT_NEAR(x, -0.5f, 1e-5);
  tv::detail::ApplyDeadZone(mid / std::sqrt(2.0f), mid / std::sqrt(2.0f), x, y);
  EXPECT_NEAR(std::hypot(x, y), 0.5f, 1e-5);
  EXPECT_NEAR(x, y, 1e-6); // the direction is kept
  // Radial, not per axis: a small x beside a big y is kept, not cut to 0.
  tv::detail::ApplyDeadZone(0.2f, 0.9f, x, y);
  EXPECT_GT(x, 0.1f);
  // Full deflection is 1; a corner beyond the unit circle is clamped to length 1.
  tv::detail::ApplyDeadZone(0, 1, x, y);
  EXPECT_NEAR(y, 1, 1e-6);
  tv::detail::ApplyDeadZone(1, -1, x, y);
  EXPECT_NEAR(std::hypot(x, y), 1, 1e-5);
  EXPECT_NEAR(x, -y, 1e-6);
  tv::detail::ApplyDeadZone(NAN, 0.5f, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(PadInputState, ButtonsMakeOnePressEachAndHeldFlags) {
  InputState in;
  EXPECT_FALSE(in.PadConnected());
  in.Pad(Stick(0, 0, Bit(PadButton::South)));
  in.Pad(Stick(0, 0, Bit(PadButton::South))); // still held: no second press
  in.Pad(Stick(0, 0, Bit(PadButton::South) | Bit(PadButton::Start)));
  EXPECT_TRUE(in.PadConnected());
  EXPECT_TRUE(in.GetPad().Held(PadButton::South));
  EXPECT_TRUE(in.GetPad().Held(PadButton::Start));
  EXPECT_FALSE(in.GetPad().Held(PadButton::East));
  in.NewFrame();
  in.Pad(Stick(0, 0, 0)); // let go in the next frame
  EXPECT_FALSE(in.GetPad().Held(PadButton::South));
  // A tap, pressed and released within one frame, reads as held until that frame is shown;
  // pressed again within it, it stays held without a second press.
  in.Pad(Stick(0, 0, Bit(PadButton::South)));
  in.Pad(Stick(0, 0, 0));
  EXPECT_TRUE(in.GetPad().Held(PadButton::South));
  in.Pad(Stick(0, 0, Bit(PadButton::South)));
  in.Pad(Stick(0, 0, 0));
  EXPECT_EQ(Presses(in),
            (std::vector<PadButton>{PadButton::South, PadButton::Start, PadButton::South}));
  EXPECT_TRUE(Presses(in).empty()); // taken
  EXPECT_TRUE(in.GetPad().Held(PadButton::South));
  in.NewFrame();
  EXPECT_FALSE(in.GetPad().Held(PadButton::South));
  // Capacity: what does not fit waits for the next call.
  in.Pad(Stick(0, 0, Bit(PadButton::North)));
  in.Pad(Stick(0, 0, Bit(PadButton::North) | Bit(PadButton::West)));
  PadButton one[1];
  EXPECT_EQ(in.TakePadPresses(one, 1), 1);
  EXPECT_EQ(one[0], PadButton::North);
  EXPECT_EQ(in.TakePadPresses(one, 1), 1);
  EXPECT_EQ(one[0], PadButton::West);
  EXPECT_EQ(in.TakePadPresses(nullptr, 4), 0);
  in.NewFrame();
  // Unplugged: nothing held, no stick, no press.
  in.Pad(PadInput{});
  EXPECT_FALSE(in.PadConnected());
  EXPECT_FALSE(in.GetPad().Held(PadButton::North));
  EXPECT_TRUE(Presses(in).empty());
}

TEST(PadInputState, StickFlicksAreDPadPressesOncePerFlick) {
  InputState in;
  in.Pad(Stick(0.2f, 0)); // inside the dead zone: reads 0
  EXPECT_EQ(in.GetPad().StickX, 0);
  in.Pad(Stick(0.55f, 0)); // reads 0.4: not yet
  EXPECT_TRUE(Presses(in).empty());
  in.Pad(Stick(0.7f, 0));  // reads 0.6: right
  in.Pad(Stick(0.9f, 0));  // further: held, not pressed again
  in.Pad(Stick(0.65f, 0)); // back to 0.53: still over, nothing
  in.Pad(Stick(0.58f, 0)); // 0.44: under the threshold but not re-armed
  in.Pad(Stick(0.8f, 0));  // over again without having come back: nothing
  EXPECT_EQ(Presses(in), (std::vector<PadButton>{PadButton::DPadRight}));
  EXPECT_FALSE(in.GetPad().Held(PadButton::DPadRight)); // flicks press, they do not hold
  in.Pad(Stick(0.4f, 0));                               // 0.2: re-armed
  in.Pad(Stick(0.8f, 0));                               // right again
  in.Pad(Stick(-1, 0));                                 // straight across to the left
  in.Pad(Stick(0, -1));                                 // up (y is down-positive)
  in.Pad(Stick(0, 1));                                  // down
  in.Pad(Stick(0, 0));
  in.Pad(Stick(0.8f, 0.8f)); // the diagonal: both (up, down, left, right is the order)
  EXPECT_EQ(Presses(in), (std::vector<PadButton>{PadButton::DPadRight, PadButton::DPadLeft,
                                                 PadButton::DPadUp, PadButton::DPadDown,
                                                 PadButton::DPadDown, PadButton::DPadRight}));
  // A real d-pad press and a flick each count.
  in.Pad(Stick(0, 0));
  in.Pad(Stick(0, 0, Bit(PadButton::DPadLeft)));
  in.Pad(Stick(-1, 0, Bit(PadButton::DPadLeft)));
  EXPECT_EQ(Presses(in), (std::vector<PadButton>{PadButton::DPadLeft, PadButton::DPadLeft}));
}

TEST_F(EngineTest, ScriptedPadDrivesTheStateAndRealPadsAreIgnored) {
  RecordingBackend& rec = Record();
  (void)rec;
  tv::detail::Core* core = tv::detail::TheCore();
  // A real pad first: it counts until a script is loaded.
  core->OnPad(Stick(0, 0, Bit(PadButton::East)));
  EXPECT_TRUE(input.PadConnected());
  EXPECT_TRUE(input.GetPadState().Held(PadButton::East));
  PadButton buf[8];
  EXPECT_EQ(input.GetPadPresses(buf, 8), 1);

  WriteText("pad.txt", "0 pad down a\n"
                       "1 pad up a\n"
                       "1 pad axis leftx 0.9\n"
                       "2 pad axis leftx 0\n"
                       "2 pad axis lefty -0.625\n"
                       "3 pad axis lefty 2\n");
  ASSERT_TRUE(engine->LoadInputScript(Path("pad.txt")));
  EXPECT_NE(LogText().find("line 6"), std::string::npos);
  EXPECT_TRUE(input.PadConnected());                       // the script's pad
  EXPECT_FALSE(input.GetPadState().Held(PadButton::East)); // the real one let go...
  EXPECT_EQ(input.GetPadPresses(buf, 8), 0);
  core->OnPad(Stick(1, 0, Bit(PadButton::North))); // ...and is ignored from now on
  EXPECT_FALSE(input.GetPadState().Held(PadButton::North));

  engine->PumpEvents(); // frame 0's events
  EXPECT_TRUE(input.GetPadState().Held(PadButton::South));
  ASSERT_EQ(input.GetPadPresses(buf, 8), 1);
  EXPECT_EQ(buf[0], PadButton::South);
  engine->BeginFrame();
  engine->EndFrame(); // frame 1's
  EXPECT_FALSE(input.GetPadState().Held(PadButton::South));
  EXPECT_NEAR(input.GetPadState().StickX, (0.9f - 0.25f) / 0.75f, 1e-5);
  ASSERT_EQ(input.GetPadPresses(buf, 8), 1);
  EXPECT_EQ(buf[0], PadButton::DPadRight);
  engine->BeginFrame();
  engine->EndFrame(); // frame 2's
  EXPECT_EQ(input.GetPadState().StickX, 0);
  EXPECT_NEAR(input.GetPadState().StickY, -0.5f, 1e-5);
  ASSERT_EQ(input.GetPadPresses(buf, 8), 1);
  EXPECT_EQ(buf[0], PadButton::DPadUp);
}

TEST_F(EngineTest, AScriptWithoutPadLinesHasNoPad) {
  Record();
  tv::detail::TheCore()->OnPad(Stick(0, 0, 0));
  EXPECT_TRUE(input.PadConnected());
  WriteText("keys.txt", "0 key down W\n");
  ASSERT_TRUE(engine->LoadInputScript(Path("keys.txt")));
  EXPECT_FALSE(input.PadConnected());
}

TEST_F(EngineTest, RumbleGoesToTheBackendClamped) {
  RecordingBackend& rec = Record();
  input.Rumble(0.5f, 200);
  input.Rumble(3, -5);
  input.Rumble(NAN, 10);
  ASSERT_EQ(rec.Rumbles.size(), 3u);
  EXPECT_EQ(rec.Rumbles[0], std::make_pair(0.5f, 200));
  EXPECT_EQ(rec.Rumbles[1], std::make_pair(1.0f, 0));
  EXPECT_EQ(rec.Rumbles[2], std::make_pair(0.0f, 10));
}

TEST_F(EngineTest, HeadlessFullScreenIsAFlag) {
  EXPECT_FALSE(engine->IsFullScreen());
  engine->SetFullScreen(true);
  EXPECT_TRUE(engine->IsFullScreen());
  int w = 0, h = 0;
  engine->GetViewportSize(w, h);
  EXPECT_EQ(w, 800); // the logical size stays
  EXPECT_EQ(h, 600);
  engine->SetFullScreen(false);
  EXPECT_FALSE(engine->IsFullScreen());
}

TEST(KeyNames, SdlNamesBothWays) {
  struct Case {
    const char* Name;
    int Code;
    const char* Back; // KeyName(Code)
  };
  const Case cases[] = {
      {"W", tv::key::W, "W"},
      {"w", tv::key::W, "W"},
      {"Up", tv::key::Up, "Up"},
      {"DOWN", tv::key::Down, "Down"},
      {"Left", tv::key::Left, "Left"},
      {"Right", tv::key::Right, "Right"},
      {"Space", tv::key::Space, "Space"},
      {"Escape", tv::key::Escape, "Escape"},
      {"Esc", tv::key::Escape, "Escape"},
      {"Return", tv::key::Return, "Return"},
      {"Enter", tv::key::Enter, "Return"},
      {"left shift", tv::key::LeftShift, "Left Shift"},
      {"Right Shift", tv::key::RightShift, "Right Shift"},
      {"Left Ctrl", tv::key::LeftCtrl, "Left Ctrl"},
      {"Right Ctrl", tv::key::RightCtrl, "Right Ctrl"},
      {"Left Alt", tv::key::LeftAlt, "Left Alt"},
      {"Right Alt", tv::key::RightAlt, "Right Alt"},
      {"Backspace", tv::key::Backspace, "Backspace"},
      {"Tab", tv::key::Tab, "Tab"},
      {"F1", tv::key::F1, "F1"},
      {"F10", tv::key::F10, "F10"},
      {"F11", tv::key::F11, "F11"},
      {"f12", tv::key::F12, "F12"},
      {"Keypad Enter", tv::key::KeypadEnter, "Keypad Enter"},
      {"Home", tv::key::Home, "Home"},
      {"End", tv::key::End, "End"},
      {"PageUp", tv::key::PageUp, "PageUp"},
      {"PageDown", tv::key::PageDown, "PageDown"},
      {"Insert", tv::key::Insert, "Insert"},
      {"Delete", tv::key::Delete, "Delete"},
      {"A", tv::key::A, "A"},
      {"Z", tv::key::Z, "Z"},
      {" X ", tv::key::X, "X"}, // as a config line may have it after a comma
      {"1", 2, "1"},
      // Unknown names and keys DirectInput has no code for.
      {"", 0, ""},
      {"   ", 0, ""},
      {"NoSuchKey", 0, ""},
      {"Left  Shift", 0, ""},
      {"F24", 0, ""}, // SDL knows it; the engine has no code for it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tv::KeyFromName(c.Name), c.Code) << '"' << c.Name << '"';
    if (c.Code) EXPECT_EQ(tv::KeyName(c.Code), c.Back) << c.Name;
  }
  EXPECT_EQ(tv::KeyName(0), "");
  EXPECT_EQ(tv::KeyName(-3), "");
  EXPECT_EQ(tv::KeyName(256), "");
  EXPECT_EQ(tv::KeyName(0x54), ""); // no key has it
}

// Every code the keyboard can make has a name that leads back to it.
TEST(KeyNames, EveryCodeRoundTrips) {
  int named = 0;
  for (int code = 1; code < 256; ++code) {
    const std::string name = tv::KeyName(code);
    if (tv::detail::UsageFromDirectInput(code) == 0) {
      EXPECT_EQ(name, "") << code;
      continue;
    }
    if (name.empty()) continue; // a key SDL gives no name
    ++named;
    EXPECT_EQ(tv::KeyFromName(name), code) << name;
  }
  EXPECT_GE(named, 100);
}

// The key table's own names (the browser's) are SDL's, both ways, for every code and the
// aliases; SDL is asked here without a window, where no keymap has renamed a key.
TEST(KeyNames, TheTablesNamesAreSdls) {
  int named = 0;
  for (int code = 0; code < 256; ++code) {
    const std::string name = tv::KeyName(code);
    EXPECT_EQ(tv::detail::KeyNameOfDirectInput(code), name) << code;
    if (name.empty()) continue;
    ++named;
    for (const std::string& spelling : {name, " " + name + "\t"})
      EXPECT_EQ(tv::detail::DirectInputFromKeyName(spelling), tv::KeyFromName(spelling)) << name;
  }
  EXPECT_GE(named, 100);
  for (const char* name :
       {"enter", "ESC", "return", "left shift", "Keypad Enter", "", "  ", "Nope", "F24", "Menu"})
    EXPECT_EQ(tv::detail::DirectInputFromKeyName(name), tv::KeyFromName(name)) << name;
}

TEST(Letterbox, FitsThePictureKeepingItsAspect) {
  using tv::detail::FitRect;
  auto same = [](tv::detail::PixelRect r, int x, int y, int w, int h) {
    return r.X == x && r.Y == y && r.W == w && r.H == h;
  };
  EXPECT_TRUE(same(FitRect(800, 600, 800, 600), 0, 0, 800, 600));
  EXPECT_TRUE(same(FitRect(1600, 1200, 800, 600), 0, 0, 1600, 1200));
  EXPECT_TRUE(same(FitRect(1920, 1080, 800, 600), 240, 0, 1440, 1080)); // pillarbox
  EXPECT_TRUE(same(FitRect(1280, 1024, 800, 600), 0, 32, 1280, 960));   // letterbox
  EXPECT_TRUE(same(FitRect(640, 480, 800, 600), 0, 0, 640, 480));       // smaller: shrunk
  EXPECT_TRUE(same(FitRect(0, 0, 800, 600), 0, 0, 0, 0));
}

TEST(Letterbox, WindowPointsMapToLogicalPixels) {
  int x = 0, y = 0;
  // Same size: unchanged.
  tv::detail::WindowToLogical(123, 456, 800, 600, 800, 600, 800, 600, x, y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 456);
  // 1920 × 1080 showing 800 × 600: the picture is 1440 wide from x = 240.
  tv::detail::WindowToLogical(960, 540, 1920, 1080, 1920, 1080, 800, 600, x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  tv::detail::WindowToLogical(240, 0, 1920, 1080, 1920, 1080, 800, 600, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  tv::detail::WindowToLogical(1919, 1079, 1920, 1080, 1920, 1080, 800, 600, x, y);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 599);
  tv::detail::WindowToLogical(10, 500, 1920, 1080, 1920, 1080, 800, 600, x, y); // on a bar
  EXPECT_EQ(x, 0);
  // A high-density screen: window units are half the drawable's pixels.
  tv::detail::WindowToLogical(480, 270, 960, 540, 1920, 1080, 800, 600, x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
}

TEST(Letterbox, ResampleKeepsFlatColoursAndSizes) {
  tv::detail::Image img;
  img.Width = 4, img.Height = 2;
  for (int i = 0; i < 8; ++i)
    img.Rgba.insert(img.Rgba.end(), {10, 200, 30, 255});
  const tv::detail::Image half = tv::detail::ResampleImage(img, 2, 1);
  ASSERT_EQ(half.Width, 2);
  ASSERT_EQ(half.Height, 1);
  ASSERT_EQ(half.Rgba.size(), 8u);
  EXPECT_EQ(half.Rgba[0], 10);
  EXPECT_EQ(half.Rgba[5], 200);
  const tv::detail::Image big = tv::detail::ResampleImage(img, 7, 5);
  EXPECT_EQ(big.Rgba.size(), size_t(7 * 5 * 4));
  EXPECT_EQ(big.Rgba[4 * 17 + 2], 30);
  EXPECT_EQ(tv::detail::ResampleImage(img, 4, 2).Rgba, img.Rgba);
}
