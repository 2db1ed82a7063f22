// Decoding speed of the picture kinds a level loads (1024 x 1024, first level only), and the
// half-size filter of low detail. Figures are pixels per second.
#include "decode.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSide = 1024;

void PutLe32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int k = 0; k < 4; ++k)
    v[at + k] = uint8_t(x >> (8 * k));
}

// A DDS header (compressed when fourCC is set, else A8R8G8B8) and random payload bytes, which
// exercise every palette and index path of the block codecs.
std::vector<uint8_t> MakeDds(const char* fourCC) {
  std::vector<uint8_t> v(128, 0);
  std::memcpy(v.data(), "DDS ", 4);
  PutLe32(v, 4, 124);
  PutLe32(v, 8, 0x1007);
  PutLe32(v, 12, kSide);
  PutLe32(v, 16, kSide);
  PutLe32(v, 76, 32);
  size_t payload;
  if (fourCC) {
    PutLe32(v, 80, 0x4);
    std::memcpy(&v[84], fourCC, 4);
    payload = size_t(kSide / 4) * (kSide / 4) * (std::strcmp(fourCC, "DXT1") == 0 ? 8 : 16);
  } else {
    PutLe32(v, 80, 0x41);
    PutLe32(v, 88, 32);
    PutLe32(v, 92, 0xFF0000);
    PutLe32(v, 96, 0xFF00);
    PutLe32(v, 100, 0xFF);
    PutLe32(v, 104, 0xFF000000);
    payload = size_t(kSide) * kSide * 4;
  }
  std::mt19937 rng(7);
  for (size_t i = 0; i < payload; ++i)
    v.push_back(uint8_t(rng()));
  return v;
}

void Decode(benchmark::State& state, const char* fourCC) {
  const std::vector<uint8_t> file = MakeDds(fourCC);
  tv::detail::Image img;
  std::string err;
  for (auto _ : state) {
    if (!tv::detail::DecodeImage(file.data(), file.size(), img, err)) state.SkipWithError("decode");
    benchmark::DoNotOptimize(img.Rgba.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void BM_DecodeDxt1(benchmark::State& state) {
  Decode(state, "DXT1");
}
void BM_DecodeDxt5(benchmark::State& state) {
  Decode(state, "DXT5");
}
void BM_DecodeArgb32(benchmark::State& state) {
  Decode(state, nullptr);
}

void BM_HalveImage(benchmark::State& state) {
  tv::detail::Image source;
  source.Width = source.Height = int(kSide);
  source.Rgba.assign(size_t(kSide) * kSide * 4, 200);
  for (auto _ : state) {
    tv::detail::Image img = source;
    tv::detail::HalveImage(img);
    benchmark::DoNotOptimize(img.Rgba.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

BENCHMARK(BM_DecodeDxt1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDxt5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeArgb32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalveImage)->Unit(benchmark::kMillisecond);

} // namespace
