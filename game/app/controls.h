// The player's controls: the keys bound to each action of play (config.ini's [controls], by SDL
// key name), the gamepads, and the commands of a tick read from both: menu moves, confirm, back,
// pause, and the full-screen chord (Alt+Enter or F11) that works in every state.
#pragma once

#include "config/key_bindings.h"

#include <string>
#include <vector>

namespace game {

using config::Action;

// Takes these bindings for play; Settings.Keys holds them by name, this module by key code.
void UseBindings(const config::Bindings& keys);
// Reads [controls] from config.ini's text. Returns one log line per action whose value named a
// key the game does not know; that action keeps its default keys.
std::vector<std::string> ReadControls(const std::string& configText);

// A key bound to the action is held now.
bool ActionHeld(Action action);
// The key code is one of the action's keys.
bool IsActionKey(Action action, int code);

// What the gamepads ask of play this tick: the stick or d-pad past half-way, and the buttons.
struct PadPlay {
  bool Left = false, Right = false, Jump = false, Stay = false, Throw = false;
};
PadPlay ReadPadPlay();

// Once per tick in every state, before the state runs: fills Session.Commands from the keys and
// pads pressed since the last tick, and switches full screen on Alt+Enter or F11.
void ReadCommands();

// Switches between a window and full screen and keeps the choice in config.ini.
void ToggleFullScreen();

} // namespace game
