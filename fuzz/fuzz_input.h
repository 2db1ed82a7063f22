// What the fuzz targets share: the fuzzer's bytes as a file for readers that only take a path,
// and a picture signature put in front so each picture target stays on its own reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz {

// A folder of this process's own under the temporary directory, made on first use and removed
// when the process exits (the name is kept in plain bytes, which outlive the static objects).
inline const std::filesystem::path& ScratchDir() {
  static char name[4096];
  static const std::filesystem::path dir = [] {
    const auto d = std::filesystem::temp_directory_path() /
                   ("bw-fuzz-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(d);
    std::snprintf(name, sizeof name, "%s", d.c_str());
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(name, ec);
    });
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The input with `signature` in front, unless it already starts with it: a mutation that breaks
// the signature would otherwise only test the format sniffing.
inline std::vector<uint8_t> WithSignature(std::string_view signature, const uint8_t* data,
                                          size_t size) {
  std::vector<uint8_t> out;
  if (size < signature.size() || std::memcmp(data, signature.data(), signature.size()) != 0)
    out.assign(signature.begin(), signature.end());
  out.insert(out.end(), data, data + size);
  return out;
}

// A property the reader promised does not hold: stop the way a sanitizer would.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

} // namespace fuzz
