// The player's keys: each action of play and up to two keys for it by SDL key name, as config.ini
// keeps them in [controls] ("jump=W,Up"), with the keys the game has always had as defaults.
#pragma once

#include "config/config_file.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config {

constexpr const char* kControlsSection = "controls";

enum class Action { Left, Right, Jump, Stay, Throw, Pause };
constexpr std::size_t kActionCount = 6;
constexpr std::array<Action, kActionCount> kActions = {Action::Left, Action::Right, Action::Jump,
                                                       Action::Stay, Action::Throw, Action::Pause};

// The action's key in [controls]: "left", "right", "jump", "stay", "throw", "pause".
std::string_view ActionName(Action action);

constexpr std::size_t kKeysPerAction = 2;
// An action's keys by SDL key name: the first is always set, the second may be "".
using ActionKeys = std::array<std::string, kKeysPerAction>;

struct Bindings {
  std::array<ActionKeys, kActionCount> Keys;

  ActionKeys& operator[](Action action) { return Keys[static_cast<std::size_t>(action)]; }
  const ActionKeys& operator[](Action action) const {
    return Keys[static_cast<std::size_t>(action)];
  }
  bool operator==(const Bindings&) const = default;
};

// left=A,Left right=D,Right jump=W,Up stay=S,Down throw=Space pause=Escape
ActionKeys DefaultKeys(Action action);
Bindings DefaultBindings();

// Says whether a name is a key the caller's keyboard layer knows (the game asks SDL).
using IsKeyName = std::function<bool(std::string_view name)>;

struct ParsedKeys {
  ActionKeys Keys;
  bool Refused = false; // the value named a key isKey does not know: Keys are the defaults
};

// A [controls] value: names split on ",", blanks around each trimmed, empty names and repeats
// skipped, the first two kept. A missing or empty value gives the defaults, and so does any
// name isKey refuses (then Refused is set, for the caller to log).
ParsedKeys ParseKeys(Action action, std::optional<std::string_view> value, const IsKeyName& isKey);

// "W,Up", or "Space" for a single key.
std::string FormatKeys(const ActionKeys& keys);

struct ReadBindingsResult {
  Bindings Keys;
  std::vector<Action> Refused; // actions whose value named an unknown key, in action order
};

// Every action from config.ini's text, each parsed as ParseKeys does.
ReadBindingsResult ReadBindings(std::string_view configText, const IsKeyName& isKey);

// The [controls] lines for UpdateSection, in action order.
SectionValues BindingValues(const Bindings& bindings);

// Gives slot (0 or 1) of action the key `name`. A key held by another slot moves there in
// exchange for the slot's old key, so no key ever serves two slots; an action left with an empty
// first key takes its second. False, with bindings unchanged, when the exchange would leave an
// action without any key.
bool BindKey(Bindings& bindings, Action action, std::size_t slot, const std::string& name);

// The action keeps its first key only.
void ClearSecondKey(Bindings& bindings, Action action);

} // namespace config
