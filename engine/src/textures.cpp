// Textures: the registry, the factory that loads pictures through the decoders and hands them to
// the backend, and the look-up by name. A file that cannot be read leaves its name without a
// texture (one log line), and anything drawn with that name or id draws nothing.
#include "core.h"
#include "decode.h"
#include "texture_compress.h"

#include <algorithm>
#include <vector>

namespace tv::detail {

namespace {

// Texture memory the engine reports as available, a figure for the log (bytes).
constexpr long long kTextureBudgetBytes = 512LL * 1024 * 1024;

// Nearest-pixel resize to an explicit size asked for at load time.
void ResizeNearest(Image& img, int width, int height) {
  Image out;
  out.Width = width;
  out.Height = height;
  out.Rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    int sy = static_cast<int>(static_cast<long long>(y) * img.Height / height);
    for (int x = 0; x < width; ++x) {
      int sx = static_cast<int>(static_cast<long long>(x) * img.Width / width);
      std::copy_n(&img.Rgba[(static_cast<size_t>(sy) * img.Width + sx) * 4], 4,
                  &out.Rgba[(static_cast<size_t>(y) * width + x) * 4]);
    }
  }
  img = std::move(out);
}

} // namespace

int TextureRegistry::Add(const TextureInfo& info) {
  int id = nextId_++;
  byId_[id] = info;
  bytesUsed_ += info.Bytes;
  if (!info.Name.empty()) byName_[Lower(info.Name)] = id;
  return id;
}

void TextureRegistry::Remove(int id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  if (!it->second.Name.empty()) {
    auto n = byName_.find(Lower(it->second.Name));
    if (n != byName_.end() && n->second == id) byName_.erase(n);
  }
  bytesUsed_ -= it->second.Bytes;
  byId_.erase(it);
}

const TextureInfo* TextureRegistry::Find(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &it->second;
}

int TextureRegistry::IdByName(const std::string& name) const {
  auto it = byName_.find(Lower(name));
  return it == byName_.end() ? 0 : it->second;
}

const std::string& TextureRegistry::NameOf(int id) const {
  static const std::string kNone;
  const TextureInfo* t = Find(id);
  return t ? t->Name : kNone;
}

int Core::LoadTexture(const std::string& path, const std::string& name, int width, int height,
                      Color key) {
  std::string file = NormalisePath(path);
  std::string texName = name.empty() ? file : name;
  // Loading a name again replaces its texture; a failed load leaves the name without one.
  if (int old = textures.IdByName(texName)) FreeTexture(old);

  Image img;
  std::string err;
  if (!DecodeImageFile(file, img, err)) {
    log.Write("cannot load texture " + file + ": " + err);
    return 0;
  }
  ApplyColourKey(img, key);
  // An explicit size (both given, within the pictures we accept) resizes; -1 keeps the file's.
  bool sized = width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
  if (sized && (width != img.Width || height != img.Height)) ResizeNearest(img, width, height);
  if (textureQuality >= 2) HalveImage(img);
  return AddTexture(texName, img);
}

int Core::AddTexture(const std::string& name, const Image& img) {
  // The engine's own pictures (the console font) stay as they are.
  const bool compressed = compressTextures && !name.empty();
  const size_t bytes =
      compressed ? CompressedLevelBytes(img.Width, img.Height, HasAlpha(img)) : img.Rgba.size();
  int id = textures.Add({name, img.Width, img.Height, bytes});
  // A texture loaded before the device exists waits for it (GL needs its context).
  if (deviceReady)
    backend->UploadTexture(id, img, compressed);
  else
    pendingUploads.push_back({id, img, compressed});
  return id;
}

void Core::UploadPendingTextures() {
  for (const PendingUpload& p : pendingUploads)
    backend->UploadTexture(p.Id, p.Picture, p.Compressed);
  pendingUploads.clear();
}

void Core::FreeTexture(int id) {
  if (!textures.Find(id)) return;
  textures.Remove(id);
  std::erase_if(pendingUploads, [id](const PendingUpload& p) { return p.Id == id; });
  if (deviceReady) backend->FreeTexture(id);
}

} // namespace tv::detail

namespace tv {

using detail::TheCore;

int TVTextureFactory::LoadTexture(const std::string& path, const std::string& name, int width,
                                  int height, Color colourKey) {
  detail::Core* c = TheCore();
  return c ? c->LoadTexture(path, name, width, height, colourKey) : 0;
}

void TVTextureFactory::SetTextureQuality(int quality) {
  if (detail::Core* c = TheCore()) c->textureQuality = quality;
}

void TVTextureFactory::SetTextureCompression(bool on) {
  if (detail::Core* c = TheCore()) c->compressTextures = on;
}

void TVTextureFactory::DeleteTexture(int id) {
  detail::Core* c = TheCore();
  // The engine's own textures (the console font) have no name and are not the game's to delete.
  if (!c || c->textures.NameOf(id).empty()) return;
  c->FreeTexture(id);
}

void TVTextureFactory::DeleteAllTextures() {
  detail::Core* c = TheCore();
  if (!c) return;
  std::vector<int> ids;
  c->textures.ForEach([&](int id, const detail::TextureInfo& t) {
    if (!t.Name.empty()) ids.push_back(id);
  });
  for (int id : ids)
    c->FreeTexture(id);
}

bool TVTextureFactory::GetTextureSize(int id, int& width, int& height) const {
  detail::Core* c = TheCore();
  const detail::TextureInfo* t = c ? c->textures.Find(id) : nullptr;
  width = t ? t->Width : 0;
  height = t ? t->Height : 0;
  return t != nullptr;
}

int TVTextureFactory::GetTextureMemoryFree() const {
  detail::Core* c = TheCore();
  long long used = c ? static_cast<long long>(c->textures.BytesUsed()) : 0;
  return static_cast<int>(std::max(0LL, detail::kTextureBudgetBytes - used));
}

int TVTextureFactory::GetTextureMemoryUsed() const {
  detail::Core* c = TheCore();
  return c ? static_cast<int>(std::min<size_t>(c->textures.BytesUsed(), INT32_MAX)) : 0;
}

} // namespace tv
