// The data builder's frame: each builder registers itself and writes its part of the data tree.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace databuild {

struct Paths {
  std::filesystem::path Content; // content/ sources
  std::filesystem::path Out;     // the data tree (build/bin)
};

using BuildFn = std::function<void(const Paths&)>;

// Builders run in the order of their `order` value (lower first), then by name. A builder
// reports a failure by throwing std::runtime_error with a clear message: the build stops.
struct Registrar {
  Registrar(const char* name, int order, BuildFn fn);
};

// Creates the parent folders and writes the bytes; throws on failure.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace databuild
