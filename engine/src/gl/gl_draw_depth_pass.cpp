// The depth pass: the opaque cores of the sprites worth it, drawn near to far before the frame,
// writing only the depth of their whole-alpha texels.
#include "gl/gl_draw.h"

namespace tv::detail {
namespace {

constexpr uint8_t kWholeAlphaRef = 255;
// A sprite drawn twice costs a draw call and its pixels once more; it pays where it hides much:
// trees and rocks, not grass blades or a distant bush. Measured on the software renderer, sprites
// below these limits made the frame slower, not faster.
constexpr float kMinWholeAlphaShare = 0.3f;        // of the picture's texels
constexpr float kMinDepthFirstScreenShare = 0.01f; // of the frame's pixels

} // namespace

void GlDraw::CollectDepthPass() {
  depthDraws_.clear();
  cores_.Begin();
  // Grown by doubling: the count of batches creeps up and down with the particles, and an exact
  // fit would allocate again in every frame that beats the last record.
  if (coreFlags_.capacity() < commands_.size()) coreFlags_.reserve(2 * commands_.size());
  coreFlags_.assign(commands_.size(), 0);
  for (size_t k = 0; k < commands_.size(); ++k) {
    const Command& c = commands_[k];
    const bool mesh = c.MeshId >= 0;
    coreFlags_[k] = cores_.Next(c.State, c.TexelsPerPixel, views_[size_t(c.View)].View,
                                mesh ? nullptr : &stream_[size_t(c.First)], mesh ? 0 : c.Count);
  }
  for (size_t k = commands_.size(); k-- > 0;) {
    const Command& c = commands_[k];
    if (!coreFlags_[k] || !WorthDrawingDepthFirst(c.State.Texture, c.TexelsPerPixel)) continue;
    // Near to far, so that each sprite's depth rejects the ones behind it before they are shaded:
    // the scene's batches and their triangles come far to near.
    const int first = int(stream_.size());
    for (int t = c.First + c.Count - 3; t >= c.First; t -= 3)
      for (int v = 0; v < 3; ++v)
        stream_.push_back(stream_[size_t(t + v)]);
    depthDraws_.push_back(DepthDraw{c.State.Texture, c.TexelsPerPixel, c.View, first, c.Count});
  }
}

bool GlDraw::WorthDrawingDepthFirst(int texture, float texelsPerPixel) const {
  const Texture& tex = textures_[size_t(texture)];
  if (tex.WholeAlphaShare < kMinWholeAlphaShare) return false;
  // The batch's smallest sprite, from its most texels per pixel.
  const float pixels = float(tex.Width) * float(tex.Height) / (texelsPerPixel * texelsPerPixel);
  return pixels >= kMinDepthFirstScreenShare * float(pictureW_) * float(pictureH_);
}

void GlDraw::DrawDepthPass() {
  if (depthDraws_.empty()) return;
  Program* p = ProgramFor(kTextured | kAlphaTest);
  if (!p) return;
  DrawState s;
  s.Blend = BlendKind::Opaque;
  s.AlphaTest = true;
  s.AlphaRef = kWholeAlphaRef;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  for (const DepthDraw& d : depthDraws_) {
    UseView(d.View);
    s.Texture = d.Texture;
    ApplyState(*p, s, d.TexelsPerPixel);
    glDrawArrays(GL_TRIANGLES, d.First, d.Count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

} // namespace tv::detail
