// The keyboard's keys in the three numberings the engine meets (the USB usage that SDL's
// scancodes are, the browser's KeyboardEvent.code and the DirectInput scan codes the game's key
// handling speaks) and SDL's names for them, which config.ini and input scripts use; one table
// for every backend, so a key has the same code and name on the desktop and in the browser.
#pragma once

#include <string>
#include <string_view>

namespace tv::detail {

// The DirectInput code of a USB keyboard usage (an SDL scancode), 0 for keys DirectInput has no
// code for.
int DirectInputFromUsage(int usage);
// The usage of a DirectInput code (the first in the table where several keys share one, as '\'
// and the ISO '#'), 0 when none.
int UsageFromDirectInput(int directInputCode);
// The DirectInput code of a browser key (KeyboardEvent.code, "KeyW", "ArrowUp"), 0 when none.
int DirectInputFromDomCode(std::string_view code);

// SDL's name of a key both ways, as its own table has them (ignoring case; "Enter" and "Esc" are
// taken too): tv::KeyFromName and tv::KeyName where SDL is not there to ask (the browser).
int DirectInputFromKeyName(const std::string& name);
std::string KeyNameOfDirectInput(int directInputCode); // "" when none

// Each key of the table, for checks against the platform's own names: false past the end.
struct KeyEntry {
  int Usage;
  int DirectInput;
  const char* Name;    // SDL's scancode name, "" where SDL has none
  const char* DomCode; // null where the browser has no code of its own for the key
};
bool KeyAt(int index, KeyEntry& out);

} // namespace tv::detail
