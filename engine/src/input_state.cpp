// Input state and the scripted-input reader. Key presses of a key already held (auto-repeat)
// make no event, so the buffer holds real transitions only.
#include "input_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace tv::detail {

namespace {

// Held with another key, they make a chord (Alt+Enter).
constexpr int kModifierKeys[] = {key::LeftAlt,   key::RightAlt,  key::LeftCtrl,
                                 key::RightCtrl, key::LeftShift, key::RightShift};

// Within this namespace the type hides the function tv::KeyName.
struct KeyName {
  const char* Name;
  int Code;
};
// Names must be in upper case here, as ParseKeyName upper-cases the word before comparing.
constexpr KeyName kScriptKeyNames[] = {
    {"W", key::W},         {"A", key::A},        {"S", key::S},       {"D", key::D},
    {"UP", key::Up},       {"DOWN", key::Down},  {"LEFT", key::Left}, {"RIGHT", key::Right},
    {"SPACE", key::Space}, {"ESC", key::Escape}, {"X", key::X},       {"Z", key::Z},
};

// Takes a whole decimal word only: "12x" stops after 2 of 3 characters and fails, though out
// already holds 12. An overflowing number throws in std::stoll and fails too.
bool ParseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stoll(s, &used, 10);
  } catch (...) {
    return false;
  }
  return used == s.size();
}

// A word that reads as a number is always a code, so "300" fails at once and is never tried as a
// name. Other words go through the table first, then KeyFromName with their original case.
bool ParseKeyName(const std::string& s, int& code) {
  long long n = 0;
  if (ParseInt(s, n)) {
    if (n <= 0 || n >= InputState::kKeyCount) return false;
    code = static_cast<int>(n);
    return true;
  }
  std::string upper = s;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const KeyName& k : kScriptKeyNames)
    if (upper == k.Name) {
      code = k.Code;
      return true;
    }
  code = KeyFromName(s);
  return code != 0;
}

bool ParseDownUp(const std::string& s, bool& down) {
  if (s == "down")
    down = true;
  else if (s == "up")
    down = false;
  else
    return false;
  return true;
}

struct PadName {
  const char* Name;
  PadButton Button;
};
// Lower case is required here, as ParsePadButton lower-cases the word first.
constexpr PadName kScriptPadNames[] = {
    {"a", PadButton::South},         {"b", PadButton::East},        {"x", PadButton::West},
    {"y", PadButton::North},         {"start", PadButton::Start},   {"back", PadButton::Back},
    {"up", PadButton::DPadUp},       {"down", PadButton::DPadDown}, {"left", PadButton::DPadLeft},
    {"right", PadButton::DPadRight},
};

std::string LowerCase(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ParsePadButton(const std::string& s, int& code) {
  const std::string lower = LowerCase(s);
  for (const PadName& p : kScriptPadNames)
    if (lower == p.Name) {
      code = static_cast<int>(p.Button);
      return true;
    }
  return false;
}

// Writes out only on success. std::stof accepts "nan" and "inf", hence the finite check beside the
// range.
bool ParseAxisValue(const std::string& s, float& out) {
  if (s.empty()) return false;
  size_t used = 0;
  float v = 0;
  try {
    v = std::stof(s, &used);
  } catch (...) {
    return false;
  }
  if (used != s.size() || !std::isfinite(v) || v < -1.0f || v > 1.0f) return false;
  out = v;
  return true;
}

// Expects w[0] and w[1] to be the frame and "pad", checked by ParseLine. On failure ev may be half
// filled, and the caller drops it.
bool ParsePadLine(const std::vector<std::string>& w, ScriptEvent& ev) {
  if (w.size() == 4 && (w[2] == "down" || w[2] == "up")) {
    ev.Type = ScriptEvent::Kind::PadButton;
    return ParseDownUp(w[2], ev.Down) && ParsePadButton(w[3], ev.Code);
  }
  if (w.size() == 5 && w[2] == "axis") {
    ev.Type = ScriptEvent::Kind::PadAxis;
    const std::string axis = LowerCase(w[3]);
    if (axis == "leftx")
      ev.Code = 0;
    else if (axis == "lefty")
      ev.Code = 1;
    else
      return false;
    return ParseAxisValue(w[4], ev.Value);
  }
  return false;
}

bool ParseLine(const std::string& line, ScriptEvent& ev) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;)
    w.push_back(t);
  long long frame = 0;
  // Three words is the shortest valid line, as in "5 button1 down"; each kind then checks its own
  // exact count.
  if (w.size() < 3 || !ParseInt(w[0], frame) || frame < 0) return false;
  ev.Frame = frame;
  if (w[1] == "key" && w.size() == 4) {
    ev.Type = ScriptEvent::Kind::Key;
    return ParseDownUp(w[2], ev.Down) && ParseKeyName(w[3], ev.Code);
  }
  if (w[1] == "mouse" && w.size() == 4) {
    long long x = 0, y = 0;
    if (!ParseInt(w[2], x) || !ParseInt(w[3], y)) return false;
    ev.Type = ScriptEvent::Kind::Mouse;
    ev.X = static_cast<int>(x);
    ev.Y = static_cast<int>(y);
    return true;
  }
  if (w[1] == "pad") return ParsePadLine(w, ev);
  static const char* const kButtons[] = {"button1", "button2", "button3"};
  for (int b = 0; b < 3; ++b)
    if (w[1] == kButtons[b] && w.size() == 3) {
      ev.Type = ScriptEvent::Kind::Button;
      ev.Code = b + 1;
      return ParseDownUp(w[2], ev.Down);
    }
  return false;
}

} // namespace

std::vector<ScriptEvent> ParseInputScript(const std::string& text,
                                          const std::function<void(int, const std::string&)>& bad) {
  std::vector<ScriptEvent> events;
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line.
    std::string content = line.substr(0, line.find('#'));
    if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptEvent ev;
    if (ParseLine(content, ev))
      events.push_back(ev);
    else if (bad)
      bad(lineNo, line);
  }
  // DeliverScript stops at the first event of a later frame, so the order is required. The sort
  // must be stable, or a press and its release in one frame could swap.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.Frame < b.Frame; });
  return events;
}

// Works on the length, not on each axis, so the direction survives. A corner push of (1, 1) has
// length 1.41, clamped to 1, and comes out as about (0.71, 0.71). Non-finite input reads as
// centred.
void ApplyDeadZone(float x, float y, float& outX, float& outY) {
  outX = outY = 0;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const float length = std::hypot(x, y);
  if (length <= kPadDeadZone) return;
  const float scaled = (std::min(length, 1.0f) - kPadDeadZone) / (1.0f - kPadDeadZone);
  outX = x / length * scaled;
  outY = y / length * scaled;
}

void InputState::PushKeyEvent(int code, bool down) {
  TVKeyEvent ev;
  ev.Pressed = down ? 1 : 0;
  ev.Released = down ? 0 : 1;
  ev.Code = code;
  if (buffer_.size() >= kKeyBufferCapacity) buffer_.pop_front();
  buffer_.push_back(ev);
}

// A tap within one frame runs so: the press sets keys_ and the fresh bit and queues an event; the
// release only sets releasePending_; NewFrame then clears the key and queues the release event.
void InputState::Key(int code, bool down) {
  if (code <= 0 || code >= kKeyCount) return;
  // Pressed again before the held-back release took effect: the release is cancelled and the key
  // simply stays down.
  if (down && releasePending_[code]) {
    releasePending_.reset(code);
    return;
  }
  if (!down && (freshKeys_[code] || chordModifiers_[code])) {
    if (keys_[code]) releasePending_.set(code);
    return;
  }
  // Drops auto-repeat, and releases of keys that aren't held.
  if (keys_[code] == down) return;
  keys_[code] = down;
  if (down) {
    freshKeys_.set(code);
    // Only modifiers already down are marked. The pressed key is down by now as well, so it must
    // be skipped or it would mark itself.
    for (const int modifier : kModifierKeys)
      if (keys_[modifier] && modifier != code) chordModifiers_.set(modifier);
  }
  PushKeyEvent(code, down);
}

// The position is replaced, while the deltas add up until TakeRelative collects them.
void InputState::MouseMove(int x, int y, int dx, int dy) {
  x_ = x;
  y_ = y;
  dx_ += dx;
  dy_ += dy;
}

// Follows the same tap rule as Key, but without events: a press and release in one frame read as
// held until NewFrame.
void InputState::MouseButton(int button, bool down) {
  if (button < 1 || button > 3) return;
  const size_t b = static_cast<size_t>(button - 1);
  if (down) {
    buttonReleasePending_.reset(b);
    // Only a real change from up to down is fresh; a repeated press of a held button leaves its
    // later release immediate.
    if (!buttons_[b]) freshButtons_.set(b);
    buttons_[b] = true;
    return;
  }
  if (freshButtons_[b] && buttons_[b]) {
    buttonReleasePending_.set(b);
    return;
  }
  buttons_[b] = false;
}

bool InputState::IsDown(int code) const {
  return code > 0 && code < kKeyCount && keys_[code];
}

// Hands over the oldest events first and keeps those that don't fit for the next call. A null or
// empty target loses nothing.
int InputState::TakeKeyEvents(TVKeyEvent* out, int capacity) {
  if (!out || capacity <= 0) return 0;
  int n = 0;
  while (n < capacity && !buffer_.empty()) {
    out[n++] = buffer_.front();
    buffer_.pop_front();
  }
  return n;
}

void InputState::GetAbsolute(int& x, int& y, bool& b1, bool& b2, bool& b3) const {
  x = x_;
  y = y_;
  b1 = buttons_[0];
  b2 = buttons_[1];
  b3 = buttons_[2];
}

// Clears the movement it returns, so a second call with no motion between gets 0, 0. The buttons
// are left as they are.
void InputState::TakeRelative(int& dx, int& dy, bool& b1, bool& b2, bool& b3) {
  dx = dx_;
  dy = dy_;
  dx_ = dy_ = 0;
  b1 = buttons_[0];
  b2 = buttons_[1];
  b3 = buttons_[2];
}

// Takes a full report, not a change, and compares it with padState_ to find presses. Buttons
// follow the tap rule of Key, with bit masks.
void InputState::Pad(const PadInput& in) {
  PadInput raw = in;
  // A disconnected pad may leave old values in the report; the default one replaces them.
  if (!raw.Connected) raw = PadInput{};
  auto press = [&](PadButton b) {
    if (padPresses_.size() >= kKeyBufferCapacity) padPresses_.pop_front();
    padPresses_.push_back(b);
  };
  for (int b = 0; b < kPadButtonCount; ++b) {
    const uint32_t bit = 1u << b;
    bool& held = padState_.Buttons[b];
    if (raw.Buttons & bit) {
      padReleasePending_ &= ~bit;
      // A button held already, or one whose release was just cancelled above, makes no second
      // press.
      if (held) continue;
      held = true;
      padFresh_ |= bit;
      press(static_cast<PadButton>(b));
    } else if (held && (padFresh_ & bit)) {
      padReleasePending_ |= bit;
    } else {
      held = false;
    }
  }
  // Must come before reach is computed, since the flicks are judged on the stick after the dead
  // zone.
  ApplyDeadZone(raw.X, raw.Y, padState_.StickX, padState_.StickY);
  // Same order as flickArmed_ and kFlick: up, down, left, right. Up is negative Y, hence the minus
  // signs.
  const float reach[4] = {-padState_.StickY, padState_.StickY, -padState_.StickX, padState_.StickX};
  constexpr PadButton kFlick[4] = {PadButton::DPadUp, PadButton::DPadDown, PadButton::DPadLeft,
                                   PadButton::DPadRight};
  for (int d = 0; d < 4; ++d) {
    // One press for each push: a direction fires once, then has to fall below kPadFlickRearm
    // before it can fire again. The flick goes only to the press buffer and doesn't mark the d-pad
    // button as held.
    if (flickArmed_[d] && reach[d] >= kPadFlickThreshold) {
      flickArmed_[d] = false;
      press(kFlick[d]);
    } else if (!flickArmed_[d] && reach[d] < kPadFlickRearm) {
      flickArmed_[d] = true;
    }
  }
  // Keeps the raw report, which DeliverScript edits to make the next one.
  pad_ = raw;
}

int InputState::TakePadPresses(PadButton* out, int capacity) {
  if (!out || capacity <= 0) return 0;
  int n = 0;
  while (n < capacity && !padPresses_.empty()) {
    out[n++] = padPresses_.front();
    padPresses_.pop_front();
  }
  return n;
}

// Carries out the held-back releases, then forgets what was fresh, so a key still down is released
// at once from now on.
void InputState::NewFrame() {
  for (int code = 1; code < kKeyCount; ++code)
    if (releasePending_[code]) {
      // Set directly rather than through Key, which would hold the release back again while the
      // fresh bit is still set.
      keys_[code] = false;
      PushKeyEvent(code, false);
    }
  releasePending_.reset();
  freshKeys_.reset();
  chordModifiers_.reset();
  for (size_t b = 0; b < buttons_.size(); ++b)
    if (buttonReleasePending_[b]) buttons_[b] = false;
  buttonReleasePending_.reset();
  freshButtons_.reset();
  for (int b = 0; b < kPadButtonCount; ++b)
    if (padReleasePending_ & (1u << b)) padState_.Buttons[b] = false;
  padReleasePending_ = 0;
  padFresh_ = 0;
}

// The real pads give way to the script's: what they held is let go (no presses come of it), and
// a script with pad lines has its pad connected from the start.
void InputState::SetScript(std::vector<ScriptEvent> events) {
  script_ = std::move(events);
  scriptNext_ = 0;
  // Stays set after the last event has been given.
  scripted_ = true;
  padFresh_ = padReleasePending_ = 0; // let go at once, not held back for a frame
  PadInput pad;
  for (const ScriptEvent& ev : script_)
    if (ev.Type == ScriptEvent::Kind::PadButton || ev.Type == ScriptEvent::Kind::PadAxis)
      pad.Connected = true;
  Pad(pad);
}

// scriptNext_ only moves forward, so each event is given once, and a call that skips frames
// catches up in order.
void InputState::DeliverScript(int64_t upToFrame) {
  for (; scriptNext_ < script_.size() && script_[scriptNext_].Frame <= upToFrame; ++scriptNext_) {
    const ScriptEvent& ev = script_[scriptNext_];
    switch (ev.Type) {
    case ScriptEvent::Kind::Key:
      Key(ev.Code, ev.Down);
      break;
    case ScriptEvent::Kind::Mouse:
      // Script lines give positions only, so the movement is worked out from the last one: (100,
      // 50) to (130, 40) adds 30, -10.
      MouseMove(ev.X, ev.Y, ev.X - x_, ev.Y - y_);
      break;
    case ScriptEvent::Kind::Button:
      MouseButton(ev.Code, ev.Down);
      break;
    case ScriptEvent::Kind::PadButton: {
      // Starts from the last raw report, so other buttons and the stick keep their values.
      // padState_ wouldn't do: it still shows held-back buttons and a stick already rescaled.
      PadInput pad = pad_;
      pad.Connected = true;
      const uint32_t bit = 1u << ev.Code;
      pad.Buttons = ev.Down ? (pad.Buttons | bit) : (pad.Buttons & ~bit);
      Pad(pad);
      break;
    }
    case ScriptEvent::Kind::PadAxis: {
      // Changes one axis and keeps the other, so a diagonal takes two lines, with Pad run after
      // each.
      PadInput pad = pad_;
      pad.Connected = true;
      (ev.Code == 0 ? pad.X : pad.Y) = ev.Value;
      Pad(pad);
      break;
    }
    }
  }
}

} // namespace tv::detail
