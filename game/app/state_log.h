// The state log (--state-log FILE): one JSON object per tick, for replays and tests.
#pragma once

#include <string>

namespace game {

bool OpenStateLog(const std::string& path); // false + a message on stderr when it can't
void WriteStateLogTick();                   // no-op when no log is open
void CloseStateLog();

} // namespace game
