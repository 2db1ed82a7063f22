// Floats as text: the game's own reader and writer give what the desktop's from_chars and
// to_chars give, over many bit patterns and the edges of the syntax.
#include "app/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kPatterns = 200000;
// Steps through every sign, exponent and mantissa bit pattern (an odd stride visits them all
// evenly, subnormals and infinities included).
constexpr uint32_t kStride = 0x9E3779B1u;

float FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool Reference(const std::string& text, float& out) {
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

TEST(FloatText, WritesAndReadsBackEveryPatternAsTheLibraryDoes) {
  uint32_t bits = 0;
  for (uint32_t i = 0; i < kPatterns; ++i, bits += kStride) {
    const float v = FromBits(bits);
    if (std::isnan(v)) continue;
    char want[64];
    const auto r = std::to_chars(want, want + sizeof want, v, std::chars_format::general);
    const std::string shortest = game::ShortestFloat(v);
    ASSERT_EQ(shortest, std::string(want, r.ptr)) << "bits " << bits;

    char nine[64];
    std::snprintf(nine, sizeof nine, "%.9g", double(v));
    for (const std::string& text : {shortest, std::string(nine)}) {
      float got = 0, ref = 0;
      ASSERT_EQ(game::ParseFloat(text, got), Reference(text, ref)) << text;
      ASSERT_EQ(std::memcmp(&got, &v, sizeof v), 0) << text;
    }
  }
}

TEST(FloatText, RefusesWhatTheLibraryRefuses) {
  for (const char* text :
       {"",          " 1",     "1 ",  "+1",  "1.5x",      "0x10",   "-",
        ".",         "e5",     "1e",  "1e+", "1e39",      "-1e39",  "inf",
        "-infinity", "nan",    "0.1", "-0",  "1e-30",     "5e-324", "1e-40",
        "1e-46",     "-1e-60", "1.",  ".5",  "00012.500", "1E3",    "3.4028235e38"}) {
    float got = -7, ref = -7;
    const bool want = Reference(text, ref);
    EXPECT_EQ(game::ParseFloat(text, got), want) << '"' << text << '"';
    if (want && !std::isnan(ref)) EXPECT_EQ(got, ref) << text;
    if (!want) EXPECT_EQ(got, -7) << "changed on refusal: " << text;
  }
}

} // namespace
