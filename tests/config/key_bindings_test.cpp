// The [controls] key bindings: parsing and writing the values, and rebinding a key.
#include "config/key_bindings.h"

#include <gtest/gtest.h>

using config::Action;
using config::ActionKeys;
using config::Bindings;

namespace {

// The keys these tests' keyboard knows; anything else is refused.
bool KnownKey(std::string_view name) {
  // The comparison is exact, including case and the blank inside "Left Shift". The parser receives
  // this function as its test for valid names, so no real keyboard is needed.
  for (std::string_view known : {"A", "D", "S", "W", "K", "L", "M", "Up", "Down", "Left", "Right",
                                 "Space", "Escape", "Return", "Left Shift"})
    if (name == known) return true;
  return false;
}

// Every action's value, in action order, as written to config.ini.
std::vector<std::string> Written(const Bindings& bindings) {
  // Flattens the bindings to one line per action, so a test compares the complete set and notices
  // when rebinding one action disturbs another.
  std::vector<std::string> lines;
  for (const config::KeyValue& kv : config::BindingValues(bindings).Values)
    lines.push_back(kv.Key + "=" + kv.Value);
  return lines;
}

} // namespace

// An action with a single key is written without a trailing comma, as throw and pause show.
TEST(KeyBindings, DefaultsAreTheGamesKeys) {
  EXPECT_EQ(config::BindingValues(config::DefaultBindings()).Section, "controls");
  EXPECT_EQ(Written(config::DefaultBindings()),
            (std::vector<std::string>{"left=A,Left", "right=D,Right", "jump=W,Up", "stay=S,Down",
                                      "throw=Space", "pause=Escape"}));
}

TEST(KeyBindings, ValuesParseToAtMostTwoKnownKeys) {
  struct Case {
    Action Of;
    // nullopt stands for a key missing from config.ini. It gives the defaults, as an empty value
    // does.
    std::optional<std::string_view> Value;
    ActionKeys Keys;
    // True when a name that was looked at is unknown. The whole value is then dropped for the
    // action's defaults: "K,Bogus" gives W and Up, not K alone.
    bool Refused;
  };
  // Empty names are skipped and a repeated name takes no second slot, so ",K,,L" and "K,K,L" both
  // give K and L. A value of nothing but commas and blanks names no key, so it gives the defaults
  // without counting as refused. An unused slot holds an empty string.
  const Case cases[] = {
      {Action::Jump, std::nullopt, {"W", "Up"}, false},
      {Action::Jump, "", {"W", "Up"}, false},
      {Action::Throw, " , ", {"Space", ""}, false},
      {Action::Jump, "K", {"K", ""}, false},
      {Action::Jump, " K , Return ", {"K", "Return"}, false},
      {Action::Jump, "K,L,M", {"K", "L"}, false},
      {Action::Jump, "K,L,Bogus", {"K", "L"}, false}, // a third name is not looked at
      {Action::Jump, ",K,,L", {"K", "L"}, false},
      {Action::Jump, "K,K,L", {"K", "L"}, false},
      {Action::Jump, "Left Shift,Up", {"Left Shift", "Up"}, false},
      {Action::Jump, "K,Bogus", {"W", "Up"}, true},
      {Action::Pause, "bogus", {"Escape", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Value.value_or("(missing)")));
    const config::ParsedKeys parsed = config::ParseKeys(c.Of, c.Value, KnownKey);
    EXPECT_EQ(parsed.Keys, c.Keys);
    EXPECT_EQ(parsed.Refused, c.Refused);
    // what is written reads back the same
    EXPECT_EQ(config::ParseKeys(c.Of, config::FormatKeys(parsed.Keys), KnownKey).Keys, c.Keys);
  }
}

// The jump line under [setup] must not leak into the controls, and the header matches in any case.
// For stay, the valid Up does not rescue the value: Bogus refuses it and S,Down comes back. The
// empty pause value falls back too, but is not reported.
TEST(KeyBindings, ConfigTextGivesEveryActionItsKeys) {
  const std::string text = "[setup]\njump=M\n"
                           "[Controls]\n"
                           "JUMP = K , L\n"
                           "throw=Bogus\n"
                           "pause=\n"
                           "stay=Bogus,Up\n";
  const config::ReadBindingsResult read = config::ReadBindings(text, KnownKey);
  EXPECT_EQ(Written(read.Keys),
            (std::vector<std::string>{"left=A,Left", "right=D,Right", "jump=K,L", "stay=S,Down",
                                      "throw=Space", "pause=Escape"}));
  // Refused actions are listed in action order, not file order: stay comes before throw although
  // the text has them the other way round.
  EXPECT_EQ(read.Refused, (std::vector<Action>{Action::Stay, Action::Throw}));
}

// A key sits in one slot at most. Binding a key that is in use exchanges it with the key being
// replaced: when Left's first slot takes Right from the right action, that slot receives A, giving
// "right=D,A".
TEST(KeyBindings, BindingAKeyTakesItFromItsOldSlot) {
  struct Case {
    const char* Name;
    Action Of;
    // Counts from zero: 0 is the key written before the comma, 1 the one after it.
    std::size_t Slot;
    std::string Key;
    // False means the binding was refused, and the bindings must then equal what they were before
    // the call.
    bool Bound;
    std::vector<std::string> After;
  };
  const std::vector<std::string> defaults = Written(config::DefaultBindings());
  // Giving Escape to throw's empty second slot would hand that emptiness to pause, whose lone key
  // it is, so the call is refused. Space is refused for pause in the same way. Binding "up" finds
  // the existing "Up" and moves S to its slot, yet the name is stored as the caller spelled it.
  const Case cases[] = {
      {"a free key",
       Action::Jump,
       0,
       "K",
       true,
       {"left=A,Left", "right=D,Right", "jump=K,Up", "stay=S,Down", "throw=Space", "pause=Escape"}},
      {"an empty second slot",
       Action::Throw,
       1,
       "K",
       true,
       {"left=A,Left", "right=D,Right", "jump=W,Up", "stay=S,Down", "throw=Space,K",
        "pause=Escape"}},
      {"another action's key is exchanged",
       Action::Left,
       0,
       "Right",
       true,
       {"left=Right,Left", "right=D,A", "jump=W,Up", "stay=S,Down", "throw=Space", "pause=Escape"}},
      {"a lone key is exchanged",
       Action::Jump,
       1,
       "Space",
       true,
       {"left=A,Left", "right=D,Right", "jump=W,Space", "stay=S,Down", "throw=Up", "pause=Escape"}},
      {"the action's own other key swaps places",
       Action::Jump,
       1,
       "W",
       true,
       {"left=A,Left", "right=D,Right", "jump=Up,W", "stay=S,Down", "throw=Space", "pause=Escape"}},
      {"names differing in case are one key",
       Action::Stay,
       0,
       "up",
       true,
       {"left=A,Left", "right=D,Right", "jump=W,S", "stay=up,Down", "throw=Space", "pause=Escape"}},
      {"the key already there", Action::Pause, 0, "Escape", true, defaults},
      {"would leave pause without a key", Action::Throw, 1, "Escape", false, defaults},
      {"would leave throw without a key", Action::Pause, 1, "Space", false, defaults},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh defaults, so the expected lines do not depend on the cases
    // before it.
    Bindings bindings = config::DefaultBindings();
    EXPECT_EQ(config::BindKey(bindings, c.Of, c.Slot, c.Key), c.Bound) << c.Name;
    EXPECT_EQ(Written(bindings), c.After) << c.Name;
  }
}
