// The program's frame loop, which the platform owns: on the desktop it runs here, in the browser
// every frame is a call from the page's animation frame, returning to the browser in between.
#pragma once

#include <functional>

namespace tv {

// Calls step once per frame until it returns false, then finish, whose result is the program's
// exit code. On the desktop RunFrames returns that code. In the browser it returns to the page at
// once (main's own frame is gone: what step and finish use must live in them or outside main),
// and the code goes to the page when finish has run.
int RunFrames(std::function<bool()> step, std::function<int()> finish);

} // namespace tv
