// SDL scancodes to the DirectInput scan codes the game's key handling speaks (the whole
// standard keyboard, the numeric pad, the Windows and media keys), both ways; tv::KeyFromName
// and tv::KeyName (tv.h) are built on them.
#pragma once

namespace tv::detail {

// The DirectInput code of an SDL scancode, 0 for keys DirectInput has no code for.
int DirectInputFromScancode(int sdlScancode);
// The SDL scancode of a DirectInput code (the first in the table where several keys share one,
// as '\' and the ISO '#'), 0 when none.
int ScancodeFromDirectInput(int directInputCode);

} // namespace tv::detail
