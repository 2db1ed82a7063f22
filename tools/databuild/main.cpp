// Data builder entry: runs every registered builder over content/ into the output tree.
#include "databuild.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace databuild {

namespace {
struct Entry {
  std::string Name;
  int Order;
  BuildFn Fn;
};
// A function-local static exists from its first use, so a Registrar constructed during static
// initialisation finds the list ready, whatever order the source files initialise in.
std::vector<Entry>& Builders() {
  static std::vector<Entry> builders;
  return builders;
}
} // namespace

Registrar::Registrar(const char* name, int order, BuildFn fn) {
  Builders().push_back({name, order, std::move(fn)});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps newline bytes as given on Windows, and trunc drops the old contents.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

} // namespace databuild

int main(int argc, char** argv) {
  databuild::Paths paths;
  std::string only;
  // Arguments are read as pairs of option and value, so a last option without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--content") paths.Content = argv[i + 1];
    else if (a == "--out") paths.Out = argv[i + 1];
    else if (a == "--only") only = argv[i + 1];
  }
  if (paths.Content.empty() || paths.Out.empty()) {
    std::fprintf(stderr, "usage: databuild --content DIR --out DIR [--only BUILDER]\n");
    return 2;
  }
  auto builders = databuild::Builders();
  // Registration order can depend on how the program was linked; sorting by Order and then Name
  // makes the run order fixed.
  std::sort(builders.begin(), builders.end(), [](const auto& a, const auto& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Name < b.Name;
  });
  for (const auto& b : builders) {
    if (!only.empty() && b.Name != only) continue;
    try {
      b.Fn(paths);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "databuild: %s: %s\n", b.Name.c_str(), e.what());
      // The first failure ends the run, so builders later in the order are not started.
      return 1;
    }
  }
  return 0;
}
