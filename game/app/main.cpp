// Program entry: reads the command line, starts the main window, runs one RunTick tick per
// frame until the window closes (or --frames is reached) and shuts down in order.
#include "app/command_line.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/state_log.h"
#include "app/systems.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace game;

namespace {

// An error escaping a tick is reported and the game goes on with the next tick.
void ReportTickError(const char* what) {
  WriteLog(std::string("error: ") + what);
  std::fprintf(stderr, "brumblewick: error: %s\n", what);
}

} // namespace

int main(int argc, char** argv) {
  std::string err;
  if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), AppOptions, err)) {
    const bool help = err == "help";
    if (!help) std::fprintf(stderr, "brumblewick: %s\n", err.c_str());
    std::fputs(UsageText(), help ? stdout : stderr);
    return help ? 0 : 2;
  }
  if (!AppOptions.StateLogFile.empty() && !OpenStateLog(AppOptions.StateLogFile)) return 1;

  GameApp form;
  Systems.App = &form;
  try {
    form.StartUp();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brumblewick: %s\n", e.what());
    WriteLog(std::string("start-up failed: ") + e.what());
    form.ShutDown();
    return 1;
  }
  if (AppOptions.StartLevel >= 0) form.StartAtLevel(AppOptions.StartLevel);

  // The state log has a line per step of the game: a story sequence or a level's loading is one
  // step, however many frames it shows. A step cut short by quitting still gets its line.
  bool stepEnded = true;
  while (!GameShouldQuit()) {
    stepEnded = true;
    try {
      stepEnded = form.RunTick();
    } catch (const std::exception& e) {
      ReportTickError(e.what());
    }
    if (stepEnded) WriteStateLogTick();
  }
  if (!stepEnded) WriteStateLogTick();
  form.ShutDown();
  CloseStateLog();
  Systems.App = nullptr;
  return 0;
}
