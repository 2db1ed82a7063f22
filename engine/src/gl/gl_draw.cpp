// Drawing with OpenGL 3.3 core or WebGL 2: one small shader built in variants (a #define per
// feature a batch uses), textures by the core's ids, batching of equal-state triangles, and the
// frame drawn from one vertex stream after a depth pass of the opaque sprite cores.
#include "gl/gl_draw.h"
#include "texture_compress.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace tv::detail {
namespace {

constexpr int kMaxTextureId = 1 << 16; // ids above this are refused (a core bug, not data)
// The depth pass writes its depth this many of the depth buffer's steps behind the sprite, so
// the sprite itself always passes in front of it when drawn in the scene.
constexpr float kDepthPassOffsetSteps = 2.0f;
constexpr uint8_t kWholeAlphaRef = 255;
// A sprite drawn twice costs a draw call and its pixels once more; it pays where it hides much:
// trees and rocks, not grass blades or a distant bush. Measured on the software renderer, sprites
// below these limits made the frame slower, not faster.
constexpr float kMinWholeAlphaShare = 0.3f;        // of the picture's texels
constexpr float kMinDepthFirstScreenShare = 0.01f; // of the frame's pixels

// One source for every variant: the Feature bits become #defines (see gl_draw.h).
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec3 aNormal;

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uDiffuse;
uniform vec4 uAmbient;
uniform vec3 uLightDir;
uniform vec2 uDetailTile;

uniform vec2 uFogRange; // start, end (view z)
uniform vec3 uFogColour;

out vec2 vUV;
out vec2 vDetailUV;
out vec4 vColour;
out float vFog;    // 1 clear .. 0 all fog, unclamped: it is linear in depth, so it interpolates
out vec3 vFogAdd; // per-vertex fog: the fog colour's share, added to the fogged colour

// The depth pass and the scene draw the same sprite with different variants: both must put it
// at exactly the same depth.
invariant gl_Position;

void main() {
  vec4 eye = uView * vec4(aPos, 1.0);
  gl_Position = uProjection * eye;
  vec4 c = VERTEX_COLOUR(aColour);
#ifdef LIT
  float len = length(aNormal);
  float lambert = len > 0.0 ? max(dot(aNormal / len, uLightDir), 0.0) : 1.0;
  c.rgb *= clamp(uAmbient.rgb + uDiffuse.rgb * lambert, 0.0, 1.0);
#endif
#ifdef FOG
  // View space looks along +z.
  vFog = (uFogRange.y - eye.z) / (uFogRange.y - uFogRange.x);
#ifdef FOG_PER_VERTEX
  float f = clamp(vFog, 0.0, 1.0);
  c.rgb *= f;
#ifdef FOG_TO_BLACK
  vFogAdd = vec3(0.0);
#else
  vFogAdd = (1.0 - f) * uFogColour;
#endif
#endif
#endif
  vColour = c;
  vUV = aUV;
  vDetailUV = aUV * uDetailTile;
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUV;
in vec2 vDetailUV;
in vec4 vColour;
in float vFog;
in vec3 vFogAdd;

uniform sampler2D uTexture;
uniform sampler2D uDetail;
uniform float uAlphaRef; // 0..255: fragments whose alpha is below it are discarded
uniform vec3 uFogColour;
uniform float uInvGamma;

out vec4 fragColour;

void main() {
  vec4 c = vColour;
#ifdef TEXTURED
  c *= texture(uTexture, vUV);
#endif
#ifdef DETAIL
  c.rgb = min(c.rgb * 2.0 * texture(uDetail, vDetailUV).rgb, 1.0); // mid grey keeps
#endif
#ifdef ALPHA_TEST
  if (c.a * 255.0 + 0.5 < uAlphaRef) discard;
#endif
#if defined(FOG) && defined(FOG_PER_VERTEX)
  c.rgb += vFogAdd; // the colour itself was fogged at the corners
#elif defined(FOG)
  float f = clamp(vFog, 0.0, 1.0);
#ifdef FOG_TO_BLACK
  c.rgb *= f;
#else
  c.rgb = mix(uFogColour, c.rgb, f);
#endif
#endif
#ifdef GAMMA
  c.rgb = pow(c.rgb, vec3(uInvGamma));
#endif
  fragColour = c;
}
)";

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

namespace {

GLuint CompileShader(GLenum kind, const std::string& defines, const char* body, std::string& err) {
  const char* sources[] = {kShaderPreamble, defines.c_str(), body};
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 3, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  err = std::string("shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

} // namespace

GLuint BuildShaderProgram(const std::string& defines, const char* vertexBody,
                          const char* fragmentBody, std::string& err) {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, defines, vertexBody, err);
  if (!vs) return 0;
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, defines, fragmentBody, err);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (ok) return prog;
  char log[1024] = {};
  glGetProgramInfoLog(prog, sizeof log, nullptr, log);
  err = std::string("shader link: ") + log;
  glDeleteProgram(prog);
  return 0;
}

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

bool GlDraw::BuildProgram(unsigned features, Program& out, std::string& err) {
  static constexpr struct {
    unsigned Bit;
    const char* Define;
  } kDefines[] = {{kTextured, "TEXTURED"},
                  {kDetail, "DETAIL"},
                  {kAlphaTest, "ALPHA_TEST"},
                  {kFog, "FOG"},
                  {kFogToBlack, "FOG_TO_BLACK"},
                  {kLit, "LIT"},
                  {kGamma, "GAMMA"},
                  {kFogPerVertex, "FOG_PER_VERTEX"}};
  std::string defines;
  for (const auto& d : kDefines)
    if (features & d.Bit) defines += std::string("#define ") + d.Define + "\n";

  out.Failed = true;
  const GLuint prog = BuildShaderProgram(defines, kVertexShader, kFragmentShader, err);
  if (!prog) return false;
  out.Id = prog;
  out.Failed = false;
  out.View = glGetUniformLocation(prog, "uView");
  out.Projection = glGetUniformLocation(prog, "uProjection");
  out.Diffuse = glGetUniformLocation(prog, "uDiffuse");
  out.Ambient = glGetUniformLocation(prog, "uAmbient");
  out.LightDir = glGetUniformLocation(prog, "uLightDir");
  out.DetailTile = glGetUniformLocation(prog, "uDetailTile");
  out.AlphaRef = glGetUniformLocation(prog, "uAlphaRef");
  out.FogRange = glGetUniformLocation(prog, "uFogRange");
  out.FogColour = glGetUniformLocation(prog, "uFogColour");
  out.InvGamma = glGetUniformLocation(prog, "uInvGamma");
  glUseProgram(prog);
  bound_.Program = prog;
  glUniform1i(glGetUniformLocation(prog, "uTexture"), 0);
  glUniform1i(glGetUniformLocation(prog, "uDetail"), 1);
  return true;
}

GlDraw::Program* GlDraw::ProgramFor(unsigned features) {
  Program& p = programs_[features];
  if (p.Id) return &p;
  if (p.Failed) return nullptr;
  std::string err;
  if (BuildProgram(features, p, err)) return &p;
  std::fprintf(stderr, "OpenGL: shader variant %u does not build: %s\n", features, err.c_str());
  return nullptr;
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

unsigned GlDraw::FeaturesOf(const DrawState& s, float texelsPerPixel) const {
  unsigned f = 0;
  if (s.Texture) f |= kTextured;
  // A detail id whose picture is gone is left out rather than sampled as black.
  if (s.DetailTexture && TextureFor(s.DetailTexture)) f |= kDetail;
  if (s.AlphaTest) f |= kAlphaTest;
  if (!s.Is2D && s.Fog && view_.Fog.Enabled) {
    f |= s.Blend == BlendKind::Additive ? kFog | kFogToBlack : kFog;
    // The detail grain multiplies and clamps before the fog, so it keeps the fog per pixel.
    if (texelsPerPixel < kInPerspective && s.Texture && !(f & kDetail)) f |= kFogPerVertex;
  }
  if (!s.Is2D && s.Lit) f |= kLit;
  if (invGamma_ != 1.0f) f |= kGamma;
  return f;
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
