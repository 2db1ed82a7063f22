// Stands in for the OpenGL backend until it is part of the build: there is no window to draw in,
// so TVEngine logs that and runs on the headless backend. Delete this file with the GL backend's
// arrival (its CreateGlBackend replaces this one).
#include "backend.h"

namespace tv::detail {

std::unique_ptr<Backend> CreateGlBackend() {
  return nullptr;
}

} // namespace tv::detail
