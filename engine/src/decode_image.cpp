// Picture decoding: picks the reader by the file's signature (our DDS reader, stb_image for BMP,
// JPEG and PNG), then the colour keys, the half-size filter and PNG writing.
#include "decode.h"

#include <tv/tv.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tv::detail {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool StartsWith(const uint8_t* data, size_t size, const void* sig, size_t n) {
  return size >= n && std::memcmp(data, sig, n) == 0;
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// stb_image fills the missing end of an uncompressed BMP with black instead of failing, so the
// pixel array is measured against the file first.
bool CheckBmp(const uint8_t* data, size_t size, std::string& err) {
  constexpr size_t kFileHeaderBytes = 14;
  constexpr uint32_t kCoreHeaderBytes = 12; // OS/2 BITMAPCOREHEADER
  constexpr uint32_t kInfoHeaderBytes = 40; // BITMAPINFOHEADER and its successors
  constexpr uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;
  if (size < kFileHeaderBytes + 4) {
    err = "BMP: file too short for its header";
    return false;
  }
  const uint32_t pixelOffset = Le32(data + 10);
  const uint32_t infoBytes = Le32(data + 14);
  int64_t width, height;
  uint32_t bits, compression = kBiRgb;
  if (infoBytes == kCoreHeaderBytes && size >= kFileHeaderBytes + kCoreHeaderBytes) {
    width = Le16(data + 18);
    height = Le16(data + 20);
    bits = Le16(data + 24);
  } else if (infoBytes >= kInfoHeaderBytes && size >= kFileHeaderBytes + kInfoHeaderBytes) {
    width = int32_t(Le32(data + 18));
    height = int32_t(Le32(data + 22));
    bits = Le16(data + 28);
    compression = Le32(data + 30);
  } else {
    err = "BMP: bad or truncated header";
    return false;
  }
  if (height < 0) height = -height; // rows stored top to bottom
  if (width <= 0 || height <= 0) {
    err = "BMP: zero-size picture";
    return false;
  }
  if (width > kMaxImageSide || height > kMaxImageSide) {
    err = "BMP: picture of " + std::to_string(width) + " x " + std::to_string(height) +
          " is too large";
    return false;
  }
  // stb_image refuses only the run-length kinds and reads any other unknown compression as
  // plain pixels, a picture as large as the header claims made from nothing.
  if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields) {
    err = "BMP: compression kind " + std::to_string(compression) + " is not supported";
    return false;
  }
  const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
  if (pixelOffset > size || size - pixelOffset < rowBytes * uint64_t(height)) {
    err = "BMP: pixel data is shorter than a " + std::to_string(width) + " x " +
          std::to_string(height) + " picture needs";
    return false;
  }
  return true;
}

// The Huffman tables of one DHT segment. stb_image writes past its own tables when the code
// counts of a table add up to more than 256 symbols, so such a table is refused here.
bool HuffmanTablesFit(const uint8_t* p, size_t len) {
  constexpr size_t kCountsBytes = 17; // class and id, then the symbols per code length 1..16
  constexpr size_t kMaxSymbols = 256;
  while (len > 0) {
    if (len < kCountsBytes) return false;
    size_t symbols = 0;
    for (size_t bits = 1; bits <= 16; ++bits)
      symbols += p[bits];
    if (symbols > kMaxSymbols || len - kCountsBytes < symbols) return false;
    p += kCountsBytes + symbols;
    len -= kCountsBytes + symbols;
  }
  return true;
}

// Which Huffman tables the file has defined so far, by class (DC, AC) and id.
struct JpegTables {
  static constexpr int kIds = 4;
  bool Defined[2][kIds] = {};
  bool Progressive = false;
};

// Records the tables of one DHT segment, whose sizes HuffmanTablesFit has checked.
void DefineHuffmanTables(const uint8_t* p, size_t len, JpegTables& tables) {
  constexpr size_t kCountsBytes = 17;
  while (len >= kCountsBytes) {
    const int tableClass = p[0] >> 4, id = p[0] & 15;
    if (tableClass < 2 && id < JpegTables::kIds) tables.Defined[tableClass][id] = true;
    size_t symbols = 0;
    for (size_t bits = 1; bits <= 16; ++bits)
      symbols += p[bits];
    p += kCountsBytes + symbols;
    len -= kCountsBytes + symbols;
  }
}

// stb_image decodes a scan with whatever its Huffman tables hold, and a table the file never
// defined is uninitialised memory that sends it reading far outside its arrays. A scan may only
// use tables defined before it: a sequential scan its DC and AC tables, a progressive scan its
// DC tables for a first DC pass and its AC tables for an AC pass.
bool ScanTablesDefined(const uint8_t* p, size_t len, const JpegTables& tables) {
  if (len < 1) return false;
  const size_t components = p[0];
  if (len < 1 + 2 * components + 3) return false;
  const uint8_t spectralStart = p[1 + 2 * components];
  const uint8_t approxHigh = p[3 + 2 * components] >> 4;
  const bool usesDc = !tables.Progressive || (spectralStart == 0 && approxHigh == 0);
  const bool usesAc = !tables.Progressive || spectralStart != 0;
  for (size_t i = 0; i < components; ++i) {
    const int dc = p[2 + 2 * i] >> 4, ac = p[2 + 2 * i] & 15;
    if (usesDc && (dc >= JpegTables::kIds || !tables.Defined[0][dc])) return false;
    if (usesAc && (ac >= JpegTables::kIds || !tables.Defined[1][ac])) return false;
  }
  return true;
}

// The 8 × 8 blocks of all components of the frame a SOF segment describes (0 when the segment is
// too short to say; stb refuses such a frame itself).
uint64_t FrameBlocks(const uint8_t* p, size_t len) {
  constexpr size_t kHeaderBytes = 6, kComponentBytes = 3;
  if (len < kHeaderBytes) return 0;
  const uint64_t height = uint64_t(p[1]) << 8 | p[2], width = uint64_t(p[3]) << 8 | p[4];
  const size_t components = p[5];
  if (len < kHeaderBytes + components * kComponentBytes) return 0;
  int maxH = 1, maxV = 1;
  for (size_t i = 0; i < components; ++i) {
    const uint8_t sampling = p[kHeaderBytes + i * kComponentBytes + 1];
    maxH = std::max(maxH, sampling >> 4);
    maxV = std::max(maxV, sampling & 15);
  }
  uint64_t blocks = 0;
  for (size_t i = 0; i < components; ++i) {
    const uint8_t sampling = p[kHeaderBytes + i * kComponentBytes + 1];
    const uint64_t w = (width * uint64_t(sampling >> 4) + maxH - 1) / maxH;
    const uint64_t h = (height * uint64_t(sampling & 15) + maxV - 1) / maxV;
    blocks += (w + 7) / 8 * ((h + 7) / 8);
  }
  return blocks;
}

// Walks the JPEG's segments before stb_image sees them: every segment must lie inside the file,
// every Huffman table must fit and be defined before a scan uses it, and the file must reach its
// end-of-image marker (stb_image decodes a file cut short in its scan data as if the rest were
// grey). The scans must also be long enough for the frame: every block's DC difference is coded
// at least once, in at least one bit, so a tiny file claiming a huge picture (which stb would
// fill with grey, hundreds of megabytes of it) is refused.
bool CheckJpeg(const uint8_t* data, size_t size, std::string& err) {
  constexpr uint8_t kEndOfImage = 0xD9, kStartOfScan = 0xDA, kHuffmanTables = 0xC4;
  constexpr uint8_t kProgressiveFrame = 0xC2, kBaselineFrame = 0xC0, kExtendedFrame = 0xC1;
  constexpr uint8_t kRestart0 = 0xD0, kRestart7 = 0xD7, kTem = 0x01;
  JpegTables tables;
  uint64_t frameBlocks = 0, scanBytes = 0;
  size_t pos = 2; // after the start-of-image marker
  while (true) {
    if (pos >= size || data[pos] != 0xFF) break;
    while (pos < size && data[pos] == 0xFF)
      ++pos; // fill bytes
    if (pos >= size) break;
    const uint8_t marker = data[pos++];
    if (marker == kEndOfImage) {
      if (scanBytes * 8 >= frameBlocks) return true;
      err = "JPEG: scan data too short for its picture";
      return false;
    }
    if ((marker >= kRestart0 && marker <= kRestart7) || marker == kTem) continue;
    if (size - pos < 2) break;
    const size_t len = size_t(data[pos]) << 8 | data[pos + 1];
    if (len < 2 || size - pos < len) break;
    const uint8_t* body = data + pos + 2;
    if (marker == kHuffmanTables) {
      if (!HuffmanTablesFit(body, len - 2)) {
        err = "JPEG: bad Huffman table";
        return false;
      }
      DefineHuffmanTables(body, len - 2, tables);
    }
    if (marker == kProgressiveFrame) tables.Progressive = true;
    if (marker == kBaselineFrame || marker == kExtendedFrame || marker == kProgressiveFrame)
      frameBlocks = FrameBlocks(body, len - 2);
    if (marker == kStartOfScan && !ScanTablesDefined(body, len - 2, tables)) {
      err = "JPEG: scan uses an undefined Huffman table";
      return false;
    }
    pos += len;
    if (marker != kStartOfScan) continue;
    // Entropy-coded data: a 0xFF in it is followed by 0x00 or a restart marker.
    const size_t scanStart = pos;
    while (pos + 1 < size && !(data[pos] == 0xFF && data[pos + 1] != 0x00 &&
                               (data[pos + 1] < kRestart0 || data[pos + 1] > kRestart7)))
      ++pos;
    scanBytes += pos - scanStart;
  }
  err = "JPEG: file is truncated or damaged";
  return false;
}

// stb_image accepts a PNG whose end is cut off as long as the pixel data is whole; a whole file
// ends with its IEND chunk (length 0, type, CRC).
bool CheckPngComplete(const uint8_t* data, size_t size, std::string& err) {
  constexpr uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  for (size_t i = size >= sizeof kEnd ? size - sizeof kEnd + 1 : 0; i-- > 0;)
    if (std::memcmp(data + i, kEnd, sizeof kEnd) == 0) return true;
  err = "PNG: file is truncated";
  return false;
}

// stb_image copies an empty pixel-data chunk into a buffer it has not made yet, and its later
// check for a missing buffer may then be compiled away: a picture whose first IDAT chunk is
// empty is refused before stb sees it.
bool CheckPngFirstIdat(const uint8_t* data, size_t size, std::string& err) {
  constexpr size_t kChunkHead = 8, kChunkCrc = 4;
  size_t pos = sizeof kPngSignature;
  while (pos + kChunkHead <= size) {
    const uint32_t length = uint32_t(data[pos]) << 24 | uint32_t(data[pos + 1]) << 16 |
                            uint32_t(data[pos + 2]) << 8 | uint32_t(data[pos + 3]);
    if (std::memcmp(data + pos + 4, "IDAT", 4) == 0) {
      if (length != 0) return true;
      err = "PNG: empty first pixel data chunk";
      return false;
    }
    if (length > size - pos - kChunkHead) return true; // stb reports the damage
    pos += kChunkHead + length + kChunkCrc;
  }
  return true;
}

bool DecodeWithStb(const uint8_t* data, size_t size, const char* kind, Image& out,
                   std::string& err) {
  if (size > size_t(INT_MAX)) {
    err = std::string(kind) + ": file too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
  if (!pixels) {
    // stb gives no reason for some damaged data (a corrupt compressed stream among them).
    const char* reason = stbi_failure_reason();
    err = std::string(kind) + ": " + (reason ? reason : "damaged picture data");
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    stbi_image_free(pixels);
    err = std::string(kind) + ": bad picture size";
    return false;
  }
  out.Width = w;
  out.Height = h;
  out.Rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}

} // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& err) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  // A directory or a pipe in place of a data file must not be read (a pipe would block).
  if (exists && !std::filesystem::is_regular_file(path, ec)) {
    err = "not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    err = exists ? "cannot open the file" : "no such file";
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size < 0 || uint64_t(size) > kMaxFileBytes) {
    err = size < 0 ? "cannot read the file" : "file too large";
    return false;
  }
  bytes.resize(size_t(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    err = "cannot read the file";
    return false;
  }
  return true;
}

bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string& err) {
  out = Image{};
  if (size == 0) {
    err = "empty file";
    return false;
  }
  bool ok;
  if (StartsWith(data, size, "DDS ", 4)) {
    ok = DecodeDds(data, size, out, err);
  } else if (StartsWith(data, size, "BM", 2)) {
    ok = CheckBmp(data, size, err) && DecodeWithStb(data, size, "BMP", out, err);
  } else if (StartsWith(data, size, "\xFF\xD8", 2)) {
    ok = CheckJpeg(data, size, err) && DecodeWithStb(data, size, "JPEG", out, err);
  } else if (StartsWith(data, size, kPngSignature, sizeof kPngSignature)) {
    ok = CheckPngComplete(data, size, err) && CheckPngFirstIdat(data, size, err) &&
         DecodeWithStb(data, size, "PNG", out, err);
  } else {
    err = "not a DDS, BMP, JPEG or PNG picture";
    ok = false;
  }
  if (!ok) out = Image{};
  return ok;
}

bool DecodeImageFile(const std::string& path, Image& out, std::string& err) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes, err)) return false;
  return DecodeImage(bytes.data(), bytes.size(), out, err);
}

void ApplyColourKey(Image& img, uint32_t key) {
  if (key == kKeyAlpha) return;
  const size_t count = img.Rgba.size() / 4;
  uint8_t* p = img.Rgba.data();
  if (key == kKeyNone) {
    for (size_t i = 0; i < count; ++i)
      p[i * 4 + 3] = 255;
    return;
  }
  // A keyed pixel becomes transparent black, so filtering does not bleed the key colour into
  // its neighbours; other pixels keep what they have.
  const uint8_t r = uint8_t(key >> 16), g = uint8_t(key >> 8), b = uint8_t(key);
  for (size_t i = 0; i < count; ++i, p += 4) {
    if (p[0] == r && p[1] == g && p[2] == b) std::memset(p, 0, 4);
  }
}

void HalveImage(Image& img) {
  if (img.Width <= 1 && img.Height <= 1) return;
  const int w = std::max(1, img.Width / 2), h = std::max(1, img.Height / 2);
  std::vector<uint8_t> half(size_t(w) * size_t(h) * 4);
  const auto src = [&](int x, int y) {
    return &img.Rgba[(size_t(std::min(y, img.Height - 1)) * img.Width +
                      size_t(std::min(x, img.Width - 1))) *
                     4];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* px[4] = {src(2 * x, 2 * y), src(2 * x + 1, 2 * y), src(2 * x, 2 * y + 1),
                              src(2 * x + 1, 2 * y + 1)};
      // Colours are weighted by alpha, so transparent pixels do not darken the edges of a
      // sprite; a fully transparent square keeps its plain average.
      uint32_t alpha = 0, weighted[3] = {}, plain[3] = {};
      for (const uint8_t* p : px) {
        alpha += p[3];
        for (int k = 0; k < 3; ++k) {
          weighted[k] += uint32_t(p[k]) * p[3];
          plain[k] += p[k];
        }
      }
      uint8_t* d = &half[(size_t(y) * w + x) * 4];
      for (int k = 0; k < 3; ++k)
        d[k] = uint8_t(alpha ? (weighted[k] + alpha / 2) / alpha : (plain[k] + 2) / 4);
      d[3] = uint8_t((alpha + 2) / 4);
    }
  }
  img.Width = w;
  img.Height = h;
  img.Rgba = std::move(half);
}

bool WritePng(const std::string& path, const Image& img) {
  if (img.Width <= 0 || img.Height <= 0 ||
      img.Rgba.size() != size_t(img.Width) * size_t(img.Height) * 4)
    return false;
  std::vector<uint8_t> png;
  const auto append = [](void* ctx, void* bytes, int n) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    v->insert(v->end(), static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + n);
  };
  if (!stbi_write_png_to_func(append, &png, img.Width, img.Height, 4, img.Rgba.data(),
                              img.Width * 4))
    return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  out.close();
  return bool(out);
}

} // namespace tv::detail
