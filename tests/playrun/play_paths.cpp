// One test program's paths for its runs, set by its build (bw_add_play_tests in play_tests.cmake).
#include "play_run.h"

namespace playrun {

const PlayPaths kPaths = {PLAY_GAME, PLAY_GAME_DATA, PLAY_LEVELS, PLAY_WORK};

} // namespace playrun
