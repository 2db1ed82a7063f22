// Keyboard, mouse and gamepad state as the game reads it: key table by DirectInput code, the
// buffer of key events, the pointer, the merged pads with their buffer of presses, and scripted
// input (a file of events for given frames). A frame reads the state its events left, except
// that a tap (a press and its release between two frames) reads as held for one frame: a quick
// tap of jump on a slow machine, or xdotool's Alt+Enter, is never lost.
#pragma once

#include "backend.h"

#include <tv/tv.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tv::detail {

struct ScriptEvent {
  enum class Kind : uint8_t { Key, Mouse, Button, PadButton, PadAxis };
  int64_t Frame = 0;
  Kind Type = Kind::Key;
  int Code = 0; // key: DirectInput code; button: 1..3; pad button: tv::PadButton; axis: 0 x, 1 y
  bool Down = false;
  int X = 0, Y = 0; // mouse
  float Value = 0;  // pad axis, -1..1
};

// Parses the input script format, one event a line, "#" to the end of a line a comment:
//   FRAME key down|up NAME        NAME: W A S D X Z UP DOWN LEFT RIGHT SPACE ESC (any case), a
//                                 one-word SDL scancode name (Return, F11, Tab, Backspace), or
//                                 a DirectInput code 1..255
//   FRAME mouse X Y               pointer at (X, Y), the game's pixels
//   FRAME button1|button2|button3 down|up
//   FRAME pad down|up BUTTON      BUTTON: a b x y start back up down left right (any case);
//                                 a b x y are South East West North, up..right the d-pad
//   FRAME pad axis leftx|lefty V  the left stick's raw axis, V in -1..1 (lefty: -1 up); the
//                                 dead zone and the stick-flick presses apply as to a real pad
// FRAME counts from 0; an event of frame N is in before frame N begins. A script with pad lines
// has a pad connected from the start. A bad line is reported through bad(lineNo, text) and
// skipped. The events come back ordered by frame, keeping file order within a frame.
std::vector<ScriptEvent> ParseInputScript(const std::string& text,
                                          const std::function<void(int, const std::string&)>& bad);

// The radial dead zone: a stick inside kPadDeadZone reads 0; beyond it the length is rescaled
// from 0 at the dead zone to 1 at the rim (longer is clamped to 1), the direction kept.
void ApplyDeadZone(float x, float y, float& outX, float& outY);

class InputState {
public:
  static constexpr int kKeyCount = 256;            // DirectInput codes 0..255
  static constexpr size_t kKeyBufferCapacity = 64; // oldest events give way (pad presses too)

  void Key(int code, bool down);
  void MouseMove(int x, int y, int dx, int dy);
  void MouseButton(int button, bool down);

  bool IsDown(int code) const;
  int TakeKeyEvents(TVKeyEvent* out, int capacity);
  void GetAbsolute(int& x, int& y, bool& b1, bool& b2, bool& b3) const;
  void TakeRelative(int& dx, int& dy, bool& b1, bool& b2, bool& b3);

  // The merged pads as the backend (or the script) reports them: presses are the buttons newly
  // held, and the stick crossing kPadFlickThreshold along an axis presses that d-pad direction.
  void Pad(const PadInput& raw);
  bool PadConnected() const { return pad_.Connected; }
  const PadState& GetPad() const { return padState_; }
  int TakePadPresses(PadButton* out, int capacity);

  // A frame was shown: the releases held back for it take effect now, and every press from here
  // on belongs to the next frame.
  void NewFrame();

  // Scripted input: while a script is loaded, real input is ignored.
  void SetScript(std::vector<ScriptEvent> events);
  bool Scripted() const { return scripted_; }
  void DeliverScript(int64_t upToFrame); // every event of a frame <= upToFrame not yet given

private:
  void PushKeyEvent(int code, bool down);

  // keys_ is what the game reads. A key pressed since the last frame (fresh) and released
  // again is held back (releasePending_) until the frame is shown. So is a modifier held when
  // another key went down in this frame (chordModifiers_): Alt+Enter tapped across a frame's
  // edge still reads as the chord. A key released and pressed again within a frame stays
  // held, with no events, as a held key.
  std::array<bool, kKeyCount> keys_{};
  std::bitset<kKeyCount> freshKeys_, releasePending_, chordModifiers_;
  std::deque<TVKeyEvent> buffer_;
  int x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
  std::array<bool, 3> buttons_{};
  std::bitset<3> freshButtons_, buttonReleasePending_;
  PadInput pad_; // as the pads last reported, before any held-back release
  uint32_t padFresh_ = 0, padReleasePending_ = 0; // bit i: tv::PadButton i
  PadState padState_;
  std::deque<PadButton> padPresses_;
  std::array<bool, 4> flickArmed_{true, true, true, true}; // up, down, left, right
  bool scripted_ = false;
  std::vector<ScriptEvent> script_;
  size_t scriptNext_ = 0;
};

} // namespace tv::detail
