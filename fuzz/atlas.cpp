// Atlas XML: parts and glyphs, each rectangle inside the texture it names.
#include "engine/src/decode.h"
#include "fuzz_input.h"

// Parses the raw bytes as an atlas; rejected input ends the run normally, while an accepted atlas
// with a rectangle out of bounds aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::detail::AtlasData atlas;
  std::string err;
  if (!tv::detail::ParseAtlasXml(reinterpret_cast<const char*>(data), size, atlas, err)) return 0;
  auto inside = [&](int x, int y, int w, int h) {
    // Widened before adding: x = 2147483647 with w = 1 would overflow int. Touching the far edge
    // is allowed.
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && int64_t(x) + w <= atlas.TextureWidth &&
           int64_t(y) + h <= atlas.TextureHeight;
  };
  for (const tv::detail::AtlasPart& p : atlas.Parts)
    fuzz::Require(inside(p.X, p.Y, p.W, p.H));
  for (const tv::detail::AtlasGlyph& g : atlas.Glyphs)
    fuzz::Require(inside(g.X, g.Y, g.W, g.H));
  return 0;
}
