// SDL scancodes to DirectInput scan codes: the key codes the game and EventSink::OnKey use.
#pragma once

namespace tv::detail {

// The DirectInput code of an SDL scancode (SDL_Scancode value), 0 for keys without one.
int DirectInputFromSdlScancode(int sdlScancode);

} // namespace tv::detail
