// SDL scancodes to the DirectInput scan codes the game's key handling speaks (the whole
// standard keyboard, the numeric pad, the Windows and media keys).
#pragma once

namespace tv::detail {

// The DirectInput code of an SDL scancode, 0 for keys DirectInput has no code for.
int DirectInputFromScancode(int sdlScancode);

} // namespace tv::detail
