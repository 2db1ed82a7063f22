// land.mgl, the landscape's height field: decoding, then heights asked for everywhere around it.
#include "engine/src/decode.h"
#include "fuzz_input.h"

#include <cmath>

namespace {
// Probe points around and beyond the grid, as the hero and the camera can stand anywhere.
constexpr float kProbes[] = {-1e30f, -1000.0f, -0.5f, 0.0f, 0.25f, 1.0f, 7.5f, 1e6f, 1e30f};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::detail::HeightField field;
  std::string err;
  if (!tv::detail::DecodeHeightField(data, size, field, err)) return 0;
  fuzz::Require(field.Heights.size() == size_t(field.Cols) * size_t(field.Rows));
  for (float x : kProbes)
    for (float z : kProbes)
      (void)tv::detail::HeightAt(field, field.OriginX + x, field.OriginZ + z);
  (void)tv::detail::HeightAt(field, NAN, NAN);
  return 0;
}
