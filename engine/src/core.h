// The engine core: the one object behind every tv:: handle. It owns the backend, the clock, the
// log, the texture and material registries, the meshes, the camera and fog, the 2D state, the
// input state and the draw trace. Everything here is computed on the CPU, backend-free.
#pragma once

#include "backend.h"
#include "clock.h"
#include "decode.h"
#include "input_state.h"
#include "log.h"
#include "textures.h"
#include "view.h"

#include <tv/tv.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv {

// A mesh's state: a billboard (one camera-facing quad) or a list of walls.
struct TVMesh::Impl {
  struct Wall {
    std::string Texture; // looked up by name at each draw
    float X1, Z1, X2, Z2, Height, BottomY, TileU, TileV;
  };
  std::string Name;
  bool Billboard = false;
  float Width = 1, Height = 1;
  std::vector<Wall> Walls;
  float Pos[3] = {0, 0, 0};
  float RotDeg[3] = {0, 0, 0};
  float Scale[3] = {1, 1, 1};
  Color Colour = 0xFFFFFFFF;
  int Texture = 0;
  detail::BlendKind Blend = detail::BlendKind::Opaque;     // from SetBlendMode
  detail::BlendKind ExtraBlend = detail::BlendKind::Alpha; // from SetAlphaBlending
  bool UsesAlphaBlending = false; // SetAlphaBlending was called: a translucent quad
  bool AlphaTest = false;
  int AlphaRef = 1;
  bool Backdrop = false; // drawn at the far plane (SetBackdrop)
  std::string Material;  // "" = unlit
  float UOffset = 0, VOffset = 0, UScale = 1, VScale = 1;
};

struct TVBitmapParts::Impl {
  detail::AtlasData Data;
  std::unordered_map<uint32_t, detail::AtlasGlyph> Glyphs; // by code point
  int Texture = 0;
};

} // namespace tv

namespace tv::detail {

struct Material {
  std::string Name;
  float Emissive[4] = {0, 0, 0, 0}; // a share of it lights the mesh (materials.cpp)
  float Diffuse[4] = {1, 1, 1, 1};
  float Ambient[4] = {0.2f, 0.2f, 0.2f, 1};
};

// Geometry that stays for many frames (the landscape): handed to the backend on its first draw
// and again whenever the backend changes, then drawn by runs of its index list.
struct StaticMesh {
  std::vector<Vertex> Vertices;
  std::vector<uint32_t> Indices; // a triangle list
  int Id = 0;                    // the core's, given on the first upload
  uint64_t UploadedTo = 0;       // Serial of the backend that holds it, 0 = none
};

class Core final : public EventSink {
public:
  explicit Core(BackendKind kind);
  ~Core() override;

  // EventSink: platform events between frames.
  void OnQuit() override;
  void OnKey(int directInputCode, bool down) override;
  void OnMouseMove(int x, int y, int dx, int dy) override;
  void OnMouseButton(int button, bool down) override;
  void OnPad(const PadInput& pad) override;
  void OnNote(const std::string& line) override;
  void OnAway(double ms) override;

  void PumpEvents();
  void DrawFpsReadout();
  void TakeScreenshot(const std::string& path);

  // Drawing: every request goes through here in call order (only inside a frame on a device).
  bool CanDraw() const { return deviceReady && inFrame && backend; }
  void Draw3D(const DrawState& state, const Vertex* v, int count, const TraceEntry* trace);
  void Draw2D(const DrawState& state, const Vertex* v, int count, const TraceEntry* trace);
  void DrawMesh(const DrawState& state, StaticMesh& mesh, const IndexRun* runs, int runCount,
                const TraceEntry* trace);
  void ReleaseMesh(StaticMesh& mesh); // before its geometry changes or it goes
  void Record(const TraceEntry& e);
  void MarkViewDirty() { viewDirty = true; }

  // Textures (textures.cpp).
  int LoadTexture(const std::string& path, const std::string& name, int width, int height,
                  Color key);
  int AddTexture(const std::string& name, const Image& img); // "" = the engine's own
  void FreeTexture(int id);
  void UploadPendingTextures();       // once the device exists
  bool DrawableTexture(int id) const; // an id that names a loaded texture

  // Meshes (mesh.cpp).
  TVMesh* NewMesh(const std::string& name, bool billboard);
  void DestroyMesh(TVMesh* mesh);
  DrawState MeshState(const TVMesh::Impl& m, int texture) const;
  void RenderMesh(TVMesh& mesh);
  void RenderSunGlow();

  // 2D (screen2d.cpp, text.cpp).
  DrawState State2D(int texture) const;
  void Quad2D(int texture, const float x[4], const float y[4], const float u[4], const float v[4],
              const Color c[4], const TraceEntry& t);
  void Rect2D(int texture, float x1, float y1, float x2, float y2, float u1, float v1, float u2,
              float v2, const Color c[4], const TraceEntry& t);
  void Circle2D(float x, float y, float radius, int segments, Color colour);
  bool AtlasTextureSize(const TVBitmapParts& atlas, float& w, float& h) const;
  void DrawGlyphs(const TVBitmapParts& atlas, const std::string& text, float x, float y, float sx,
                  float sy, float spacing, Color colour, const char* what);
  const TVBitmapParts* ConsoleFont();

  // Materials (materials.cpp).
  int CreateMaterial(const std::string& name);
  Material* FindMaterial(int id);
  const Material* FindMaterial(const std::string& name) const;
  void DeleteAllMaterials();
  int MaterialIdByName(const std::string& name) const;

  BackendKind kind;
  std::unique_ptr<Backend> backend;
  bool deviceReady = false;
  bool quit = false;
  std::string title;
  std::string baseDir;
  int width = 0, height = 0;

  Log log;
  Clock clock;
  bool showFps = false;
  bool inFrame = false;
  int64_t framesPresented = 0;

  TextureRegistry textures;
  int textureQuality = 1;        // 2 = later loads at half size
  bool compressTextures = false; // later loads are kept as DXT blocks
  struct PendingUpload {
    int Id;
    Image Picture;
    bool Compressed;
  };
  std::vector<PendingUpload> pendingUploads; // loaded before the device existed
  std::vector<Material> materials;           // id = index + 1

  std::vector<std::unique_ptr<TVMesh>> meshes; // destroyed handles stay, dead, until shutdown
  int nextStaticMeshId = 1;
  int trianglesThisFrame = 0, trianglesLastFrame = 0;

  ViewState view;
  bool viewDirty = true;

  // 2D state.
  BlendKind blend2D = BlendKind::Alpha;

  InputState input;

  // Screenshot request (frame counted from 0 at the first BeginFrame).
  std::string screenshotPath;
  int64_t screenshotFrame = -1;

  // The console font (TVScreen2DText), loaded on CreateFont.
  std::unique_ptr<TVBitmapParts> consoleFont;
  bool consoleFontTried = false;
  std::vector<std::string> fontNames;

  bool tracing = false;
  std::vector<TraceEntry> trace, lastTrace;
  std::vector<Vertex> scratch; // geometry of the request being drawn
};

// The engine core of the running TVEngine, or null when there is none.
Core* TheCore();

// Helpers shared by the handle classes.
std::string Lower(const std::string& s);
std::string NormalisePath(const std::string& path); // "\" → "/"
void UnpackColour(Color c, float out[4]);           // 0xAARRGGBB → r, g, b, a in 0..1
Color ScaleAlpha(Color c, float factor);

} // namespace tv::detail
