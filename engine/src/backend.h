// The seam between the engine core and a backend. The core computes everything the game can
// observe (placement, projection, fog values, 2D geometry, glyph layout) and hands the backend
// finished triangles in call order; a backend only turns them into pixels and feeds platform
// events back. gl/ draws them with OpenGL 3.3; headless/ records them.
#pragma once

#include "decode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv::detail {

// One vertex as the core emits it: position in world units (3D) or pixels (2D, z = 0, origin at
// the top-left corner, y down), texture coordinates ((0, 0) is the picture's top-left pixel,
// coordinates outside 0..1 repeat the picture), colour 0xAARRGGBB and a normal for lighting
// (3D only).
struct Vertex {
  float X, Y, Z;
  float U, V;
  uint32_t Colour;
  float NX, NY, NZ;
};

enum class BlendKind : uint8_t {
  Opaque,   // no blending
  Alpha,    // src alpha, one minus src alpha
  Additive, // src alpha, one
};

// Everything that decides how a batch of triangles is drawn. Batches with equal state may be
// merged by the backend.
struct DrawState {
  int Texture = 0;          // texture id, 0 = untextured (white)
  int DetailTexture = 0;    // second texture, rgb ×= 2 × detail.rgb (mid grey keeps), 0 = none
  float DetailTileU = 1.0f; // detail texture repeats over the primary 0..1 range
  float DetailTileV = 1.0f;
  BlendKind Blend = BlendKind::Opaque;
  bool AlphaTest = false; // discard fragments with alpha below 1/255 · AlphaRef
  uint8_t AlphaRef = 1;
  bool DepthTest = true;
  bool DepthWrite = true;
  bool Fog = false; // linear fog by eye distance (z), values from the frame's FogParams
  // Shaded under the one fixed light (FrameView::LightDir): rgb ×= clamp(Ambient.rgb +
  // Diffuse.rgb × max(dot(normal, LightDir), 0), 0, 1); alpha is not touched.
  bool Lit = false;
  float Diffuse[4] = {1, 1, 1, 1};
  float Ambient[4] = {0, 0, 0, 0};
  bool Is2D = false; // pixel coordinates, orthographic, no depth
  // Depth pinned to the far plane: shows only where nothing was drawn yet, so a backdrop drawn
  // after the opaque ground costs only the pixels the ground leaves open.
  bool AtFarPlane = false;
};

struct FogParams {
  bool Enabled = false;
  float Start = 0, End = 1;
  float R = 0, G = 0, B = 0;
};

// Column-major 4 × 4 matrices as OpenGL takes them: clip = Projection × View × world. View space
// is x right, y up, z along the view direction (the camera looks along +z); Projection maps view
// z from kNearPlane to the far plane onto clip z -1..1 with w = view z. Fog is linear in view z:
// f = clamp((End - z) / (End - Start), 0, 1), rgb = mix(fog rgb, rgb, f). No face culling: a
// mirrored billboard turns its back to the camera. SetView may come again within a frame when
// the camera or the fog changes; later draws use the latest view.
constexpr float kNearPlane = 0.1f; // world units
struct FrameView {
  float View[16];
  float Projection[16];
  int Width = 0, Height = 0;
  FogParams Fog;
  float LightDir[3] = {0, 0, -1}; // unit vector towards the one fixed light, world space
};

// What the connected gamepads hold, merged (buttons of any pad, the stick of the pad pushed
// furthest), before the dead zone: the stick in -1..1 per axis, y down.
struct PadInput {
  bool Connected = false;
  uint32_t Buttons = 0; // bit i: tv::PadButton i held
  float X = 0, Y = 0;
  bool operator==(const PadInput& o) const {
    return Connected == o.Connected && Buttons == o.Buttons && X == o.X && Y == o.Y;
  }
};

// A run of a static mesh's index list: First and Count in indices, three per triangle.
struct IndexRun {
  int First = 0, Count = 0;
};

// A static mesh a backend can take: indices in range, whole triangles.
bool ValidMesh(int vertexCount, const uint32_t* indices, int indexCount);
// A run cut to the index list's bounds and to whole triangles, from a triangle's start.
IndexRun ClampRun(IndexRun run, int indexCount);

// Platform events a backend feeds to the core between frames.
class EventSink {
public:
  virtual ~EventSink() = default;
  virtual void OnQuit() = 0;
  virtual void OnKey(int directInputCode, bool down) = 0;
  // x, y in the game's logical pixels (the backend undoes its scaling); dx, dy the mouse's own
  // relative motion.
  virtual void OnMouseMove(int x, int y, int dx, int dy) = 0;
  virtual void OnMouseButton(int button, bool down) = 0; // 1, 2, 3
  // The pads changed (one call per platform event, so a press and release within a frame are
  // both seen).
  virtual void OnPad(const PadInput&) {}
  virtual void OnNote(const std::string&) {} // a line for the log (pads found, lost, unusable)
  // The platform ran no frames for ms milliseconds (a browser page out of sight): that time is
  // not the game's, or the first frame back would last as long.
  virtual void OnAway(double /*ms*/) {}
};

class Backend {
public:
  Backend();
  virtual ~Backend() = default;
  // Tells backends apart over the core's life: a mesh uploaded to one is uploaded again to the
  // next, even one made at the same address.
  const uint64_t Serial;
  virtual bool CreateWindowed(int width, int height, const std::string& title) = 0;
  virtual bool CreateFullscreen(int width, int height, float gamma, const std::string& title) = 0;
  // Why the last Create* failed (for the log), "" when it did not.
  virtual std::string LastError() const { return {}; }
  virtual void SetTitle(const std::string& title) = 0;
  virtual void GetDrawableSize(int& width, int& height) const = 0;
  virtual void GetWindowCentre(int& x, int& y) const = 0; // desktop pixels
  virtual int RefreshRate() const = 0;                    // Hz, 0 when unknown
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;

  // compressed: kept as DXT blocks with a mip chain made here, for pictures that are drawn small
  // or seldom (sampling them costs more than sampling RGBA on a software renderer).
  virtual void UploadTexture(int id, const Image& img, bool compressed = false) = 0;
  virtual void FreeTexture(int id) = 0;

  virtual void BeginFrame(uint32_t clearColour) = 0;
  virtual void SetView(const FrameView& view) = 0; // before the 3D draws of a frame
  // count vertices, three per triangle (a triangle list).
  virtual void DrawTriangles(const DrawState& state, const Vertex* vertices, int count) = 0;
  // Static meshes (the landscape): vertices and a triangle list of indices into them, handed over
  // once under the core's id; a draw names runs of the list. This base keeps a copy and draws the
  // runs as plain triangles through DrawTriangles; a backend with buffers of its own keeps the
  // mesh there and shades each vertex once. Drawn in perspective: every mip level, trilinear.
  virtual void UploadMesh(int id, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                          int indexCount);
  virtual void FreeMesh(int id);
  virtual void DrawMesh(const DrawState& state, int id, const IndexRun* runs, int runCount);
  virtual void EndFrame() = 0; // present
  // Fragments that passed the depth and alpha tests in the last presented frame, counted only
  // while switched on (a GPU query that waits for the frame to finish); 0 where not counted.
  virtual void CountFragments(bool) {}
  virtual uint64_t FragmentsLastFrame() const { return 0; }
  virtual bool ReadFrame(Image& out) = 0; // the last presented frame, top row first

  virtual void PollEvents(EventSink& sink) = 0;
  virtual void WarpPointer(int desktopX, int desktopY) = 0;

  // Desktop full screen on or off at any time (the drawable changes, the logical size does not).
  virtual void SetFullScreen(bool) {}
  virtual bool IsFullScreen() const { return false; }
  virtual void Rumble(float /*strength01*/, int /*durationMs*/) {}

private:
  struct KeptMesh {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
  };
  std::unordered_map<int, KeptMesh> keptMeshes_;
  std::vector<Vertex> meshTriangles_; // the runs of a DrawMesh as a triangle list
};

std::unique_ptr<Backend> CreateGlBackend();
std::unique_ptr<Backend> CreateHeadlessBackend();

} // namespace tv::detail
