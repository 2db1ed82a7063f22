// Picture decoding against an independent encoder and decoder (ImageMagick, when installed),
// the committed BMP/JPEG/PNG fixtures, damaged files of each kind, the colour keys, the
// half-size filter, PNG writing and the tvimage tool.
#include "decode_test_util.h"

#include <tv/tv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace decodetest;
using tv::detail::ApplyColourKey;
using tv::detail::DecodeImage;
using tv::detail::DecodeImageFile;
using tv::detail::HalveImage;
using tv::detail::Image;

namespace {

bool Shell(const std::string& command) {
  return std::system(command.c_str()) == 0;
}
bool HaveImageMagick() {
  return Shell("convert -version >/dev/null 2>&1");
}

Image DecodeFileOk(const std::string& path) {
  Image img;
  std::string err;
  EXPECT_TRUE(DecodeImageFile(path, img, err)) << path << ": " << err;
  return img;
}

// A 16 x 8 picture with smooth colour and alpha ramps (DXT-friendly, every pixel different).
constexpr int kW = 16, kH = 8;
std::vector<uint8_t> RampPicture() {
  std::vector<uint8_t> v;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      v.insert(v.end(), {uint8_t(x * 16), uint8_t(y * 32), 128, uint8_t(255 - x * 8 - y * 8)});
  return v;
}

struct EncoderCase {
  const char* Name;
  const char* Options; // ImageMagick options before the output file
  const char* Format;  // ImageMagick's format prefix where the extension is not enough
  const char* File;
  int Tolerance;     // per channel, against ImageMagick's own reading of the file
  uint32_t MipCount; // for DDS: what the header must say, so the case covers what it claims
  uint32_t Bits;     // for uncompressed DDS
};

TEST(Image, MatchesImageMagickForEveryFormat) {
  ASSERT_TRUE(HaveImageMagick()) << "ImageMagick's convert is missing: scripts/deps.sh installs it";
  const EncoderCase cases[] = {
      {"DDS 32-bit", "-define dds:compression=none -define dds:mipmaps=0", "", "n32.dds", 0, 1, 32},
      {"DDS 24-bit with mip maps", "-alpha off -define dds:compression=none", "", "n24.dds", 0, 5,
       24},
      {"DDS DXT1", "-alpha off -define dds:compression=dxt1 -define dds:mipmaps=0", "", "d1.dds", 2,
       1, 0},
      {"DDS DXT5 with mip maps", "-define dds:compression=dxt5 -define dds:mipmaps=3", "", "d5.dds",
       2, 4, 0},
      {"BMP 24-bit", "-alpha off", "BMP3:", "b24.bmp", 0, 0, 0},
      {"BMP 32-bit with alpha", "", "BMP:", "b32.bmp", 0, 0, 0},
      {"JPEG", "-quality 90", "", "j.jpg", 4, 0, 0},
      {"JPEG progressive", "-quality 90 -interlace JPEG", "", "jp.jpg", 4, 0, 0},
      {"PNG with alpha", "", "", "p.png", 0, 0, 0},
  };
  const std::string src = TempPath("ramp.rgba");
  WriteBytes(src, RampPicture());
  for (const EncoderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = TempPath(c.File);
    const std::string ref = file + ".ref.rgba";
    ASSERT_TRUE(Shell("convert -size 16x8 -depth 8 rgba:'" + src + "' " + c.Options + " " +
                      c.Format + "'" + file + "' && convert '" + file + "' -depth 8 rgba:'" + ref +
                      "'"));
    const std::vector<uint8_t> encoded = ReadBytes(file);
    if (c.MipCount) {
      ASSERT_GE(encoded.size(), 128u);
      EXPECT_EQ(encoded[28], c.MipCount);
      if (c.Bits) {
        EXPECT_EQ(encoded[88], c.Bits);
      }
    }
    const std::vector<uint8_t> expected = ReadBytes(ref);
    const Image img = DecodeFileOk(file);
    ASSERT_EQ(img.Width, kW);
    ASSERT_EQ(img.Height, kH);
    ASSERT_EQ(img.Rgba.size(), expected.size());
    int worst = 0;
    for (size_t i = 0; i < expected.size(); ++i)
      worst = std::max(worst, std::abs(int(img.Rgba[i]) - int(expected[i])));
    EXPECT_LE(worst, c.Tolerance);
  }
}

// quad.*: 8 x 8, quadrants red, green / blue, white (in quad.png the white one is half clear).
void ExpectQuadrants(const Image& img, int tolerance, int whiteAlpha) {
  ASSERT_EQ(img.Width, 8);
  ASSERT_EQ(img.Height, 8);
  const Rgba quadrant[4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, whiteAlpha}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Rgba want = quadrant[(y / 4) * 2 + x / 4], got = PixelAt(img, x, y);
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], want[k], tolerance) << x << "," << y;
    }
  }
}

TEST(Image, CommittedFixturesDecode) {
  ExpectQuadrants(DecodeFileOk(FixturePath("quad.bmp")), 0, 255);
  ExpectQuadrants(DecodeFileOk(FixturePath("quad.jpg")), 4, 255);
  ExpectQuadrants(DecodeFileOk(FixturePath("quad.png")), 0, 128);
}

TEST(Image, TopDownBmpIsNotFlipped) {
  auto bmp = ReadBytes(FixturePath("quad.bmp"));
  ASSERT_EQ(bmp.size(), 246u);
  PutLe32(bmp, 22, uint32_t(-8)); // negative height: rows stored top to bottom
  Image img;
  std::string err;
  ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), img, err)) << err;
  // The file's first row is blue/white, so it is now on top.
  EXPECT_EQ(PixelAt(img, 0, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(img, 7, 7), (Rgba{0, 255, 0, 255}));
}

void ExpectRefused(const std::vector<uint8_t>& bytes) {
  const std::vector<uint8_t> exact(bytes.begin(), bytes.end()); // overreads hit the sanitizer
  Image img;
  std::string err;
  EXPECT_FALSE(DecodeImage(exact.data(), exact.size(), img, err));
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(img.Rgba.empty());
  EXPECT_EQ(img.Width, 0);
}

TEST(Image, EveryTruncationOfAFixtureIsRefused) {
  for (const char* name : {"quad.bmp", "quad.jpg", "quad.png"}) {
    SCOPED_TRACE(name);
    const auto whole = ReadBytes(FixturePath(name));
    ASSERT_FALSE(whole.empty());
    for (size_t n = 0; n < whole.size(); ++n) {
      SCOPED_TRACE(n);
      ExpectRefused({whole.begin(), whole.begin() + std::ptrdiff_t(n)});
    }
  }
}

TEST(Image, BmpHeadersThatLieAreRefused) {
  const auto bmp = ReadBytes(FixturePath("quad.bmp"));
  ASSERT_EQ(bmp.size(), 246u);
  const auto patched = [&](size_t at, uint32_t value) {
    auto v = bmp;
    PutLe32(v, at, value);
    return v;
  };
  ExpectRefused(patched(22, 64));          // taller than the pixel data
  ExpectRefused(patched(18, 9));           // wider than the pixel data
  ExpectRefused(patched(18, 0));           // zero width
  ExpectRefused(patched(22, 0));           // zero height
  ExpectRefused(patched(18, 100000));      // absurd width
  ExpectRefused(patched(22, 0x80000000u)); // height that cannot be negated
  ExpectRefused(patched(10, 0xFFFFFFF0u)); // pixel data beyond the end of the file
  ExpectRefused(patched(14, 7));           // no known header size
  ExpectRefused(patched(30, 0xFF000000u)); // unknown compression, read as plain pixels by stb
}

// quad.jpg with bytes changed after its first FF `marker`: {offset from the FF, new value}.
std::vector<uint8_t> PatchedQuadJpeg(uint8_t marker,
                                     std::initializer_list<std::pair<int, uint8_t>> edits) {
  auto jpeg = ReadBytes(FixturePath("quad.jpg"));
  const uint8_t code[2] = {0xFF, marker};
  const auto at = std::search(jpeg.begin(), jpeg.end(), code, code + 2);
  if (at == jpeg.end()) return {};
  for (const auto& [offset, value] : edits)
    at[offset] = value;
  return jpeg;
}

::testing::AssertionResult RefusedWith(const std::vector<uint8_t>& bytes,
                                       const std::string& reason) {
  if (bytes.empty()) return ::testing::AssertionFailure() << "no input";
  Image img;
  std::string err;
  if (DecodeImage(bytes.data(), bytes.size(), img, err))
    return ::testing::AssertionFailure()
           << "decoded a " << img.Width << " x " << img.Height << " picture";
  if (err.find(reason) == std::string::npos)
    return ::testing::AssertionFailure() << "refused with \"" << err << "\"";
  return ::testing::AssertionSuccess();
}

TEST(Image, JpegHuffmanTableWithTooManySymbolsIsRefused) {
  // More than 256 symbols in one table would overrun the decoder's tables.
  auto jpeg = ReadBytes(FixturePath("quad.jpg"));
  const uint8_t dht[2] = {0xFF, 0xC4};
  const auto at = std::search(jpeg.begin(), jpeg.end(), dht, dht + 2);
  ASSERT_NE(at, jpeg.end());
  std::fill(at + 5, at + 21, 17); // marker, length, class and id, then 16 counts: 272 symbols
  EXPECT_TRUE(RefusedWith(jpeg, "Huffman"));
}

TEST(Image, JpegScanWithAnUndefinedHuffmanTableIsRefused) {
  // The decoder would read a table the file never defined: uninitialised memory that sends it
  // far outside its arrays. progressive_undefined_table.jpg is what the fuzzer found: its third
  // scan uses AC table 1 before any DHT segment defines it.
  // In quad.jpg's scan header, the first component's DC and AC tables become id 3, never defined.
  EXPECT_TRUE(RefusedWith(PatchedQuadJpeg(0xDA, {{6, 0x33}}), "undefined Huffman table"));
  EXPECT_TRUE(RefusedWith(ReadBytes(FixturePath("progressive_undefined_table.jpg")),
                          "undefined Huffman table"));
}

TEST(Image, JpegTooShortForItsPictureIsRefused) {
  // The fuzzer's input: 403 bytes whose frame says 4104 × 12 808; the decoder would fill 210 MB
  // with grey. A 64 × 64 picture needs at least 64 blocks' worth of one bit: quad.jpg made
  // that large is refused too.
  EXPECT_TRUE(RefusedWith(ReadBytes(FixturePath("tiny_file_huge_picture.jpg")),
                          "too short for its picture"));
  // The frame's height and width 8 -> 4104: 513 blocks a column, far more than the scan's bits.
  EXPECT_TRUE(
      RefusedWith(PatchedQuadJpeg(0xC0, {{5, 0x10}, {7, 0x10}}), "too short for its picture"));
}

TEST(Image, DamagedJpegScansDecodeWithinTheirPicture) {
  // The fuzzer's inputs: a scan that ends at a marker in the middle of a block (the decoder then
  // reads zeros), and DC differences whose sum overflows. What the decoder makes, if anything,
  // is a picture of the size the header gives.
  for (const char* name : {"scan_runs_out_of_bits.jpg", "dc_sum_overflows.jpg"}) {
    SCOPED_TRACE(name);
    const auto jpeg = ReadBytes(FixturePath(name));
    ASSERT_FALSE(jpeg.empty());
    Image img;
    std::string err;
    if (DecodeImage(jpeg.data(), jpeg.size(), img, err)) {
      EXPECT_EQ(img.Rgba.size(), size_t(img.Width) * size_t(img.Height) * 4);
    } else {
      EXPECT_FALSE(err.empty());
    }
  }
}

TEST(Image, PngsWithDamagedPixelDataAreRefusedWithAReason) {
  // quad_bad_idat: one byte of the compressed data changed, which the decoder refuses without
  // saying why (this test runs in a process where nothing failed before it). quad_empty_idat: an
  // empty first pixel-data chunk, which the decoder would copy into a buffer it never made.
  for (const char* name : {"quad_bad_idat.png", "quad_empty_idat.png"}) {
    SCOPED_TRACE(name);
    const auto png = ReadBytes(FixturePath(name));
    ASSERT_FALSE(png.empty());
    ExpectRefused(png);
  }
}

TEST(Image, GarbageIsRefused) {
  const std::vector<std::vector<uint8_t>> garbage = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
      {0xFF, 0xD8, 0xFF, 0xDA, 0, 0, 0xFF, 0xD9},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,
       0,    0,   'I', 'E', 'N',  'D',  0xAE, 0x42, 0x60, 0x82},
      std::vector<uint8_t>(300, 0xA5),
  };
  for (const auto& g : garbage)
    ExpectRefused(g);
}

TEST(Image, MissingFileOrDirectoryIsRefused) {
  for (const std::string& path : {TempPath("no-such-picture.dds"), ::testing::TempDir()}) {
    Image img;
    std::string err;
    EXPECT_FALSE(DecodeImageFile(path, img, err)) << path;
    EXPECT_FALSE(err.empty());
  }
}

Image OnePixelRow(std::initializer_list<Rgba> pixels) {
  Image img;
  img.Width = int(pixels.size());
  img.Height = 1;
  for (const Rgba& p : pixels)
    for (int c : p)
      img.Rgba.push_back(uint8_t(c));
  return img;
}

TEST(Image, ColourKeys) {
  const Image source =
      OnePixelRow({{0, 0, 0, 255}, {1, 0, 0, 200}, {255, 0, 255, 255}, {10, 20, 30, 0}});
  struct Case {
    const char* Name;
    uint32_t Key;
    Rgba Expected[4];
  };
  const Case cases[] = {
      {"alpha keeps the picture's alpha",
       tv::kKeyAlpha,
       {{0, 0, 0, 255}, {1, 0, 0, 200}, {255, 0, 255, 255}, {10, 20, 30, 0}}},
      {"none makes it opaque",
       tv::kKeyNone,
       {{0, 0, 0, 255}, {1, 0, 0, 255}, {255, 0, 255, 255}, {10, 20, 30, 255}}},
      {"black clears exactly black",
       tv::kKeyBlack,
       {{0, 0, 0, 0}, {1, 0, 0, 200}, {255, 0, 255, 255}, {10, 20, 30, 0}}},
      {"another colour clears that colour",
       0xFFFF00FF,
       {{0, 0, 0, 255}, {1, 0, 0, 200}, {0, 0, 0, 0}, {10, 20, 30, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Image img = source;
    ApplyColourKey(img, c.Key);
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(PixelAt(img, x, 0), c.Expected[x]) << x;
  }
}

TEST(Image, HalveAveragesSquaresAndNeverGoesBelowOnePixel) {
  Image img = OnePixelRow({{0, 0, 0, 255}, {100, 0, 0, 255}, {8, 8, 8, 255}, {16, 16, 16, 255}});
  HalveImage(img); // 4 x 1 -> 2 x 1
  ASSERT_EQ(img.Width, 2);
  ASSERT_EQ(img.Height, 1);
  EXPECT_EQ(PixelAt(img, 0, 0), (Rgba{50, 0, 0, 255}));
  EXPECT_EQ(PixelAt(img, 1, 0), (Rgba{12, 12, 12, 255}));

  struct Size {
    int W, H, HalfW, HalfH;
  };
  for (const Size s : {Size{1, 1, 1, 1}, Size{1, 5, 1, 2}, Size{3, 3, 1, 1}, Size{7, 2, 3, 1}}) {
    Image blank;
    blank.Width = s.W;
    blank.Height = s.H;
    blank.Rgba.assign(size_t(s.W * s.H * 4), 77);
    HalveImage(blank);
    EXPECT_EQ(blank.Width, s.HalfW) << s.W << "x" << s.H;
    EXPECT_EQ(blank.Height, s.HalfH) << s.W << "x" << s.H;
    EXPECT_EQ(blank.Rgba, std::vector<uint8_t>(size_t(s.HalfW * s.HalfH * 4), 77));
  }
}

TEST(Image, HalvingDoesNotDarkenSpriteEdges) {
  // A white sprite pixel beside keyed (transparent black) ones stays white, at a quarter alpha.
  Image img = OnePixelRow({{255, 255, 255, 255}, {0, 0, 0, 0}});
  img.Rgba.insert(img.Rgba.end(), 8, 0); // a second row of transparent black
  img.Height = 2;
  HalveImage(img);
  ASSERT_EQ(img.Width, 1);
  EXPECT_EQ(PixelAt(img, 0, 0), (Rgba{255, 255, 255, 64}));
}

TEST(Image, PngRoundTrip) {
  const Image source = OnePixelRow({{1, 2, 3, 4}, {250, 251, 252, 253}, {0, 0, 0, 0}});
  const std::string path = TempPath("roundtrip.png");
  ASSERT_TRUE(tv::detail::WritePng(path, source));
  const Image back = DecodeFileOk(path);
  EXPECT_EQ(back.Width, source.Width);
  EXPECT_EQ(back.Rgba, source.Rgba);
  EXPECT_FALSE(tv::detail::WritePng(TempPath("no-such-dir/x.png"), source));
}

TEST(Image, TvimageAppliesTheKeyItIsGiven) {
  // A 2 x 1 A8R8G8B8 picture: opaque black, then grey at alpha 0x40.
  const std::string in = TempPath("tvimage-in.dds"), out = TempPath("tvimage-out.png");
  WriteBytes(in, MakeDds({2, 1, kPfRgb | kPfAlphaPixels, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                         {0, 0, 0, 0xFF, 0x80, 0x80, 0x80, 0x40}));
  struct Case {
    const char* Key; // empty: the default
    Rgba First, Second;
  };
  const Case cases[] = {
      {"", {0, 0, 0, 255}, {128, 128, 128, 0x40}},
      {"none", {0, 0, 0, 255}, {128, 128, 128, 255}},
      {"black", {0, 0, 0, 0}, {128, 128, 128, 0x40}},
      {"-16777216", {0, 0, 0, 0}, {128, 128, 128, 0x40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    std::remove(out.c_str());
    ASSERT_TRUE(Shell(std::string(TVIMAGE_PATH) + " '" + in + "' '" + out + "' " + c.Key));
    const Image img = DecodeFileOk(out);
    ASSERT_EQ(img.Width, 2);
    EXPECT_EQ(PixelAt(img, 0, 0), c.First);
    EXPECT_EQ(PixelAt(img, 1, 0), c.Second);
  }
  EXPECT_FALSE(Shell(std::string(TVIMAGE_PATH) + " '" + FixturePath("../CMakeLists.txt") + "' '" +
                     out + "' 2>/dev/null"));
  EXPECT_FALSE(Shell(std::string(TVIMAGE_PATH) + " '" + in + "' '" + out + "' purple 2>/dev/null"));
}

} // namespace
