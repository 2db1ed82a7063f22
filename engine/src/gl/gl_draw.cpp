// Drawing with OpenGL 3.3 core or WebGL 2: the batching of equal-state triangles, the meshes,
// the frame drawn from one vertex stream (after the depth pass, gl_draw_depth_pass.cpp) with the
// state each batch needs, and reading the picture back. The shader variants and the texture table
// are in gl_draw_shaders.cpp and gl_draw_textures.cpp.
#include "gl/gl_draw.h"
#include "texture_compress.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace tv::detail {
namespace {

// The depth pass writes its depth this many of the depth buffer's steps behind the sprite, so
// the sprite itself always passes in front of it when drawn in the scene.
constexpr float kDepthPassOffsetSteps = 2.0f;

bool SameState(const DrawState& a, const DrawState& b) {
  return a.Texture == b.Texture && a.DetailTexture == b.DetailTexture &&
         a.DetailTileU == b.DetailTileU && a.DetailTileV == b.DetailTileV && a.Blend == b.Blend &&
         a.AlphaTest == b.AlphaTest && (!a.AlphaTest || a.AlphaRef == b.AlphaRef) &&
         a.DepthTest == b.DepthTest && a.DepthWrite == b.DepthWrite && a.Fog == b.Fog &&
         a.Lit == b.Lit &&
         (!a.Lit || (std::memcmp(a.Diffuse, b.Diffuse, sizeof a.Diffuse) == 0 &&
                     std::memcmp(a.Ambient, b.Ambient, sizeof a.Ambient) == 0)) &&
         a.Is2D == b.Is2D && a.AtFarPlane == b.AtFarPlane;
}

// Pixel coordinates, origin top-left, y down; z is ignored (2D draws without depth).
void Ortho2D(int width, int height, float m[16]) {
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = 2.0f / float(width);
  m[5] = -2.0f / float(height);
  m[10] = 1.0f;
  m[12] = -1.0f;
  m[13] = 1.0f;
  m[15] = 1.0f;
}

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Vertex as the shaders read it, from the array buffer bound, into the vertex array bound.
void SetVertexLayout() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, X));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, U));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, kColourComponents, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        (void*)offsetof(Vertex, Colour));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, NX));
}

// Bilinear magnification, repeating edges, and `minFilter` where a pixel covers more than a texel.
void SetSamplerFilter(GLuint sampler, GLint minFilter) {
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Switches a capability on or off unless GL already holds it so (`held`: 1 on, 0 off, -1 unknown).
void SwitchCapability(GLenum capability, int on, int& held) {
  if (held == on) return;
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
  held = on;
}

} // namespace

bool GlDraw::Init(std::string& err) {
  // The plainest variant proves the driver compiles our shaders; the rest follow on first use.
  if (!BuildProgram(kTextured, programs_[kTextured], err)) return false;

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  SetVertexLayout();

  // Without it compressed pictures are kept as RGBA.
  canCompress_ = CanCompressDxt();

  glGenSamplers(1, &plainSampler_);
  glGenSamplers(1, &mipSampler_);
  glGenSamplers(1, &detailSampler_);
  const struct {
    GLuint Sampler;
    GLint MinFilter;
  } samplers[] = {{plainSampler_, GL_LINEAR},
                  {mipSampler_, GL_LINEAR_MIPMAP_LINEAR},
                  {detailSampler_, GL_LINEAR_MIPMAP_NEAREST}};
  for (const auto& s : samplers)
    SetSamplerFilter(s.Sampler, s.MinFilter);

  if (kLevelBySampler) {
    glGenSamplers(kMaxMipLevels, levelSamplers_);
    for (int level = 0; level < kMaxMipLevels; ++level) {
      const GLuint s = levelSamplers_[level];
      SetSamplerFilter(s, GL_LINEAR_MIPMAP_NEAREST);
      glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, float(level));
      glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, float(level));
    }
  }

  glDisable(GL_CULL_FACE); // mirrored billboards and flipped 2D quads show their back
  glDepthFunc(GL_LEQUAL);
  glPolygonOffset(0.0f, kDepthPassOffsetSteps);
  views_.assign(1, FrameView{});
  return true;
}

void GlDraw::Shutdown() {
  batch_.clear();
  batchQuads_.clear();
  commands_.clear();
  stream_.clear();
  meshRuns_.clear();
  CountFragments(false);
  for (Texture& t : textures_)
    if (t.Id) glDeleteTextures(1, &t.Id);
  textures_.clear();
  while (!meshes_.empty())
    FreeMesh(meshes_.begin()->first);
  for (GLuint* s : {&plainSampler_, &mipSampler_, &detailSampler_})
    if (*s) glDeleteSamplers(1, s);
  plainSampler_ = mipSampler_ = detailSampler_ = 0;
  if (levelSamplers_[0]) glDeleteSamplers(kMaxMipLevels, levelSamplers_);
  std::fill(std::begin(levelSamplers_), std::end(levelSamplers_), 0);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  for (Program& p : programs_) {
    if (p.Id) glDeleteProgram(p.Id);
    p = Program{};
  }
  vbo_ = vao_ = 0;
}

void GlDraw::SetGamma(float gamma) {
  Flush();
  invGamma_ = (std::isfinite(gamma) && gamma > 0.0f) ? 1.0f / gamma : 1.0f;
  ++viewUniforms_;
}

void GlDraw::BeginFrame(int width, int height, int drawW, int drawH, const PixelRect& picture,
                        uint32_t clearColour) {
  Flush(); // nothing is left over from a frame that was never ended
  ++viewUniforms_;
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  pictureW_ = picture.W > 0 ? picture.W : 1;
  pictureH_ = picture.H > 0 ? picture.H : 1;
  mapping2D_ = MappingFor2D(width_, height_, pictureW_, pictureH_);
  // GL counts viewport rows from the bottom.
  const int bottom = drawH - picture.Y - picture.H;
  glViewport(picture.X, bottom, picture.W, picture.H);
  auto channel = [&](int shift) {
    float c = float((clearColour >> shift) & 0xFF) / 255.0f;
    return std::pow(c, invGamma_); // the clear colour gets the same gamma as drawn pixels
  };
  glDepthMask(GL_TRUE); // a clear only touches depth while writes are on
  const bool bars = picture.X != 0 || picture.Y != 0 || picture.W != drawW || picture.H != drawH;
  if (bars) {
    // Black bars round the picture, then the picture's own clear inside it.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(picture.X, bottom, picture.W, picture.H);
  }
  glClearColor(channel(16), channel(8), channel(0), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (bars) glDisable(GL_SCISSOR_TEST);
  if (fragmentQuery_) {
    glBeginQuery(kSamplesPassed, fragmentQuery_);
    counting_ = true;
  }
}

void GlDraw::CountFragments(bool on) {
  if (!kCanCountFragments || on == (fragmentQuery_ != 0)) return;
  EndCount();
  if (on) {
    glGenQueries(1, &fragmentQuery_);
    return;
  }
  glDeleteQueries(1, &fragmentQuery_);
  fragmentQuery_ = 0;
  fragments_ = 0;
}

void GlDraw::EndCount() {
  if (!counting_) return;
  Flush();
  glEndQuery(kSamplesPassed);
  fragments_ = QueryResult64(fragmentQuery_);
  counting_ = false;
}

void GlDraw::SetView(const FrameView& view) {
  CloseBatch();
  views_.push_back(view);
  mapping3D_ = MappingFor3D(view, pictureW_, pictureH_);
}

void GlDraw::UseView(int index) {
  if (index == viewInUse_) return;
  view_ = views_[size_t(index)];
  viewInUse_ = index;
  ++viewUniforms_;
}

void GlDraw::Draw(const DrawState& state, const Vertex* vertices, int count) {
  count -= count % 3;
  if (!vertices || count <= 0) return;
  // A texture id with no picture behind it draws nothing, as a missing texture does in the core.
  if (state.Texture != 0 && !TextureFor(state.Texture)) return;
  if (!batch_.empty() && !SameState(state, batchState_)) CloseBatch();
  batchState_ = state;
  if (count == 6) batchQuads_.push_back(int(batch_.size()));
  if (state.Texture && batchTexelsPerPixel_ < kInPerspective) {
    const Texture& tex = textures_[state.Texture];
    batchTexelsPerPixel_ = std::max(
        batchTexelsPerPixel_, TexelsPerPixel(vertices, count, state.Is2D ? mapping2D_ : mapping3D_,
                                             tex.Width, tex.Height));
  }
  batch_.insert(batch_.end(), vertices, vertices + count);
}

void GlDraw::UploadMesh(int id, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                        int indexCount) {
  FreeMesh(id);
  if (!ValidMesh(vertexCount, indices, indexCount)) return;
  Mesh m;
  m.IndexCount = indexCount;
  glGenVertexArrays(1, &m.Vao);
  glGenBuffers(1, &m.Vertices);
  glGenBuffers(1, &m.Indices);
  glBindVertexArray(m.Vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.Vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertexCount) * sizeof(Vertex)), vertices,
               GL_STATIC_DRAW);
  SetVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.Indices); // part of the vertex array's state
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(indexCount) * sizeof(uint32_t)), indices,
               GL_STATIC_DRAW);
  glBindVertexArray(vao_);
  meshes_[id] = m;
}

void GlDraw::FreeMesh(int id) {
  const auto found = meshes_.find(id);
  if (found == meshes_.end()) return;
  Flush(); // a pending batch is drawn before anything it follows is gone
  Mesh& m = found->second;
  glDeleteVertexArrays(1, &m.Vao);
  glDeleteBuffers(1, &m.Vertices);
  glDeleteBuffers(1, &m.Indices);
  meshes_.erase(found);
}

void GlDraw::DrawMesh(const DrawState& state, int id, const IndexRun* runs, int runCount) {
  const auto found = meshes_.find(id);
  if (found == meshes_.end() || runCount <= 0) return;
  if (state.Texture != 0 && !TextureFor(state.Texture)) return;
  CloseBatch(); // what came before is drawn first
  const size_t first = meshRuns_.size();
  for (int i = 0; i < runCount; ++i) {
    const IndexRun run = ClampRun(runs[i], found->second.IndexCount);
    if (run.Count != 0) meshRuns_.push_back(run);
  }
  if (meshRuns_.size() == first) return;
  commands_.push_back(Command{state, kInPerspective, int(views_.size()) - 1, id, int(first),
                              int(meshRuns_.size() - first)});
}

void GlDraw::ApplyState(Program& p, const DrawState& s, float texelsPerPixel) {
  if (bound_.Program != p.Id) {
    glUseProgram(p.Id);
    bound_.Program = p.Id;
  }
  // Uniforms a variant compiled out have location -1, which GL ignores.
  const bool sendView = p.SentView != viewUniforms_ || p.Sent2D != s.Is2D;
  if (sendView) {
    if (s.Is2D) {
      float ortho[16];
      Ortho2D(width_, height_, ortho);
      glUniformMatrix4fv(p.View, 1, GL_FALSE, kIdentity);
      glUniformMatrix4fv(p.Projection, 1, GL_FALSE, ortho);
    } else {
      glUniformMatrix4fv(p.View, 1, GL_FALSE, view_.View);
      glUniformMatrix4fv(p.Projection, 1, GL_FALSE, view_.Projection);
    }
    glUniform3fv(p.LightDir, 1, view_.LightDir);
    const FogParams& fog = view_.Fog;
    const float minFogBand = 1e-3f; // world units; keeps a zero-width band from dividing by 0
    glUniform2f(p.FogRange, fog.Start, std::fmax(fog.End, fog.Start + minFogBand));
    glUniform3f(p.FogColour, fog.R, fog.G, fog.B);
    glUniform1f(p.InvGamma, invGamma_);
  }
  const bool first = p.SentView == 0;
  if (first || std::memcmp(p.Sent.Diffuse, s.Diffuse, sizeof s.Diffuse) != 0)
    glUniform4fv(p.Diffuse, 1, s.Diffuse);
  if (first || std::memcmp(p.Sent.Ambient, s.Ambient, sizeof s.Ambient) != 0)
    glUniform4fv(p.Ambient, 1, s.Ambient);
  if (first || p.Sent.DetailTileU != s.DetailTileU || p.Sent.DetailTileV != s.DetailTileV)
    glUniform2f(p.DetailTile, s.DetailTileU, s.DetailTileV);
  if (first || p.Sent.AlphaRef != s.AlphaRef) glUniform1f(p.AlphaRef, float(s.AlphaRef));
  p.SentView = viewUniforms_;
  p.Sent2D = s.Is2D;
  p.Sent = s;

  const int blending = s.Blend != BlendKind::Opaque;
  SwitchCapability(GL_BLEND, blending, bound_.Blending);
  const GLenum blendTo = s.Blend == BlendKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  if (blending && bound_.BlendTo != blendTo) {
    glBlendFunc(GL_SRC_ALPHA, blendTo);
    bound_.BlendTo = blendTo;
  }
  SwitchCapability(GL_DEPTH_TEST, s.DepthTest && !s.Is2D, bound_.DepthTest);
  const int depthWrite = s.DepthWrite && !s.Is2D;
  if (bound_.DepthWrite != depthWrite) {
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    bound_.DepthWrite = depthWrite;
  }
  const float depthNear = s.AtFarPlane ? 1.0f : 0.0f;
  if (bound_.DepthNear != depthNear) {
    SetDepthRange(depthNear, 1.0f);
    bound_.DepthNear = depthNear;
  }

  // The detail picture repeats many times over the primary one: always every level, from the
  // nearest one. It is a faint grain, mostly seen far smaller than its texels, where blending two
  // levels shows no difference and costs llvmpipe a second bilinear fetch on most of the ground.
  BindTexture(GL_TEXTURE1, s.DetailTexture, kInPerspective, detailSampler_);
  BindTexture(GL_TEXTURE0, s.Texture, texelsPerPixel, mipSampler_);
}

void GlDraw::CloseBatch() {
  if (batch_.empty()) return;
  const bool perspective = batchTexelsPerPixel_ >= kInPerspective;
  const int level =
      batchState_.Texture && !perspective
          ? NearestMipLevel(batchTexelsPerPixel_, textures_[batchState_.Texture].Levels)
          : 0;
  const size_t first = stream_.size();
  CutBatchInto(level);
  commands_.push_back(Command{batchState_, batchTexelsPerPixel_, int(views_.size()) - 1, -1,
                              int(first), int(stream_.size() - first)});
  batch_.clear();
  batchQuads_.clear();
  batchTexelsPerPixel_ = 0;
}

void GlDraw::Flush() {
  CloseBatch();
  if (commands_.empty()) return;
  // The depth pass's vertices join the stream before it goes up, in one upload for the frame.
  CollectDepthPass();
  bound_ = BoundState{};
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream_.size() * sizeof(Vertex)), stream_.data(),
               GL_STREAM_DRAW);
  DrawDepthPass();

  for (const Command& c : commands_) {
    UseView(c.View);
    Program* p = ProgramFor(FeaturesOf(c.State, c.TexelsPerPixel));
    if (!p) continue; // a variant that does not build leaves its batches out
    if (c.MeshId < 0) {
      ApplyState(*p, c.State, c.TexelsPerPixel);
      glDrawArrays(GL_TRIANGLES, c.First, c.Count);
      continue;
    }
    const auto found = meshes_.find(c.MeshId);
    if (found == meshes_.end()) continue;
    runCounts_.clear();
    runOffsets_.clear();
    for (int i = c.First; i < c.First + c.Count; ++i) {
      runCounts_.push_back(meshRuns_[size_t(i)].Count);
      runOffsets_.push_back(
          reinterpret_cast<const void*>(size_t(meshRuns_[size_t(i)].First) * sizeof(uint32_t)));
    }
    ApplyState(*p, c.State, kInPerspective);
    glBindVertexArray(found->second.Vao);
    DrawIndexRuns(runCounts_.data(), runOffsets_.data(), GLsizei(runCounts_.size()));
    glBindVertexArray(vao_);
  }

  // The recording starts again from the view now current.
  const FrameView current = views_.back();
  views_.clear();
  views_.push_back(current);
  viewInUse_ = -1;
  commands_.clear();
  stream_.clear();
  meshRuns_.clear();
}

void GlDraw::CutBatchInto(int level) {
  const DrawState& s = batchState_;
  // Clear texels must leave no trace: discarded by the alpha test, or blended in as nothing by
  // a quad that writes no depth. Pictures in perspective are sampled from every level at once.
  const bool clearLeavesNoTrace =
      (s.AlphaTest && s.AlphaRef >= 1) || (s.Blend != BlendKind::Opaque && !s.DepthWrite);
  if (batchQuads_.empty() || !s.Texture || s.Is2D || !clearLeavesNoTrace ||
      batchTexelsPerPixel_ >= kInPerspective) {
    stream_.insert(stream_.end(), batch_.begin(), batch_.end());
    return;
  }
  const Texture& tex = textures_[s.Texture];
  const Outline outline = VisibleOutline(tex.Visible, tex.Width, tex.Height, level);
  size_t copied = 0;
  for (int start : batchQuads_) {
    stream_.insert(stream_.end(), batch_.begin() + ptrdiff_t(copied), batch_.begin() + start);
    copied = size_t(start);
    if (CutQuadToOutline(&batch_[size_t(start)], outline, stream_)) copied += 6;
  }
  stream_.insert(stream_.end(), batch_.begin() + ptrdiff_t(copied), batch_.end());
}

bool GlDraw::ReadPixels(const PixelRect& rect, int drawH, Image& out) {
  const int width = rect.W, height = rect.H;
  if (width <= 0 || height <= 0) return false;
  const size_t rowBytes = size_t(width) * 4;
  std::vector<uint8_t> bottomUp(rowBytes * size_t(height));
  while (glGetError() != GL_NO_ERROR) {
  }
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(rect.X, drawH - rect.Y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
               bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.Width = width;
  out.Height = height;
  out.Rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&out.Rgba[size_t(y) * rowBytes], &bottomUp[size_t(height - 1 - y) * rowBytes],
                rowBytes);
  for (size_t i = 3; i < out.Rgba.size(); i += 4)
    out.Rgba[i] = 255;
  return true;
}

} // namespace tv::detail
