// Key bindings by code, the pads' share of play, and the tick's commands from keys and pads.
#include "app/controls.h"

#include "app/engine_handles.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"

#include <tv/tv.h>

#include <array>
#include <cstddef>

namespace game {

namespace {

// Answers two kinds of question about keys and pads: what is held now, for play, and what was
// newly pressed, for menus and pause. UseBindings turns key names into a table of codes that the
// action queries read. ReadCommands compares the keyboard with the state kept from its last call,
// adds the pad presses and publishes the finished set in Session.Commands. It must run once per
// tick, since a second call would find no new key and overwrite the first call's commands.
constexpr std::size_t kActions = config::kActionCount;
constexpr std::size_t kSlots = config::kKeysPerAction;
constexpr float kPadHalfway = 0.5f; // the stick moves the hero once it is this far out
constexpr int kPadPressCapacity = 16;

// The bound keys by engine code (0 for an empty slot), in action order; resolved from
// Settings.Keys at the first use when nothing set them before.
using CodeTable = std::array<std::array<int, kSlots>, kActions>;
CodeTable Codes = {};
bool CodesResolved = false;

// Every key's state at the end of the last tick, to tell presses from holds.
std::array<bool, 256> HeldBefore = {};

std::size_t Index(Action action) {
  return static_cast<std::size_t>(action);
}

const std::array<int, kSlots>& BoundCodes(Action action) {
  // UseBindings sets the flag itself, so this happens at most once.
  if (!CodesResolved) UseBindings(Settings.Keys);
  return Codes[Index(action)];
}

bool KeyKnown(std::string_view name) {
  return tv::KeyFromName(std::string(name)) != 0;
}

// Menu keys by what they ask: the arrows and W/S move the focus, Enter and Space confirm.
struct MenuKey {
  int Code;
  // A pointer to the flag to set, so one loop can serve the whole table.
  bool TickCommands::*Command;
};
// These keys are fixed and do not follow the player's bindings, so rebinding play keys leaves the
// menus usable.
constexpr MenuKey kMenuKeys[] = {
    {tv::key::Up, &TickCommands::Up},          {tv::key::W, &TickCommands::Up},
    {tv::key::Down, &TickCommands::Down},      {tv::key::S, &TickCommands::Down},
    {tv::key::Left, &TickCommands::Left},      {tv::key::Right, &TickCommands::Right},
    {tv::key::Return, &TickCommands::Confirm}, {tv::key::KeypadEnter, &TickCommands::Confirm},
    {tv::key::Space, &TickCommands::Confirm},  {tv::key::Escape, &TickCommands::Back},
};

struct MenuPadButton {
  tv::PadButton Button;
  bool TickCommands::*Command;
};
constexpr MenuPadButton kMenuPadButtons[] = {
    {tv::PadButton::DPadUp, &TickCommands::Up},
    {tv::PadButton::DPadDown, &TickCommands::Down},
    {tv::PadButton::DPadLeft, &TickCommands::Left},
    {tv::PadButton::DPadRight, &TickCommands::Right},
    {tv::PadButton::South, &TickCommands::Confirm},
    {tv::PadButton::East, &TickCommands::Back},
    {tv::PadButton::Start, &TickCommands::Pause},
};

bool AltHeld() {
  return InputEngine->IsKeyPressed(tv::key::LeftAlt) ||
         InputEngine->IsKeyPressed(tv::key::RightAlt);
}

void ReadKeyPresses(TickCommands& c) {
  std::array<bool, 256> held = {};
  // Code 0 is left out because it stands for no key. A single snapshot serves all the press tests
  // below.
  for (int code = 1; code < static_cast<int>(held.size()); ++code)
    held[code] = InputEngine->IsKeyPressed(code);
  // New means down now and up at the last call, so a held key counts once. The code is not
  // range-checked: menu and bound codes must stay below 256.
  const auto pressed = [&](int code) { return held[code] && !HeldBefore[code]; };
  // When several keys go down in one tick, the lowest code is reported.
  for (int code = 1; code < static_cast<int>(held.size()) && c.KeyPressed == 0; ++code)
    if (pressed(code)) c.KeyPressed = code;

  const bool chord = pressed(tv::key::F11) || (AltHeld() && pressed(tv::key::Return));
  if (chord) ToggleFullScreen();
  for (const MenuKey& k : kMenuKeys)
    if (pressed(k.Code)) c.*k.Command = true;
  // Must follow the menu loop, which has just set Confirm for Enter. Pads are read later, so a
  // pad's confirm in the same tick still counts.
  if (chord) c.Confirm = false; // Alt+Enter is the chord, not a choice
  // Independent of the menu keys: a key bound to Pause that is also a menu key sets both flags.
  for (const int code : BoundCodes(Action::Pause))
    if (code != 0 && pressed(code)) c.Pause = true;
  // Last, because an earlier copy would make every held key look old and no press would be seen.
  HeldBefore = held;
}

void ReadPadPresses(TickCommands& c) {
  tv::PadButton presses[kPadPressCapacity];
  // The engine hands over presses rather than states, so no earlier pad state is kept here.
  const int count = InputEngine->GetPadPresses(presses, kPadPressCapacity);
  for (int i = 0; i < count; ++i)
    for (const MenuPadButton& b : kMenuPadButtons)
      if (presses[i] == b.Button) c.*b.Command = true;
}

} // namespace

void UseBindings(const config::Bindings& keys) {
  // keys may be Settings.Keys itself, as when BoundCodes calls; this is then a plain
  // self-assignment.
  Settings.Keys = keys;
  for (const Action action : config::kActions)
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      const std::string& name = keys[action][slot];
      Codes[Index(action)][slot] = name.empty() ? 0 : tv::KeyFromName(name);
    }
  CodesResolved = true;
}

std::vector<std::string> ReadControls(const std::string& configText) {
  const config::ReadBindingsResult read = config::ReadBindings(configText, KeyKnown);
  // Applied even when some actions were refused, since read.Keys holds usable keys for those too.
  UseBindings(read.Keys);
  std::vector<std::string> log;
  for (const Action action : read.Refused)
    log.push_back("config.ini: [controls] " + std::string(config::ActionName(action)) +
                  " names an unknown key; it keeps " + config::FormatKeys(read.Keys[action]));
  return log;
}

bool ActionHeld(Action action) {
  for (const int code : BoundCodes(action))
    if (code != 0 && InputEngine->IsKeyPressed(code)) return true;
  return false;
}

bool IsActionKey(Action action, int code) {
  // Empty slots are stored as 0, so without this test code 0 would match any action with a free
  // slot.
  if (code == 0) return false;
  for (const int bound : BoundCodes(action))
    if (bound == code) return true;
  return false;
}

PadPlay ReadPadPlay() {
  PadPlay p;
  // With no pad connected nothing is asked.
  if (!InputEngine->PadConnected()) return p;
  const tv::PadState pad = InputEngine->GetPadState();
  // Exactly half-way counts: -0.5 moves left, -0.49 does not. Stick and d-pad are joined, so Left
  // and Right can both be true.
  p.Left = pad.StickX <= -kPadHalfway || pad.Held(tv::PadButton::DPadLeft);
  p.Right = pad.StickX >= kPadHalfway || pad.Held(tv::PadButton::DPadRight);
  p.Stay = pad.StickY >= kPadHalfway || pad.Held(tv::PadButton::DPadDown);
  p.Jump = pad.Held(tv::PadButton::South);
  p.Throw = pad.Held(tv::PadButton::West);
  return p;
}

void ReadCommands() {
  TickCommands c;
  ReadKeyPresses(c);
  ReadPadPresses(c);
  const bool moved = c.Up || c.Down || c.Left || c.Right || c.Confirm || c.Back;
  // Pause and keys outside the menu table leave the pointer in the lead.
  if (moved) Session.PointerLeads = false;
  Session.Commands = c;
}

void ToggleFullScreen() {
  // Asks the engine for the present mode instead of trusting the saved setting, so the switch
  // starts from what is on screen.
  const bool on = !Engine->IsFullScreen();
  Engine->SetFullScreen(on);
  Settings.FullScreen = on ? 1 : 0;
  SaveSettings();
}

} // namespace game
