// The one home of stb_image and stb_image_write. Only BMP, JPEG and PNG are compiled in, so a
// damaged file is never mistaken for one of stb's other formats.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384 // matches kMaxImageSide
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include "decode.h"

static_assert(STBI_MAX_DIMENSIONS == tv::detail::kMaxImageSide);

// stb is not ours: its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop
