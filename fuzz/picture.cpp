// One picture reader through the engine's decoder entry point; FUZZ_SIGNATURE picks which (see
// CMakeLists.txt). A decoded picture must be as large as it says it is.
#include "engine/src/decode.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes =
      fuzz::WithSignature(std::string_view(FUZZ_SIGNATURE, sizeof FUZZ_SIGNATURE - 1), data, size);
  tv::detail::Image image;
  std::string err;
  if (tv::detail::DecodeImage(bytes.data(), bytes.size(), image, err)) {
    fuzz::Require(image.Width > 0 && image.Height > 0);
    fuzz::Require(image.Width <= tv::detail::kMaxImageSide &&
                  image.Height <= tv::detail::kMaxImageSide);
    fuzz::Require(image.Rgba.size() == size_t(image.Width) * size_t(image.Height) * 4);
    tv::detail::ApplyColourKey(image, 0xFF000000);
    tv::detail::HalveImage(image);
  } else {
    fuzz::Require(!err.empty());
  }
  return 0;
}
