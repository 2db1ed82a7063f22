// Program entry: reads the command line, starts the main window, runs one RunTick tick per
// frame until the window closes (or --frames is reached) and shuts down in order. The frames are
// run by the platform (tv::RunFrames): the same ticks on the desktop and in the browser.
#include "app/command_line.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/state_log.h"

#include <tv/frames.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// An error escaping a tick is reported and the game goes on with the next tick.
void ReportTickError(const char* what) {
  WriteLog(std::string("error: ") + what);
  std::fprintf(stderr, "brumblewick: error: %s\n", what);
}

// The game of this run. It outlives main, which the browser leaves before the first frame.
struct Run {
  GameApp Form;
  // The state log has a line per step of the game: a story sequence or a level's loading is one
  // step, however many frames it shows. A step cut short by quitting still gets its line.
  bool StepEnded = true;
};

// One tick; false once the game should end.
bool Tick(Run& run) {
  if (GameShouldQuit()) return false;
  run.StepEnded = true;
  try {
    run.StepEnded = run.Form.RunTick();
  } catch (const std::exception& e) {
    ReportTickError(e.what());
  }
  if (run.StepEnded) WriteStateLogTick();
  return true;
}

int Finish(Run& run) {
  if (!run.StepEnded) WriteStateLogTick();
  run.Form.ShutDown();
  CloseStateLog();
  return 0;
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

  const auto run = std::make_shared<Run>();
  try {
    run->Form.StartUp();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brumblewick: %s\n", e.what());
    WriteLog(std::string("start-up failed: ") + e.what());
    run->Form.ShutDown();
    return 1;
  }
  if (AppOptions.StartLevel >= 0) run->Form.StartAtLevel(AppOptions.StartLevel);
  return tv::RunFrames([run] { return Tick(*run); }, [run] { return Finish(*run); });
}
