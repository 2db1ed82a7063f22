// The sound library in the browser: emscripten's OpenAL, on Web Audio, linked into the program.
// Its functions become the binding's entry points, so the engine's sound code is the desktop's.
#include <AL/al.h> // with its prototypes, before openal.h asks for types only
#include <AL/alc.h>

#include "audio/openal.h"

namespace tv::detail {

void BindLinkedAudioLibrary() {
#define OPENAL_LINK(name, type) name = &::name;
#define OPENAL_NOT_LINKED(name, type)
  OPENAL_ENTRY_POINTS(OPENAL_LINK, OPENAL_NOT_LINKED)
#undef OPENAL_NOT_LINKED
#undef OPENAL_LINK
}

} // namespace tv::detail
