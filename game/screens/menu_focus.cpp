// Focus over menu items from the tick's commands (app/controls.cpp reads them).
#include "screens/menu_focus.h"

#include "app/session.h"
#include "screens/screen_state.h"

#include <algorithm>

namespace game {

namespace {

bool Contains(std::initializer_list<int> items, int item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace

void StepFocus(std::initializer_list<int> items, int first, FocusKeys keys) {
  const TickCommands& c = Session.Commands;
  Screens.FocusShown = Screens.FocusShown && KeysLead() && Contains(items, Screens.Focus);
  if (!KeysLead()) {
    Screens.NewScreen = false; // from the next frame the last hovered item is this screen's
    return;
  }
  if (!Screens.FocusShown) {
    const bool hovered = !Screens.NewScreen && Contains(items, Screens.MenuItemPrev);
    Screens.Focus = hovered ? Screens.MenuItemPrev : first;
    Screens.NewScreen = false;
    Screens.FocusShown = true;
    Screens.ConfirmHeld = true; // the command that woke the focus does not also choose
    // A focus that appears as a screen opens makes no hover sound.
    Screens.MenuItemPrev = Screens.Focus;
    return;
  }
  Screens.ConfirmHeld = false;
  const bool sideways = keys == FocusKeys::All;
  const int step =
      (c.Down || (sideways && c.Right) ? 1 : 0) - (c.Up || (sideways && c.Left) ? 1 : 0);
  if (step == 0) return;
  const int count = static_cast<int>(items.size());
  const int at =
      static_cast<int>(std::find(items.begin(), items.end(), Screens.Focus) - items.begin());
  Screens.Focus = *(items.begin() + (at + step + count) % count);
}

bool KeysLead() {
  return !Session.PointerLeads;
}

bool Highlighted(int item, bool hovered) {
  return KeysLead() ? Screens.FocusShown && item == Screens.Focus : hovered;
}

int ChosenItem(int hovered) {
  if (!KeysLead()) return hovered;
  return Screens.FocusShown ? Screens.Focus : kNoMenuItem;
}

bool Confirmed() {
  return Session.Commands.Confirm && KeysLead() && Screens.FocusShown && !Screens.ConfirmHeld;
}

bool BackPressed() {
  return Session.Commands.Back;
}

} // namespace game
