// Block compression for the GPU: the mip chain's sizes and means, and pictures packed into DXT1
// or DXT5 coming back, through the DDS reader, close to what went in, with clear texels clear.
#include "texture_compress.h"

#include "decode_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace decodetest;
using tv::detail::CompressedPicture;
using tv::detail::CompressPicture;
using tv::detail::HalfLevel;
using tv::detail::Image;

// A sprite as the game's art is drawn: a shaded disc with a dark outline on transparent black;
// or, opaque, the shaded fill all over.
Image Sprite(int width, int height, bool clearOutside) {
  Image img;
  img.Width = width;
  img.Height = height;
  img.Rgba.resize(size_t(width) * height * 4);
  const float cx = (width - 1) / 2.0f, cy = (height - 1) / 2.0f,
              r = 0.45f * std::min(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &img.Rgba[(size_t(y) * width + x) * 4];
      const float d = std::hypot(x - cx, y - cy);
      const int shade = int(40 * (x + y) / float(width + height)); // light from the top left
      const bool fill = d < r - 2 || !clearOutside, outline = !fill && d < r;
      if (fill) {
        p[0] = uint8_t(220 - shade), p[1] = uint8_t(140 - shade), p[2] = uint8_t(60 - shade / 2);
      } else if (outline) {
        p[0] = 40, p[1] = 25, p[2] = 20;
      }
      p[3] = fill || outline ? 255 : 0;
    }
  }
  return img;
}

Image Decoded(const CompressedPicture& pic, int level) {
  const auto& l = pic.Levels.at(level);
  const DdsHeader header{uint32_t(l.Width), uint32_t(l.Height), kPfFourCC,
                         pic.HasAlpha ? FourCC("DXT5") : FourCC("DXT1")};
  const std::vector<uint8_t> file = MakeDds(header, l.Blocks);
  Image img;
  std::string err;
  EXPECT_TRUE(tv::detail::DecodeDds(file.data(), file.size(), img, err)) << err;
  return img;
}

TEST(TextureCompress, HalfLevelsAverageTwoByTwoDownToOneTexel) {
  Image img;
  img.Width = 3; // the odd last column has no partner and is left out
  img.Height = 2;
  img.Rgba = {10, 0, 0, 255, 21, 0, 0, 255, 200, 0, 0, 255, //
              30, 4, 0, 0,   40, 4, 0, 0,   200, 0, 0, 255};
  const Image half = HalfLevel(img);
  ASSERT_EQ(half.Width, 1);
  ASSERT_EQ(half.Height, 1);
  EXPECT_EQ(PixelAt(half, 0, 0), (Rgba{25, 2, 0, 128})); // (101 + 2) / 4, (8 + 2) / 4, 510 / 4

  const CompressedPicture pic = CompressPicture(Sprite(64, 64, true));
  ASSERT_EQ(pic.Levels.size(), 7u); // 64, 32, ..., 1
  for (size_t l = 0; l < pic.Levels.size(); ++l) {
    EXPECT_EQ(pic.Levels[l].Width, 64 >> l);
    EXPECT_EQ(pic.Levels[l].Blocks.size(),
              tv::detail::CompressedLevelBytes(64 >> l, 64 >> l, true));
  }
  EXPECT_EQ(tv::detail::CompressedLevelBytes(6, 3, false), 2u * 8u); // two blocks, partly padding
}

TEST(TextureCompress, PicturesComeBackCloseAndClearTexelsStayClear) {
  struct Case {
    const char* Name;
    Image Picture;
    bool Alpha;
  };
  const Case cases[] = {{"sprite", Sprite(64, 64, true), true},
                        {"opaque", Sprite(64, 64, false), false},
                        {"odd size", Sprite(30, 7, true), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const CompressedPicture pic = CompressPicture(c.Picture);
    EXPECT_EQ(pic.HasAlpha, c.Alpha);
    Image level = c.Picture;
    for (int l = 0; l < 3; ++l, level = HalfLevel(level)) {
      const Image back = Decoded(pic, l);
      ASSERT_EQ(back.Width, level.Width);
      ASSERT_EQ(back.Height, level.Height);
      long total = 0, counted = 0;
      int worst = 0;
      for (int y = 0; y < level.Height; ++y) {
        for (int x = 0; x < level.Width; ++x) {
          const Rgba in = PixelAt(level, x, y), out = PixelAt(back, x, y);
          if (in[3] == 0 || in[3] == 255) {
            ASSERT_EQ(out[3], in[3]) << x << "," << y;
          }
          if (in[3] == 0) continue; // a clear texel's colour is never seen
          ++counted;
          for (int k = 0; k < 3; ++k) {
            total += std::abs(in[k] - out[k]);
            worst = std::max(worst, std::abs(in[k] - out[k]));
          }
        }
      }
      // 5-6-5 end points and four colours a block: flat fills come back within a few levels,
      // blocks where the outline meets the fill within a few tens. Blocks out of place or
      // channels swapped would be off by a hundred and more.
      EXPECT_LT(double(total) / double(3 * counted), 10.0) << "level " << l;
      EXPECT_LT(worst, 40) << "level " << l;
    }
  }
}

} // namespace
