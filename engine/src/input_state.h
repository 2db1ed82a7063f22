// Keyboard and mouse state as the game reads it: key table by DirectInput code, the buffer of
// key events, the pointer, and scripted input (a file of events for given frames).
#pragma once

#include <tv/tv.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tv::detail {

struct ScriptEvent {
  enum class Kind : uint8_t { Key, Mouse, Button };
  int64_t Frame = 0;
  Kind Type = Kind::Key;
  int Code = 0; // key: DirectInput code; button: 1..3
  bool Down = false;
  int X = 0, Y = 0; // mouse
};

// Parses the input script format: "FRAME key down|up NAME", "FRAME mouse X Y",
// "FRAME button1 down|up", "#" comments. A bad line is reported through bad(lineNo, text) and
// skipped. The events come back ordered by frame, keeping file order within a frame.
std::vector<ScriptEvent> ParseInputScript(const std::string& text,
                                          const std::function<void(int, const std::string&)>& bad);

class InputState {
public:
  static constexpr int kKeyCount = 256;            // DirectInput codes 0..255
  static constexpr size_t kKeyBufferCapacity = 64; // oldest events give way

  void Key(int code, bool down);
  void MouseMove(int x, int y, int dx, int dy);
  void MouseButton(int button, bool down);

  bool IsDown(int code) const;
  int TakeKeyEvents(TVKeyEvent* out, int capacity);
  void GetAbsolute(int& x, int& y, bool& b1, bool& b2, bool& b3) const;
  void TakeRelative(int& dx, int& dy, bool& b1, bool& b2, bool& b3);

  // Scripted input: while a script is loaded, real input is ignored.
  void SetScript(std::vector<ScriptEvent> events);
  bool Scripted() const { return scripted_; }
  void DeliverScript(int64_t upToFrame); // every event of a frame <= upToFrame not yet given

private:
  std::array<bool, kKeyCount> keys_{};
  std::deque<TVKeyEvent> buffer_;
  int x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
  std::array<bool, 3> buttons_{};
  bool scripted_ = false;
  std::vector<ScriptEvent> script_;
  size_t scriptNext_ = 0;
};

} // namespace tv::detail
