// The frame loop. The browser never lets a page's code run on: each frame must return to it, so
// there the loop is emscripten's main loop on the display's animation frames, and the page hears
// of its start (Module.onFramesStart), every frame (Module.onFrame) and the end (Module.onGameEnd,
// with the exit code).
#include <tv/frames.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <utility>

namespace tv {

#if defined(__EMSCRIPTEN__)

namespace {

std::function<bool()> Step;
std::function<int()> Finish;

void OneFrame() {
  if (Step()) {
    EM_ASM({
      if (Module.onFrame) Module.onFrame();
    });
    return;
  }
  emscripten_cancel_main_loop();
  const int code = std::exchange(Finish, {})();
  Step = {};
  EM_ASM(
      {
        if (Module.onGameEnd) Module.onGameEnd($0);
      },
      code);
}

} // namespace

int RunFrames(std::function<bool()> step, std::function<int()> finish) {
  Step = std::move(step);
  Finish = std::move(finish);
  // 0 frames a second: the browser's animation frames pace the loop. Simulating an endless loop
  // unwinds main here, so nothing after this call runs.
  constexpr int kBrowserPaced = 0;
  EM_ASM({
    if (Module.onFramesStart) Module.onFramesStart();
  });
  emscripten_set_main_loop(OneFrame, kBrowserPaced, true);
  return 0;
}

#else

int RunFrames(std::function<bool()> step, std::function<int()> finish) {
  while (step()) {
  }
  return finish();
}

#endif

} // namespace tv
