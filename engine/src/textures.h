// The texture registry: ids (> 0, never reused) and names (case-insensitive) of the textures the
// backend holds, with their sizes for the game and the memory figures for the log.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace tv::detail {

struct TextureInfo {
  std::string Name; // as loaded; "" for the engine's own textures
  int Width = 0, Height = 0;
  size_t Bytes = 0;
};

class TextureRegistry {
public:
  // Registers a texture and returns its id. A named texture takes the name over from any
  // texture that had it (the caller frees the old one first).
  int Add(const TextureInfo& info);
  void Remove(int id);
  const TextureInfo* Find(int id) const;
  int IdByName(const std::string& name) const; // 0 when none
  const std::string& NameOf(int id) const;     // "" when none
  size_t BytesUsed() const { return bytesUsed_; }
  template <typename Fn> void ForEach(Fn fn) const {
    for (const auto& [id, info] : byId_)
      fn(id, info);
  }

private:
  int nextId_ = 1;
  size_t bytesUsed_ = 0;
  std::unordered_map<int, TextureInfo> byId_;
  std::unordered_map<std::string, int> byName_; // lower-case name → id
};

} // namespace tv::detail
