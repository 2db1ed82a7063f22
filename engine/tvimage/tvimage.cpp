// tvimage IN OUT.png [key]: decodes a picture the way the engine loads it (reader, then colour
// key) and writes the result as a PNG, for tests and for looking at game data.
// key: "alpha" (the default: keep the picture's alpha), "none" (opaque), "black" (black pixels
// transparent), or a number (decimal such as -327764, or 0x hex) as the game passes it.
#include "decode.h"

#include <tv/tv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct NamedKey {
  const char* Name;
  tv::Color Key;
};
constexpr NamedKey kNamedKeys[] = {
    {"alpha", tv::kKeyAlpha},
    {"none", tv::kKeyNone},
    {"black", tv::kKeyBlack},
};

bool ParseKey(const char* text, tv::Color& key) {
  for (const NamedKey& k : kNamedKeys) {
    if (std::strcmp(text, k.Name) == 0) {
      key = k.Key;
      return true;
    }
  }
  // The game stores keys as signed 32-bit numbers (-327764); hex is easier to read.
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 0);
  if (errno != 0 || end == text || *end != '\0' || v < INT32_MIN || v > UINT32_MAX) return false;
  key = tv::Color(uint32_t(v));
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: tvimage IN OUT.png [alpha|none|black|KEY]\n");
    return 2;
  }
  tv::Color key = tv::kKeyAlpha;
  if (argc == 4 && !ParseKey(argv[3], key)) {
    std::fprintf(stderr, "tvimage: bad colour key \"%s\"\n", argv[3]);
    return 2;
  }
  tv::detail::Image img;
  std::string err;
  if (!tv::detail::DecodeImageFile(argv[1], img, err)) {
    std::fprintf(stderr, "tvimage: %s: %s\n", argv[1], err.c_str());
    return 1;
  }
  tv::detail::ApplyColourKey(img, key);
  if (!tv::detail::WritePng(argv[2], img)) {
    std::fprintf(stderr, "tvimage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
