// The player's keys in [controls]: the action names, the default keys, reading and writing the
// values and the exchange rule that keeps each key on one slot.
#include "config/key_bindings.h"

#include <algorithm>
#include <cctype>

namespace config {

namespace {

// Every action has one row in a table of names and default keys, and the rest of the code reaches
// that row through the enum's value. ReadBindings looks up each name in the text and lets
// ParseKeys turn the value into keys or fall back to the row's defaults; BindingValues goes the
// other way, back to text. BindKey edits a copy and commits it only if every action still has a
// first key.
struct ActionEntry {
  std::string_view Name;
  std::string_view First, Second; // the keys the game has always had
};
// The rows must stay in the order of the Action enum, since EntryOf indexes by its value; two
// swapped rows would swap the names and defaults of their actions.
constexpr std::array<ActionEntry, kActionCount> kActionTable = {{
    {"left", "A", "Left"},
    {"right", "D", "Right"},
    {"jump", "W", "Up"},
    {"stay", "S", "Down"},
    {"throw", "Space", ""},
    {"pause", "Escape", ""},
}};

const ActionEntry& EntryOf(Action action) {
  return kActionTable[static_cast<std::size_t>(action)];
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// SDL's key names ignore case: "up" and "Up" are one key.
bool SameKey(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Moves a lone second key into the empty first slot.
void Compact(ActionKeys& keys) {
  // If both slots are empty the swap changes nothing, and BindKey then sees the empty first slot
  // and refuses.
  if (keys[0].empty()) std::swap(keys[0], keys[1]);
}

} // namespace

std::string_view ActionName(Action action) {
  return EntryOf(action).Name;
}

ActionKeys DefaultKeys(Action action) {
  const ActionEntry& entry = EntryOf(action);
  return {std::string(entry.First), std::string(entry.Second)};
}

Bindings DefaultBindings() {
  Bindings bindings;
  for (Action action : kActions)
    bindings[action] = DefaultKeys(action);
  return bindings;
}

ParsedKeys ParseKeys(Action action, std::optional<std::string_view> value, const IsKeyName& isKey) {
  ParsedKeys parsed;
  std::size_t count = 0;
  std::string_view rest = value.value_or("");
  // Reading stops at two keys, so isKey never sees a third name. "W, w ,Up" keeps W, skips w as a
  // repeat and then takes Up.
  while (count < kKeysPerAction) {
    const size_t comma = rest.find(',');
    const std::string_view name = Trim(rest.substr(0, comma));
    const bool repeat = count > 0 && SameKey(name, parsed.Keys[0]);
    if (!name.empty() && !repeat) {
      // One unknown name drops the whole value, including a good key already read before it.
      if (!isKey(name)) return {DefaultKeys(action), true};
      parsed.Keys[count++] = std::string(name);
    }
    // This must come before the cut below: npos + 1 wraps to 0, so nothing would be removed and
    // the same name would be read again without end.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // A value such as " , " holds no names and gets the defaults without Refused being set.
  if (count == 0) parsed.Keys = DefaultKeys(action);
  return parsed;
}

std::string FormatKeys(const ActionKeys& keys) {
  return keys[1].empty() ? keys[0] : keys[0] + "," + keys[1];
}

ReadBindingsResult ReadBindings(std::string_view configText, const IsKeyName& isKey) {
  ReadBindingsResult result;
  for (Action action : kActions) {
    const std::optional<std::string> value =
        FindValue(configText, kControlsSection, ActionName(action));
    ParsedKeys parsed = ParseKeys(action, value, isKey);
    result.Keys[action] = std::move(parsed.Keys);
    if (parsed.Refused) result.Refused.push_back(action);
  }
  return result;
}

SectionValues BindingValues(const Bindings& bindings) {
  SectionValues values{kControlsSection, {}};
  for (Action action : kActions)
    values.Values.push_back({std::string(ActionName(action)), FormatKeys(bindings[action])});
  return values;
}

bool BindKey(Bindings& bindings, Action action, std::size_t slot, const std::string& name) {
  if (name.empty() || slot >= kKeysPerAction) return false;
  Bindings changed = bindings;
  std::string& target = changed[action][slot];
  // The old key must still be in target here, because the other holder receives it. With the
  // defaults, giving Stay's slot 0 the key "Up" turns Jump into W,S and Stay into Up,Down.
  for (ActionKeys& keys : changed.Keys)
    for (std::string& key : keys)
      if (&key != &target && SameKey(key, name)) key = target;
  target = name;
  for (ActionKeys& keys : changed.Keys) {
    Compact(keys);
    // An exchange with an empty slot can take an action's only key: giving Pause's slot 1 "Space"
    // leaves Throw with none, so the copy is dropped.
    if (keys[0].empty()) return false;
  }
  bindings = changed;
  return true;
}

void ClearSecondKey(Bindings& bindings, Action action) {
  bindings[action][1].clear();
}

} // namespace config
