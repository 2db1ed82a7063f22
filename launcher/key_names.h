// The launcher's key names: FLTK's key codes as the SDL key names config.ini keeps, and what a
// key pressed while a binding waits for one means.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

// The SDL name of an FLTK key code (Fl::event_key()): "A", "Up", "Left Shift", "Keypad 7"; ""
// for a key the game cannot be given. The comma key is left out: "," separates names in
// config.ini.
std::string SdlKeyName(int fltkKey);

// True when SDL knows the name as a key (case ignored), as the game will when it reads it.
bool IsSdlKeyName(std::string_view name);

enum class CaptureKind {
  Cancel,      // Escape: the binding stays as it was
  ClearSecond, // Backspace or Delete: the action keeps its first key only
  Bind,        // the key named in Name is taken
  Unbindable,  // a key with no SDL name: keep waiting
};

struct CapturedKey {
  CaptureKind Kind = CaptureKind::Unbindable;
  std::string Name;
};

CapturedKey CaptureKey(int fltkKey);

} // namespace launcher
