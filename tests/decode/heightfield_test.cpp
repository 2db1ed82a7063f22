// The land.mgl reader and the height lookup: exact samples, bilinear between them, edge values
// held outside the grid, and every way the file can be wrong.
#include "decode_test_util.h"

#include <bit>
#include <cmath>
#include <limits>

using namespace decodetest;
using tv::detail::DecodeHeightField;
using tv::detail::HeightAt;
using tv::detail::HeightField;

namespace {

// Builds small height files in memory from a spec, runs them through the decoder and checks the
// samples, the interpolated lookups and the refusals. The default spec describes a valid 3 x 2
// grid, so a test changes just the fields it is about. MakeMgl encodes whatever it is given
// without checking it, which lets the same builder produce both good and damaged files, and Load
// is the shortcut for specs that must decode.
struct MglSpec {
  uint32_t Cols = 3, Rows = 2;
  float OriginX = 10, OriginZ = 20, SpacingX = 2, SpacingZ = 4;
  // Row z = 20: 0, 1, 2 from west to east; row z = 24: 10, 11, 12.
  std::vector<float> Heights = {0, 1, 2, 10, 11, 12};
};

// The buffer is sized from Heights, not from Cols * Rows, so a spec can claim a grid its payload
// does not fill. The defaults give 28 + 6 * 4 = 52 bytes.
std::vector<uint8_t> MakeMgl(const MglSpec& s) {
  std::vector<uint8_t> v(28 + s.Heights.size() * 4);
  v[0] = 'M', v[1] = 'G', v[2] = 'L', v[3] = '1';
  PutLe32(v, 4, s.Cols);
  PutLe32(v, 8, s.Rows);
  // The order fixes the offsets: origin X at 12, origin Z at 16, spacing X at 20, spacing Z at 24.
  const float header[4] = {s.OriginX, s.OriginZ, s.SpacingX, s.SpacingZ};
  for (int i = 0; i < 4; ++i)
    PutLe32(v, 12 + 4 * i, std::bit_cast<uint32_t>(header[i]));
  for (size_t i = 0; i < s.Heights.size(); ++i)
    PutLe32(v, 28 + 4 * i, std::bit_cast<uint32_t>(s.Heights[i]));
  return v;
}

HeightField Load(const MglSpec& s) {
  const auto bytes = MakeMgl(s);
  HeightField hf;
  std::string err;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
  // after a failure the caller still gets hf.
  EXPECT_TRUE(DecodeHeightField(bytes.data(), bytes.size(), hf, err)) << err;
  return hf;
}

TEST(HeightField, ReadsTheHeader) {
  const HeightField hf = Load({});
  EXPECT_EQ(hf.Cols, 3);
  EXPECT_EQ(hf.Rows, 2);
  EXPECT_FLOAT_EQ(hf.OriginX, 10);
  EXPECT_FLOAT_EQ(hf.OriginZ, 20);
  EXPECT_FLOAT_EQ(hf.SpacingX, 2);
  EXPECT_FLOAT_EQ(hf.SpacingZ, 4);
  EXPECT_EQ(hf.Heights, (std::vector<float>{0, 1, 2, 10, 11, 12}));
}

TEST(HeightField, BilinearInsideAndEdgesHeldOutside) {
  const HeightField hf = Load({});
  struct Probe {
    float X, Z, Expected;
  };
  // For {13, 23} the column is (13 - 10) / 2 = 1.5 and the row (23 - 20) / 4 = 0.75: the rows give
  // 1.5 and 11.5, which blend to 9. Past one edge the other axis still interpolates, as in {13,
  // 100}.
  const Probe probes[] = {
      {10, 20, 0},     {14, 20, 2},    {10, 24, 10},     {14, 24, 12},  // corners
      {12, 24, 11},                                                     // a sample
      {11, 20, 0.5f},  {10, 22, 5},    {13, 23, 9},                     // between samples
      {-100, 20, 0},   {100, 20, 2},   {12, -100, 1},    {12, 100, 11}, // past one edge
      {-100, -100, 0}, {100, 100, 12}, {13, 100, 11.5f},                // past two edges
  };
  for (const Probe& p : probes)
    EXPECT_FLOAT_EQ(HeightAt(hf, p.X, p.Z), p.Expected) << p.X << "," << p.Z;
  // NaN has no right answer, so the result need only be finite; infinity is held at the east edge
  // like any large X.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isfinite(HeightAt(hf, nan, nan)));
  EXPECT_FLOAT_EQ(HeightAt(hf, std::numeric_limits<float>::infinity(), 20), 2);
}

TEST(HeightField, SingleSampleIsFlat) {
  // With one sample there is no neighbour to blend with, so every position must give 7.
  const HeightField hf = Load({1, 1, 0, 0, 1, 1, {7}});
  EXPECT_FLOAT_EQ(HeightAt(hf, -5, 3), 7);
  EXPECT_FLOAT_EQ(HeightAt(hf, 0, 0), 7);
}

TEST(HeightField, DamagedFilesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const auto with = [](auto change) {
    MglSpec s;
    change(s);
    return MakeMgl(s);
  };
  auto wrongMagic = MakeMgl({});
  wrongMagic[3] = '2';
  auto oneByteShort = MakeMgl({});
  oneByteShort.pop_back();
  auto oneByteLong = MakeMgl({});
  oneByteLong.push_back(0);
  struct Case {
    const char* Name;
    std::vector<uint8_t> File;
  };
  // Clearing Heights leaves a bare 28-byte header, which agrees with a count of zero, so the size
  // check alone cannot catch those cases.
  const Case cases[] = {
      {"empty", {}},
      {"header cut short", {'M', 'G', 'L', '1', 3, 0, 0, 0}},
      {"wrong magic", wrongMagic},
      {"heights one byte short", oneByteShort},
      {"one byte too many", oneByteLong},
      {"zero columns", with([](MglSpec& s) { s.Cols = 0, s.Heights.clear(); })},
      {"zero rows", with([](MglSpec& s) { s.Rows = 0, s.Heights.clear(); })},
      // 65536 x 65536 wraps to 0 in 32 bits: the count must not.
      {"count that wraps", with([](MglSpec& s) { s.Cols = s.Rows = 65536, s.Heights.clear(); })},
      {"more samples than allowed", with([](MglSpec& s) { s.Cols = 8192, s.Rows = 4096; })},
      {"rows say more than the file holds", with([](MglSpec& s) { s.Rows = 3; })},
      {"zero spacing", with([](MglSpec& s) { s.SpacingX = 0; })},
      {"negative spacing", with([](MglSpec& s) { s.SpacingZ = -4; })},
      {"NaN spacing", with([&](MglSpec& s) { s.SpacingX = nan; })},
      {"infinite spacing", with([&](MglSpec& s) { s.SpacingZ = inf; })},
      {"infinite origin", with([&](MglSpec& s) { s.OriginX = -inf; })},
      {"NaN height", with([&](MglSpec& s) { s.Heights[4] = nan; })},
      {"infinite height", with([&](MglSpec& s) { s.Heights[5] = inf; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh copy holds just the file's bytes, without the spare capacity pop_back leaves, so a
    // memory checker can notice a read past the end.
    const std::vector<uint8_t> exact(c.File.begin(), c.File.end());
    HeightField hf;
    // A non-zero start makes the later check for 0 prove that a refusal resets the output.
    hf.Cols = 9;
    std::string err;
    EXPECT_FALSE(DecodeHeightField(exact.data(), exact.size(), hf, err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(hf.Cols, 0);
    EXPECT_TRUE(hf.Heights.empty());
  }
}

TEST(HeightField, LoadsFromAFileAndReportsAMissingOne) {
  const std::string path = TempPath("land.mgl");
  WriteBytes(path, MakeMgl({}));
  HeightField hf;
  std::string err;
  ASSERT_TRUE(tv::detail::LoadHeightField(path, hf, err)) << err;
  EXPECT_EQ(hf.Heights.size(), 6u);
  EXPECT_FALSE(tv::detail::LoadHeightField(TempPath("no-such-land.mgl"), hf, err));
  EXPECT_FALSE(err.empty());
}

} // namespace
