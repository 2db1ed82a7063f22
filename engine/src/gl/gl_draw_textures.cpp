// The texture table: pictures uploaded under the core's ids (compressed where the driver takes
// DXT blocks), and each bound with the mip level and sampler its batch is drawn at.
#include "gl/gl_draw.h"
#include "texture_compress.h"

#include <algorithm>

namespace tv::detail {
namespace {

constexpr int kMaxTextureId = 1 << 16; // ids above this are refused (a core bug, not data)

} // namespace

void GlDraw::UploadTexture(int id, const Image& img, bool compressed) {
  if (id <= 0 || id > kMaxTextureId || img.Width <= 0 || img.Height <= 0 ||
      img.Rgba.size() != size_t(img.Width) * size_t(img.Height) * 4)
    return;
  Flush(); // a pending batch may still sample the picture this id had
  if (size_t(id) >= textures_.size()) textures_.resize(size_t(id) + 1);
  Texture& tex = textures_[id];
  if (!tex.Id) glGenTextures(1, &tex.Id);
  tex.Width = img.Width;
  tex.Height = img.Height;
  tex.Levels = 1;
  for (int side = std::max(img.Width, img.Height); side > 1; side /= 2)
    ++tex.Levels;
  glBindTexture(GL_TEXTURE_2D, tex.Id);
  // A picture replaced under its id may have been drawn from a smaller level: the new one is
  // uploaded and its mip maps made from level 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  tex.BaseLevel = 0;
  tex.Visible = FindVisibleBounds(img.Rgba.data(), img.Width, img.Height);
  size_t whole = 0;
  for (size_t i = 3; i < img.Rgba.size(); i += 4)
    whole += img.Rgba[i] == 0xFF ? 1 : 0;
  tex.WholeAlphaShare = float(whole) / float(size_t(img.Width) * size_t(img.Height));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up top row first, so v = 0 is the picture's top edge, as the core's coordinates are.
  if (compressed && canCompress_) {
    const CompressedPicture pic = CompressPicture(img);
    const GLenum format =
        pic.HasAlpha ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
    for (size_t level = 0; level < pic.Levels.size(); ++level) {
      const CompressedLevel& l = pic.Levels[level];
      glCompressedTexImage2D(GL_TEXTURE_2D, GLint(level), format, l.Width, l.Height, 0,
                             GLsizei(l.Blocks.size()), l.Blocks.data());
    }
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.Width, img.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.Rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GlDraw::FreeTexture(int id) {
  if (id <= 0 || size_t(id) >= textures_.size() || !textures_[id].Id) return;
  Flush();
  glDeleteTextures(1, &textures_[id].Id);
  textures_[id] = Texture{};
}

GLuint GlDraw::TextureFor(int id) const {
  if (id <= 0 || size_t(id) >= textures_.size()) return 0;
  return textures_[id].Id;
}

void GlDraw::SelectTextureUnit(GLenum unit) {
  if (bound_.ActiveUnit == unit) return;
  glActiveTexture(unit);
  bound_.ActiveUnit = unit;
}

void GlDraw::BindTexture(GLenum unit, int id, float texelsPerPixel, GLuint perspectiveSampler) {
  const size_t u = unit - GL_TEXTURE0;
  const bool known = id > 0 && size_t(id) < textures_.size() && textures_[id].Id;
  const GLuint name = known ? textures_[id].Id : 0;
  if (bound_.Texture[u] != name) {
    SelectTextureUnit(unit);
    glBindTexture(GL_TEXTURE_2D, name);
    bound_.Texture[u] = name;
  }
  if (!known) return;
  Texture& tex = textures_[id];
  const bool perspective = texelsPerPixel >= kInPerspective;
  const int level =
      perspective ? 0 : std::min(NearestMipLevel(texelsPerPixel, tex.Levels), kMaxMipLevels - 1);
  if (!kLevelBySampler && tex.BaseLevel != level) {
    SelectTextureUnit(unit); // the parameter is the bound texture's
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
    tex.BaseLevel = level;
  }
  const GLuint sampler = perspective       ? perspectiveSampler
                         : kLevelBySampler ? levelSamplers_[level]
                                           : plainSampler_;
  if (bound_.Sampler[u] != sampler) {
    glBindSampler(GLuint(u), sampler);
    bound_.Sampler[u] = sampler;
  }
}

} // namespace tv::detail
