// The DDS reader on hand-built pictures: every pixel layout by its masks, the three block
// codecs with both DXT1 and both DXT5 modes, mip maps, the DX10 header and damaged files.
#include "decode_test_util.h"

using namespace decodetest;
using tv::detail::DecodeImage;
using tv::detail::Image;

namespace {

// 5-6-5 colours with red in the top five bits, green in the middle six and blue in the low five.
// Their order as numbers matters as well: red is greater than blue, and the order of a DXT1
// block's end points selects its mode.
constexpr uint16_t kRed565 = 0xF800, kBlue565 = 0x001F, kGreen565 = 0x07E0;

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. After a
// failed decode the caller still gets an image, which is why the tests assert its width before
// they read pixels.
Image Decode(const std::vector<uint8_t>& file) {
  Image img;
  std::string err;
  EXPECT_TRUE(DecodeImage(file.data(), file.size(), img, err)) << err;
  return img;
}

// Pixel i of a block takes index i mod 4 (colour) or i mod 8 (DXT5 alpha).
constexpr uint32_t kCyclingColourIndices = 0xE4E4E4E4;
// Packs 16 indices of 3 bits into 48 bits, pixel 0 lowest, and stores them as six bytes, least
// significant first. The first byte holds index 0, index 1 shifted by 3 and the low bits of index
// 2 shifted by 6: 8 + 128 = 0x88.
std::vector<uint8_t> CyclingAlphaIndices() {
  uint64_t bits = 0;
  for (int i = 0; i < 16; ++i)
    bits |= uint64_t(i % 8) << (3 * i);
  std::vector<uint8_t> v;
  for (int k = 0; k < 6; ++k)
    v.push_back(uint8_t(bits >> (8 * k)));
  return v;
}

// Lays byte runs end to end in the order given, which is how blocks, mip levels and the DX10
// extension follow one another in a file.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> v;
  for (const auto& p : parts)
    v.insert(v.end(), p.begin(), p.end());
  return v;
}

struct MaskedCase {
  const char* Name;
  // Bits is the size of one pixel, and R, G, B and A are masks over the pixel read as one number.
  uint32_t Flags, Bits, R, G, B, A;
  // Least significant byte first: 30 20 10 80 is the number 0x80102030, from which the mask
  // 0xFF0000 takes red 0x10.
  std::vector<uint8_t> Pixel; // one pixel as stored
  Rgba Expected;
};

TEST(Dds, UncompressedPixelLayoutsFollowTheirMasks) {
  // Narrow channels are stretched to the full 0 to 255 range. For A4R4G4B4 the bytes 05 8F form
  // 0x8F05: alpha 8 becomes 136, red 15 becomes 255, green stays 0 and blue 5 becomes 85, each
  // value times 17. Without an alpha channel in use, the pixel comes out opaque.
  const MaskedCase cases[] = {
      {"A8R8G8B8",
       kPfRgb | kPfAlphaPixels,
       32,
       0xFF0000,
       0xFF00,
       0xFF,
       0xFF000000,
       {0x30, 0x20, 0x10, 0x80},
       {0x10, 0x20, 0x30, 0x80}},
      {"A8B8G8R8",
       kPfRgb | kPfAlphaPixels,
       32,
       0xFF,
       0xFF00,
       0xFF0000,
       0xFF000000,
       {0x10, 0x20, 0x30, 0x80},
       {0x10, 0x20, 0x30, 0x80}},
      {"X8R8G8B8: alpha mask without the alpha flag is ignored",
       kPfRgb,
       32,
       0xFF0000,
       0xFF00,
       0xFF,
       0xFF000000,
       {0x30, 0x20, 0x10, 0x00},
       {0x10, 0x20, 0x30, 255}},
      {"R8G8B8",
       kPfRgb,
       24,
       0xFF0000,
       0xFF00,
       0xFF,
       0,
       {0x30, 0x20, 0x10},
       {0x10, 0x20, 0x30, 255}},
      {"B8G8R8",
       kPfRgb,
       24,
       0xFF,
       0xFF00,
       0xFF0000,
       0,
       {0x10, 0x20, 0x30},
       {0x10, 0x20, 0x30, 255}},
      {"24-bit without masks reads B, G, R",
       kPfRgb,
       24,
       0,
       0,
       0,
       0,
       {0x30, 0x20, 0x10},
       {0x10, 0x20, 0x30, 255}},
      // r 16/31, g 32/63, b 1/31 widened with rounding.
      {"R5G6B5", kPfRgb, 16, 0xF800, 0x07E0, 0x001F, 0, {0x01, 0x84}, {132, 130, 8, 255}},
      {"A1R5G5B5 opaque",
       kPfRgb | kPfAlphaPixels,
       16,
       0x7C00,
       0x03E0,
       0x001F,
       0x8000,
       {0x00, 0xFC},
       {255, 0, 0, 255}},
      {"A1R5G5B5 clear",
       kPfRgb | kPfAlphaPixels,
       16,
       0x7C00,
       0x03E0,
       0x001F,
       0x8000,
       {0x1F, 0x00},
       {0, 0, 255, 0}},
      {"A4R4G4B4",
       kPfRgb | kPfAlphaPixels,
       16,
       0x0F00,
       0x00F0,
       0x000F,
       0xF000,
       {0x05, 0x8F},
       {255, 0, 85, 136}},
      {"A8 is white with that alpha", kPfAlpha, 8, 0, 0, 0, 0xFF, {0x40}, {255, 255, 255, 0x40}},
      {"L8", kPfLuminance, 8, 0xFF, 0, 0, 0, {0x7F}, {0x7F, 0x7F, 0x7F, 255}},
      {"A8L8",
       kPfLuminance | kPfAlphaPixels,
       16,
       0xFF,
       0,
       0,
       0xFF00,
       {0x7F, 0x20},
       {0x7F, 0x7F, 0x7F, 0x20}},
  };
  for (const MaskedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A 1 x 1 picture, so the payload is exactly one pixel and the result depends on the masks and
    // flags alone.
    const DdsHeader h{1, 1, c.Flags, 0, c.Bits, c.R, c.G, c.B, c.A};
    const Image img = Decode(MakeDds(h, c.Pixel));
    ASSERT_EQ(img.Width, 1);
    EXPECT_EQ(PixelAt(img, 0, 0), c.Expected);
  }
}

TEST(Dds, UncompressedRowsRunTopDownWithoutPadding) {
  // 3 x 2 R8G8B8: rows of 9 bytes, no padding to 4.
  const std::vector<uint8_t> payload = {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6};
  const Image img = Decode(MakeDds({3, 2, kPfRgb, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0}, payload));
  ASSERT_EQ(img.Width, 3);
  ASSERT_EQ(img.Height, 2);
  // Column i % 3 and row i / 3 walk the picture from the top left, so a flipped or shifted row
  // shows up as a wrong red value.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(PixelAt(img, i % 3, i / 3)[0], i + 1);
}

TEST(Dds, Dxt1FourColourAndOneBitAlphaBlocks) {
  // Left block c0 > c1: red, blue and two thirds between. Right block c0 <= c1: blue, red,
  // half way, and transparent black.
  const auto payload = Join({ColourBlock(kRed565, kBlue565, kCyclingColourIndices),
                             ColourBlock(kBlue565, kRed565, kCyclingColourIndices)});
  const Image img = Decode(MakeDds({8, 4, kPfFourCC, FourCC("DXT1")}, payload));
  ASSERT_EQ(img.Width, 8);
  // The index byte 0xE4 is 11 10 01 00 in binary, and the lowest pair belongs to the leftmost
  // pixel. Every row therefore uses indices 0, 1, 2, 3, and column x shows palette entry x. Entry
  // 2 is two thirds red and one third blue: 170 and 85.
  const Rgba left[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
  // With c0 not above c1 the palette has three colours. The half-way entry rounds 127.5 up to 128,
  // and index 3 clears the colour as well as the alpha.
  const Rgba right[4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {128, 0, 128, 255}, {0, 0, 0, 0}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(PixelAt(img, x, y), left[x]) << x << "," << y;
      EXPECT_EQ(PixelAt(img, 4 + x, y), right[x]) << x << "," << y;
    }
  }
}

TEST(Dds, Dxt3ExplicitAlphaAlwaysUsesFourColours) {
  // Alpha nibbles 0..15 in pixel order. The end points are in the order that means one-bit
  // alpha in DXT1, which DXT3 ignores: index 3 is two thirds of the way from c0 (blue) to c1
  // (red) and opaque.
  const std::vector<uint8_t> alpha = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  // The eight alpha bytes come before the colour block. Index bits of all ones select entry 3 for
  // every pixel, so colour is constant and just the alpha varies.
  const auto payload = Join({alpha, ColourBlock(kBlue565, kRed565, 0xFFFFFFFF)});
  const Image img = Decode(MakeDds({4, 4, kPfFourCC, FourCC("DXT3")}, payload));
  ASSERT_EQ(img.Width, 4);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(PixelAt(img, i % 4, i / 4), (Rgba{170, 0, 85, i * 17}));
}

TEST(Dds, Dxt5EightAndSixValueAlphaBlocks) {
  const auto indices = CyclingAlphaIndices();
  // The two alpha end points of each block. Their order selects the mode: 255 above 0 gives eight
  // interpolated values, the reverse gives six and two fixed ones.
  const std::vector<uint8_t> eight = {255, 0}, six = {0, 255};
  // Equal end points with index 0 make a solid green block, which leaves alpha as the one thing
  // that changes.
  const auto colour = ColourBlock(kGreen565, kGreen565, 0);
  // Each 16-byte block is two end points, six bytes of indices and eight bytes of colour, in that
  // order.
  const auto payload = Join({eight, indices, colour, six, indices, colour});
  const Image img = Decode(MakeDds({8, 4, kPfFourCC, FourCC("DXT5")}, payload));
  ASSERT_EQ(img.Width, 8);
  // a0 > a1: six values between, rounded; a0 <= a1: four between, then 0 and 255.
  const int eightValues[8] = {255, 0, 219, 182, 146, 109, 73, 36};
  // In this mode the steps are fifths, so index 2 is 255 / 5 = 51. In the eight-value mode they
  // are sevenths: index 2 is 6 x 255 / 7 = 218.6, rounded to 219. Indices 6 and 7 here are fixed
  // at 0 and 255 and do not come from the end points.
  const int sixValues[8] = {0, 255, 51, 102, 153, 204, 0, 255};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(PixelAt(img, i % 4, i / 4), (Rgba{0, 255, 0, eightValues[i % 8]})) << i;
    EXPECT_EQ(PixelAt(img, 4 + i % 4, i / 4)[3], sixValues[i % 8]) << i;
  }
}

TEST(Dds, BlocksHangingOverTheEdgeAreClipped) {
  // 5 x 3 needs 2 x 1 blocks; column 4 comes from the second block.
  const auto payload = Join({ColourBlock(kRed565, kRed565, 0), ColourBlock(kBlue565, 0, 0)});
  const Image img = Decode(MakeDds({5, 3, kPfFourCC, FourCC("DXT1")}, payload));
  ASSERT_EQ(img.Width, 5);
  ASSERT_EQ(img.Height, 3);
  // Columns 3 and 4 lie on either side of the block border. The second block's other three columns
  // and the fourth row of both blocks fall outside the picture and must not be written.
  EXPECT_EQ(PixelAt(img, 3, 2), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(img, 4, 2), (Rgba{0, 0, 255, 255}));
}

TEST(Dds, MipMappedPictureGivesItsFirstLevel) {
  // 4 x 4 red, then 2 x 2 blue and 1 x 1 green levels.
  const auto payload = Join({ColourBlock(kRed565, kRed565, 0), ColourBlock(kBlue565, 0, 0),
                             ColourBlock(kGreen565, 0, 0)});
  DdsHeader h{4, 4, kPfFourCC, FourCC("DXT1")};
  // Each of the three levels takes one whole 8-byte block, even 2 x 2 and 1 x 1. The bytes after
  // the first level are accepted and must not change the picture.
  h.MipCount = 3;
  const Image img = Decode(MakeDds(h, payload));
  ASSERT_EQ(img.Width, 4);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(PixelAt(img, i % 4, i / 4), (Rgba{255, 0, 0, 255}));
}

TEST(Dds, Dx10HeaderFormats) {
  // Builds the 20-byte extension that stands between the normal header and the pixels: the format
  // at offset 0, the kind of texture at 4 and the array size, here 1, at 12. Fields left out stay
  // zero.
  const auto dx10 = [](uint32_t dxgi) {
    std::vector<uint8_t> ext(20, 0);
    PutLe32(ext, 0, dxgi);
    PutLe32(ext, 4, 3); // 2D texture
    PutLe32(ext, 12, 1);
    return ext;
  };
  // DXGI format numbers. BC1 is the DXGI name for DXT1's blocks, so the same colour block serves
  // here. The BGRA pixel is stored blue first, which is why 0x30 ends up as the blue value.
  constexpr uint32_t kBgra8 = 87, kBc1 = 71;
  Image img = Decode(
      MakeDds({1, 1, kPfFourCC, FourCC("DX10")}, Join({dx10(kBgra8), {0x30, 0x20, 0x10, 0x80}})));
  ASSERT_EQ(img.Width, 1);
  EXPECT_EQ(PixelAt(img, 0, 0), (Rgba{0x10, 0x20, 0x30, 0x80}));
  img = Decode(
      MakeDds({4, 4, kPfFourCC, FourCC("DX10")}, Join({dx10(kBc1), ColourBlock(kRed565, 0, 0)})));
  ASSERT_EQ(img.Width, 4);
  EXPECT_EQ(PixelAt(img, 3, 3), (Rgba{255, 0, 0, 255}));
}

// Returns the first n bytes. n must not exceed the size of v, since the end iterator is computed
// without a check.
std::vector<uint8_t> Cut(const std::vector<uint8_t>& v, size_t n) {
  return {v.begin(), v.begin() + std::ptrdiff_t(n)};
}

struct BadCase {
  const char* Name;
  std::vector<uint8_t> File;
};

TEST(Dds, DamagedFilesAreRefused) {
  const DdsHeader argb{4, 4, kPfRgb | kPfAlphaPixels, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  const DdsHeader dxt1{4, 4, kPfFourCC, FourCC("DXT1")};
  // Takes the header by value and returns the changed copy, so the two base headers stay valid for
  // the next case.
  const auto with = [](DdsHeader h, auto change) {
    change(h);
    return h;
  };
  auto badHeaderSize = MakeDds(dxt1, std::vector<uint8_t>(8));
  // Offset 4, right after the four magic bytes, holds the header's own size, which is 124 in a
  // valid file. The 8-byte payload fits a 4 x 4 DXT1 picture, so the size field is what is wrong.
  PutLe32(badHeaderSize, 4, 100);
  // Several cases guard the size arithmetic. Height 0xFFFFFFF0 would be -16 as a signed int and
  // slip under a signed limit check. 16384 x 16384 at 4 bytes a pixel means 1 GiB, so the claim
  // must be held against the 64 bytes present. A 64 x 64 DXT5 picture needs 256 blocks, not one.
  // The mask 0xF0F000 has a gap at bits 16 to 19.
  const BadCase cases[] = {
      {"header cut short", Cut(MakeDds(dxt1, {}), 100)},
      {"header size field wrong", badHeaderSize},
      {"zero width", MakeDds(with(dxt1, [](DdsHeader& h) { h.Width = 0; }), {})},
      {"zero height", MakeDds(with(argb, [](DdsHeader& h) { h.Height = 0; }), {})},
      {"width past the limit",
       MakeDds(with(argb, [](DdsHeader& h) { h.Width = 20000; }), std::vector<uint8_t>(64))},
      {"height near 2^32",
       MakeDds(with(argb, [](DdsHeader& h) { h.Height = 0xFFFFFFF0; }), std::vector<uint8_t>(64))},
      {"16384 x 16384 claimed, 64 bytes given",
       MakeDds(with(argb, [](DdsHeader& h) { h.Width = h.Height = 16384; }),
               std::vector<uint8_t>(64))},
      {"32-bit data one byte short", MakeDds(argb, std::vector<uint8_t>(63))},
      {"DXT1 block one byte short", MakeDds(dxt1, std::vector<uint8_t>(7))},
      {"64 x 64 DXT5 claimed, one block given",
       MakeDds({64, 64, kPfFourCC, FourCC("DXT5")}, std::vector<uint8_t>(16))},
      {"unknown compression", MakeDds({4, 4, kPfFourCC, FourCC("ATI2")}, std::vector<uint8_t>(16))},
      {"premultiplied DXT2", MakeDds({4, 4, kPfFourCC, FourCC("DXT2")}, std::vector<uint8_t>(16))},
      {"12-bit pixels",
       MakeDds(with(argb, [](DdsHeader& h) { h.Bits = 12; }), std::vector<uint8_t>(64))},
      {"mask with a hole",
       MakeDds(with(argb, [](DdsHeader& h) { h.R = 0xF0F000; }), std::vector<uint8_t>(64))},
      {"mask wider than the pixel",
       MakeDds({4, 4, kPfRgb, 0, 16, 0xFF0000, 0xFF00, 0xFF, 0}, std::vector<uint8_t>(32))},
      {"no colour and no alpha", MakeDds({4, 4, 0, 0, 32, 0, 0, 0, 0}, std::vector<uint8_t>(64))},
      {"alpha-only without a mask", MakeDds({4, 4, kPfAlpha, 0, 8}, std::vector<uint8_t>(16))},
      {"luminance without a luminance mask",
       MakeDds({4, 4, kPfLuminance, 0, 16, 0, 0xFF00, 0, 0}, std::vector<uint8_t>(32))},
      {"DX10 extension cut short",
       MakeDds({4, 4, kPfFourCC, FourCC("DX10")}, std::vector<uint8_t>(10))},
      {"DX10 float format", MakeDds({4, 4, kPfFourCC, FourCC("DX10")},
                                    Join({{2, 0, 0, 0}, std::vector<uint8_t>(16 + 256)}))},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // An exact-size copy, so a read past the end is a heap overflow the sanitizer catches.
    const std::vector<uint8_t> file(c.File.begin(), c.File.end());
    Image img;
    // A marker that a failed decode has to reset to 0, along with an empty pixel buffer, so no
    // caller takes a refused file for a picture.
    img.Width = 7;
    std::string err;
    EXPECT_FALSE(DecodeImage(file.data(), file.size(), img, err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(img.Width, 0);
    EXPECT_TRUE(img.Rgba.empty());
  }
}

TEST(Dds, EveryCutBeforeTheFirstLevelEndsIsRefused) {
  // 8 x 8 DXT5 with three levels: 4 blocks of 16 bytes, then 16 and 16 for the small levels.
  DdsHeader h{8, 8, kPfFourCC, FourCC("DXT5")};
  // Announces three levels although cuts below drop some of them. Losing part of the smaller
  // levels is no reason to refuse the file.
  h.MipCount = 3;
  const auto full = MakeDds(h, std::vector<uint8_t>(4 * 16 + 16 + 16, 0x5A));
  // 128 is the four magic bytes plus the 124-byte header, so the first level ends at byte 192 of
  // 224.
  const size_t firstLevelEnd = 128 + 4 * 16;
  // Tries every length from 0 to the full file: up to 191 bytes must fail, from 192 on must
  // succeed. At 0 the vector is empty and its data pointer may be null, which the decoder has to
  // survive.
  for (size_t n = 0; n <= full.size(); ++n) {
    const std::vector<uint8_t> cut = Cut(full, n);
    Image img;
    std::string err;
    EXPECT_EQ(DecodeImage(cut.data(), cut.size(), img, err), n >= firstLevelEnd) << n;
  }
}

} // namespace
