// Input state and the scripted-input reader. Key presses of a key already held (auto-repeat)
// make no event, so the buffer holds real transitions only.
#include "input_state.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace tv::detail {

namespace {

struct KeyName {
  const char* Name;
  int Code;
};
constexpr KeyName kScriptKeyNames[] = {
    {"W", key::W},         {"A", key::A},        {"S", key::S},       {"D", key::D},
    {"UP", key::Up},       {"DOWN", key::Down},  {"LEFT", key::Left}, {"RIGHT", key::Right},
    {"SPACE", key::Space}, {"ESC", key::Escape}, {"X", key::X},       {"Z", key::Z},
};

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
  return false;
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

bool ParseLine(const std::string& line, ScriptEvent& ev) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;)
    w.push_back(t);
  long long frame = 0;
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
    std::string content = line.substr(0, line.find('#'));
    if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptEvent ev;
    if (ParseLine(content, ev))
      events.push_back(ev);
    else if (bad)
      bad(lineNo, line);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.Frame < b.Frame; });
  return events;
}

void InputState::Key(int code, bool down) {
  if (code <= 0 || code >= kKeyCount) return;
  if (keys_[code] == down) return;
  keys_[code] = down;
  TVKeyEvent ev;
  ev.Pressed = down ? 1 : 0;
  ev.Released = down ? 0 : 1;
  ev.Code = code;
  if (buffer_.size() >= kKeyBufferCapacity) buffer_.pop_front();
  buffer_.push_back(ev);
}

void InputState::MouseMove(int x, int y, int dx, int dy) {
  x_ = x;
  y_ = y;
  dx_ += dx;
  dy_ += dy;
}

void InputState::MouseButton(int button, bool down) {
  if (button >= 1 && button <= 3) buttons_[button - 1] = down;
}

bool InputState::IsDown(int code) const {
  return code > 0 && code < kKeyCount && keys_[code];
}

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

void InputState::TakeRelative(int& dx, int& dy, bool& b1, bool& b2, bool& b3) {
  dx = dx_;
  dy = dy_;
  dx_ = dy_ = 0;
  b1 = buttons_[0];
  b2 = buttons_[1];
  b3 = buttons_[2];
}

void InputState::SetScript(std::vector<ScriptEvent> events) {
  script_ = std::move(events);
  scriptNext_ = 0;
  scripted_ = true;
}

void InputState::DeliverScript(int64_t upToFrame) {
  for (; scriptNext_ < script_.size() && script_[scriptNext_].Frame <= upToFrame; ++scriptNext_) {
    const ScriptEvent& ev = script_[scriptNext_];
    switch (ev.Type) {
    case ScriptEvent::Kind::Key:
      Key(ev.Code, ev.Down);
      break;
    case ScriptEvent::Kind::Mouse:
      MouseMove(ev.X, ev.Y, ev.X - x_, ev.Y - y_);
      break;
    case ScriptEvent::Kind::Button:
      MouseButton(ev.Code, ev.Down);
      break;
    }
  }
}

} // namespace tv::detail
