// The keyboard and pad focus over a screen's items, shared with the pointer: whichever moved
// last picks the item that is highlighted and acted on.
#pragma once

#include <initializer_list>

namespace game {

// Once per screen frame, after ReadMouse and before the items are drawn: moves the focus over
// the screen's items, given in their order on screen (Up and Left step back, Down and Right
// forward, wrapping). The first command after the pointer led only shows the focus, on the item
// last hovered or else on `first`. A screen whose Left and Right change values steps with Up and
// Down only.
enum class FocusKeys { All, UpDown };
void StepFocus(std::initializer_list<int> items, int first, FocusKeys keys = FocusKeys::All);
// True while the keyboard or a pad, not the pointer, leads.
bool KeysLead();
// Whether to draw the item highlighted: focused while keys lead, hovered otherwise.
bool Highlighted(int item, bool hovered);
// The item the screen acts on: the focused one while keys lead, the hovered one otherwise.
int ChosenItem(int hovered);
// A confirm (Enter, Space, the pad's A) on a shown focus this tick.
bool Confirmed();
// A back command (Esc, the pad's B) this tick.
bool BackPressed();

} // namespace game
