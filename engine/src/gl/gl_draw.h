// Drawing with OpenGL 3.3 core or WebGL 2 (gl_api.h): the shader programs, the texture table, the
// batcher that merges consecutive triangles of equal DrawState into one draw call, and the frame's
// recording: every batch goes into one vertex stream, uploaded once, after a depth pass of the
// opaque sprite cores.
#pragma once

#include "backend.h"
#include "letterbox.h"
#include "opaque_cores.h"
#include "texel_scale.h"
#include "visible_bounds.h"

#include "gl/gl_api.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tv::detail {

// Compiles a vertex and a fragment shader body (GLSL 330 core or 300 es, after `defines`) and links
// them; 0 with the reason in err when either fails.
GLuint BuildShaderProgram(const std::string& defines, const char* vertexBody,
                          const char* fragmentBody, std::string& err);

class GlDraw {
public:
  // Needs the window's context current. False with err set when the shaders do not build.
  bool Init(std::string& err);
  void Shutdown();

  // Full-screen gamma (1 = none), applied to every colour written: out = in^(1/gamma).
  void SetGamma(float gamma);

  void UploadTexture(int id, const Image& img, bool compressed = false);
  void FreeTexture(int id);

  // A frame of width × height logical pixels shown in `picture` of a drawable drawW × drawH
  // (rows counted from the top); what lies outside the picture is cleared black.
  void BeginFrame(int width, int height, int drawW, int drawH, const PixelRect& picture,
                  uint32_t clearColour);
  void SetView(const FrameView& view);
  void Draw(const DrawState& state, const Vertex* vertices, int count);
  // Static meshes live in buffers of their own: drawn by index, each vertex shaded once a draw.
  void UploadMesh(int id, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                  int indexCount);
  void FreeMesh(int id);
  void DrawMesh(const DrawState& state, int id, const IndexRun* runs, int runCount);
  // Draws everything recorded so far: the depth pass first, then every draw in call order.
  void Flush();
  // Counting is switched on and off between frames; EndCount closes the frame's query and waits
  // for its result.
  void CountFragments(bool on);
  void EndCount();
  uint64_t FragmentsLastFrame() const { return fragments_; }
  // The back buffer's pixels of `rect` (rows counted from the top of a drawable drawH high), top
  // row first, alpha forced opaque.
  bool ReadPixels(const PixelRect& rect, int drawH, Image& out);

private:
  // Features a shader variant is built with. llvmpipe runs both sides of a branch under a mask,
  // so every feature a batch does not use is compiled out rather than switched off by uniform.
  enum Feature : unsigned {
    kTextured = 1,
    kDetail = 2,
    kAlphaTest = 4,
    kFog = 8,
    kFogToBlack = 16, // additive light fades out in fog: fog hides light, it adds no colour
    kLit = 32,
    kGamma = 64,
    // Fog worked out at the corners of a batch whose triangles each lie square to the view: at
    // one depth the fog is the same all over, so the pixels only add the fog colour.
    kFogPerVertex = 128,
    kVariants = 256,
  };
  struct Program {
    GLuint Id = 0;
    bool Failed = false; // tried and did not build: its batches are not drawn
    GLint View = -1, Projection = -1, Diffuse = -1, Ambient = -1, LightDir = -1;
    GLint DetailTile = -1, AlphaRef = -1, FogRange = -1, FogColour = -1, InvGamma = -1;
    // What this program was last given, so that a batch sends only the uniforms that changed
    // (each one sent makes the driver revalidate the draw).
    unsigned SentView = 0; // viewUniforms_ when the view, light, fog and gamma were sent
    bool Sent2D = false;
    DrawState Sent;
  };

  // texelsPerPixel is the batch's (kInPerspective when its depth varies).
  unsigned FeaturesOf(const DrawState& s, float texelsPerPixel) const;
  Program* ProgramFor(unsigned features);
  bool BuildProgram(unsigned features, Program& out, std::string& err);
  GLuint TextureFor(int id) const; // 0 when none was uploaded
  // Binds the picture of unit 0 or 1 with its filter: one mip level (texelsPerPixel picks it)
  // without blending between levels, or, in perspective, every level through perspectiveSampler.
  void BindTexture(GLenum unit, int id, float texelsPerPixel, GLuint perspectiveSampler);
  void ApplyState(Program& p, const DrawState& s, float texelsPerPixel);
  void SelectTextureUnit(GLenum unit);
  // Ends the open batch: its vertices, cut, go into the frame's stream as one recorded draw.
  void CloseBatch();
  // The batch's billboard quads cut to what their picture shows at the level it is drawn from,
  // appended to stream_.
  void CutBatchInto(int level);
  // The recorded view from views_ as the one the next draws use.
  void UseView(int index);
  // The sprites OpaqueCoreFinder picks are drawn once more before everything, near to far,
  // writing only the depth of their whole-alpha texels. What lies behind those texels is hidden
  // in the finished picture either way, and is now rejected before it is shaded: the ground, the
  // sky and the far scenery behind a wood's trunks and leaves. Collecting adds the pass's
  // vertices to stream_.
  void CollectDepthPass();
  // Whether a sprite batch hides enough to pay for drawing it twice: its picture mostly whole
  // alpha, and large on the screen.
  bool WorthDrawingDepthFirst(int texture, float texelsPerPixel) const;
  void DrawDepthPass();

  Program programs_[kVariants];
  // What GL holds now, so that a batch sends only the state that differs from the last one's:
  // most batches differ in their texture alone, and in the browser every call is a trip through
  // WebGL's checks. Forgotten when a Flush starts, as anything may have touched GL in between.
  struct BoundState {
    static constexpr GLuint kUnknown = ~GLuint(0);
    static constexpr int kUnits = 2; // the picture and the detail grain
    GLuint Program = kUnknown;
    int Blending = -1, DepthTest = -1, DepthWrite = -1; // -1 unknown
    GLenum BlendTo = 0; // the destination's blend factor; 0 (GL_ZERO, never used) unknown
    float DepthNear = -1.0f;
    GLenum ActiveUnit = 0; // none known (the units count from GL_TEXTURE0)
    GLuint Texture[kUnits] = {kUnknown, kUnknown};
    GLuint Sampler[kUnits] = {kUnknown, kUnknown};
  };
  BoundState bound_;
  GLuint vao_ = 0, vbo_ = 0; // the batches' stream
  struct Mesh {
    GLuint Vao = 0, Vertices = 0, Indices = 0;
    int IndexCount = 0;
  };
  std::unordered_map<int, Mesh> meshes_; // by the core's mesh id
  std::vector<GLsizei> runCounts_;       // a DrawMesh's runs as glMultiDrawElements takes them
  std::vector<const void*> runOffsets_;
  struct Texture {
    GLuint Id = 0; // 0 = free slot
    int Width = 0, Height = 0;
    int Levels = 1;    // mip levels
    int BaseLevel = 0; // the level sampled first, as last set
    VisibleBounds Visible;
    float WholeAlphaShare = 0; // of its texels, those of full alpha
  };
  std::vector<Texture> textures_;            // by texture id
  GLuint plainSampler_ = 0, mipSampler_ = 0; // one level, bilinear; all levels, trilinear
  GLuint detailSampler_ = 0;                 // all levels, bilinear from the nearest
  // Where kLevelBySampler: bilinear from one level each, the pictures' base level left at 0.
  static constexpr int kMaxMipLevels = 16; // a side of up to 32768 texels
  GLuint levelSamplers_[kMaxMipLevels] = {};
  bool canCompress_ = false; // the driver takes DXT blocks
  ScreenMapping mapping2D_, mapping3D_;
  int pictureW_ = 1, pictureH_ = 1; // drawable pixels the frame is shown in
  float invGamma_ = 1.0f;

  FrameView view_{};
  unsigned viewUniforms_ = 1;  // moves on whenever the view, the frame size or the gamma change
  int width_ = 0, height_ = 0; // drawable size of the current frame

  GLuint fragmentQuery_ = 0; // non-zero while counting
  bool counting_ = false;    // a query is open in this frame
  uint64_t fragments_ = 0;

  DrawState batchState_;
  float batchTexelsPerPixel_ = 0; // the most over the batch's triangles (TexelsPerPixel)
  std::vector<Vertex> batch_;
  std::vector<int> batchQuads_; // where six-vertex draws start in batch_: billboards, maybe

  // The frame as recorded since the last Flush.
  struct Command {
    DrawState State;
    float TexelsPerPixel = 0; // a batch's; kInPerspective for a mesh
    int View = 0;             // in views_
    int MeshId = -1;          // -1: a batch, First and Count vertices in stream_
    int First = 0, Count = 0; // a mesh: runs in meshRuns_
  };
  std::vector<Command> commands_;
  std::vector<FrameView> views_; // the view current at the last Flush, then each one set since
  std::vector<Vertex> stream_;   // every batch's vertices, then the depth pass's
  std::vector<IndexRun> meshRuns_;
  struct DepthDraw {
    int Texture = 0;
    float TexelsPerPixel = 0;
    int View = 0;
    int First = 0, Count = 0; // vertices in stream_
  };
  std::vector<DepthDraw> depthDraws_;
  OpaqueCoreFinder cores_;
  std::vector<uint8_t> coreFlags_; // by command: its cores go into the depth pass
  int viewInUse_ = 0;              // index in views_ of view_ while drawing
};

} // namespace tv::detail
