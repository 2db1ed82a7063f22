// The input-script parser, then the events delivered to an input state as a scripted run does.
#include "engine/src/input_state.h"
#include "fuzz_input.h"

// Parses the raw bytes as a script, with a callback that drops the parser's messages, and requires
// the events to come out in frame order. A fresh input state then takes the script, delivers it up
// to the last event's frame and has its keys and pad presses taken out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<tv::detail::ScriptEvent> events =
      tv::detail::ParseInputScript(text, [](int, const std::string&) {});
  for (size_t i = 1; i < events.size(); ++i)
    fuzz::Require(events[i - 1].Frame <= events[i].Frame);
  // Read before the move below, which leaves events unspecified; an empty script uses frame 0.
  const int64_t last = events.empty() ? 0 : events.back().Frame;
  tv::detail::InputState input;
  input.SetScript(std::move(events));
  input.DeliverScript(last);
  tv::TVKeyEvent keys[tv::detail::InputState::kKeyBufferCapacity];
  fuzz::Require(input.TakeKeyEvents(keys, int(std::size(keys))) <= int(std::size(keys)));
  tv::PadButton presses[tv::detail::InputState::kKeyBufferCapacity];
  (void)input.TakePadPresses(presses, int(std::size(presses)));
  return 0;
}
