// The tv:: engine layer: the 3D/2D drawing, texture, input, clock and log services the game
// talks to. Game code includes only this header; SDL and OpenGL stay inside engine/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {

using Color = uint32_t; // packed 0xAARRGGBB

// Colour keys for TVTextureFactory::LoadTexture.
constexpr Color kKeyAlpha = 0xFFFAFFAC; // -327764: keep the picture's own alpha
constexpr Color kKeyNone = 0;           // draw opaque
constexpr Color kKeyBlack = 0xFF000000; // black pixels become transparent

enum class BackendKind { GL, Headless };

// One key event as TVInputEngine::GetKeyBuffer hands it out: 8 bytes.
struct TVKeyEvent {
  int16_t Pressed = 0;
  int16_t Released = 0;
  int32_t Code = 0; // DirectInput scan code
};
static_assert(sizeof(TVKeyEvent) == 8);

// DirectInput scan codes the game uses by name (the input layer maps the whole keyboard).
namespace key {
constexpr int Escape = 1, W = 17, A = 30, S = 31, D = 32, Z = 44, X = 45, Space = 57;
constexpr int Up = 200, Left = 203, Right = 205, Down = 208;
// For menus, bindings and the full-screen chord (Alt+Enter, F11). Enter is the main one;
// the keypad's has a code of its own.
constexpr int Backspace = 14, Tab = 15, Return = 28, Enter = Return, LeftCtrl = 29, LeftShift = 42,
              RightShift = 54, LeftAlt = 56, F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64,
              F7 = 65, F8 = 66, F9 = 67, F10 = 68, F11 = 87, F12 = 88;
constexpr int KeypadEnter = 156, RightCtrl = 157, RightAlt = 184, Home = 199, PageUp = 201,
              End = 207, PageDown = 209, Insert = 210, Delete = 211;
} // namespace key

// The DirectInput code of a key by SDL's scancode name ("W", "Up", "Left Shift", "Return",
// "F11"; case does not matter; "Enter" and "Esc" are taken too), 0 for a name SDL does not
// know or a key the engine has no code for. Works before and without a window.
int KeyFromName(const std::string& sdlKeyName);
// SDL's name for a DirectInput code ("Return", "Left Alt"), "" for a code no key has.
std::string KeyName(int code);

// Gamepads: every pad SDL's game-controller layer knows, by its Xbox-style layout (South is A
// on an Xbox pad, Cross on a PlayStation one). All connected pads act as one.
enum class PadButton : uint8_t {
  South,
  East,
  West,
  North,
  Start,
  Back,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};
constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
// The left stick reads 0 until it leaves this circle; beyond it the reading grows from 0 to 1
// at the rim, in the stick's own direction (a radial dead zone).
constexpr float kPadDeadZone = 0.25f;
// A stick reading (after the dead zone) that crosses this along an axis is a d-pad press in that
// direction (GetPadPresses); the axis must come back under kPadFlickRearm before it counts again.
constexpr float kPadFlickThreshold = 0.5f;
constexpr float kPadFlickRearm = 0.35f;

struct PadState {
  float StickX = 0; // left stick after the dead zone, -1 (left) .. 1 (right)
  float StickY = 0; // -1 (up) .. 1 (down), as SDL and the screen count
  bool Buttons[kPadButtonCount] = {};
  bool Held(PadButton b) const { return Buttons[static_cast<int>(b)]; }
};

// A request the headless backend records (tests read the trace of a frame). Only what is drawn
// is recorded: a mesh whose texture id names no texture leaves no entry.
struct TraceEntry {
  std::string
      What; // "mesh", "landscape", "water", "sun", "box", "texture", "atlas", "text", "circle"
  std::string Mesh;    // mesh name for "mesh"
  std::string Texture; // texture name, "" when none
  float X = 0, Y = 0, Z = 0;
  float W = 0, H = 0; // 2D size, or mesh scale x/y
  Color Colour = 0xFFFFFFFF;
  std::string Text; // text for "text"/"atlas" text
};

class TVEngine;
class TVScene;

// ---------------------------------------------------------------------------------------------
class TVEngine {
public:
  explicit TVEngine(BackendKind backend = BackendKind::GL);
  ~TVEngine();
  TVEngine(const TVEngine&) = delete;
  TVEngine& operator=(const TVEngine&) = delete;

  void SetBaseDirectory(const std::string& dir);
  void SetLogFile(const std::string& path);
  void EnableLogFile(bool on);
  // One line, flushed at once. Lines written before the log file is first enabled are kept and
  // written then; the file starts afresh when it is first enabled.
  void WriteLog(const std::string& line);
  void ShowEngineFps(bool on);

  // Device. The window caption is set with SetWindowTitle before or after.
  void SetWindowTitle(const std::string& title);
  // A window with a client area of width × height centred on the desktop.
  bool InitWindowed(int width, int height);
  // Full screen at width × height, 32-bit, at the desktop's refresh rate.
  bool InitFullscreen(int width, int height, float gamma);
  // Full screen at the desktop's own resolution, or back to the window the player had (its
  // size and place), at any time; no restart, textures kept. The game keeps drawing at its
  // logical size (GetViewportSize); the picture is scaled to the screen keeping its aspect, with
  // black bars. Headless: the flag is kept, nothing else happens.
  void SetFullScreen(bool on);
  bool IsFullScreen() const;
  // Desktop coordinates of the centre of the window's outer rectangle (0, 0 in full screen).
  void GetWindowCentre(int& x, int& y) const;
  // The game's logical picture size: the size the device was made with, whatever the window
  // size is now. Screenshots are of this size.
  void GetViewportSize(int& width, int& height) const;
  void ShowMessageBox(const std::string& title, const std::string& text); // headless: log only

  void BeginFrame(Color clear = 0);
  // Presents the frame (with the FPS read-out when shown), takes a requested screenshot, waits
  // for the frame cap on the real clock, and pumps events.
  void EndFrame();
  // Pumps platform events (window close, keys, mouse, scripted input for the next frame).
  void PumpEvents();
  bool QuitRequested() const; // the window was closed
  void RequestQuit();

  float GetFrameTimeMs() const; // last frame's time
  float GetFps() const;
  double GetTickMs() const;      // millisecond counter
  void Delay(int ms);            // with a fixed step: advances the clock, no sleep
  int64_t GetFrameCount() const; // frames presented so far
  // Benchmarks: counts the fragments each frame writes (GL; it waits for every frame to finish,
  // so frames are not timed while it is on). FragmentsLastFrame is 0 while off.
  void CountFragments(bool on);
  uint64_t FragmentsLastFrame() const;

  // Deterministic runs and tools.
  // 0 = real time with a frame cap. Switched on before the first frame, the counter starts at 0.
  void SetFixedFrameMs(float ms);
  bool HasFixedFrameStep() const;                // the clock follows frames, not the wall
  bool LoadInputScript(const std::string& path); // design.md §5 format; false + log on error
  // Saves frame `frame` (counted from 0) as a PNG once it is presented (GL; headless: log only).
  void RequestScreenshot(const std::string& path, int64_t frame);
  bool SaveScreenshot(const std::string& path); // the last presented frame (GL)
  BackendKind Backend() const;
  const std::vector<TraceEntry>& Trace() const;          // headless: requests of the current frame
  const std::vector<TraceEntry>& LastFrameTrace() const; // headless: the last presented frame
};

// ---------------------------------------------------------------------------------------------
class TVGlobals {
public:
  Color MakeColor(float r, float g, float b, float a) const;
  Color MakeColor255(int r, int g, int b, int a) const;
  int GetTextureByName(const std::string& name) const; // 0 when there is none
  float Distance2D(float x1, float y1, float x2, float y2) const;
  float Cos(float degrees) const;
  float Sin(float degrees) const;
};

// ---------------------------------------------------------------------------------------------
class TVTextureFactory {
public:
  // Returns the texture id (> 0), or 0 when the file is missing or unreadable (one log line).
  // A width and height both given (> 0) resize the picture; -1 keeps the file's size.
  int LoadTexture(const std::string& path, const std::string& name, int width = -1, int height = -1,
                  Color colourKey = kKeyNone);
  void SetTextureQuality(int quality); // 1 full, 2 half size for later loads
  // On: later loads are kept block-compressed (DXT) by the renderer, at a quarter of their size
  // (an eighth when opaque) and a little detail lost. Worth it for sprites drawn small and
  // pictures shown seldom; not for the ground and the scenery that cover the screen, which a
  // software renderer samples more slowly from blocks.
  void SetTextureCompression(bool on);
  void DeleteTexture(int id);
  void DeleteAllTextures();
  bool GetTextureSize(int id, int& width, int& height) const;
  int GetTextureMemoryFree() const; // bytes available (a figure for the log)
  int GetTextureMemoryUsed() const; // bytes used by loaded textures
};

// ---------------------------------------------------------------------------------------------
class TVMaterialFactory {
public:
  int CreateMaterial(const std::string& name);
  int CreateColourMaterial(const std::string& name, float r, float g, float b, float a); // diffuse
  void SetEmissive(int mat, float r, float g, float b, float a); // a share of it is drawn
  void SetDiffuse(int mat, float r, float g, float b, float a);
  void SetAmbient(int mat, float r, float g, float b, float a);
  int GetMaterialByName(const std::string& name) const; // 0 when none
  void DeleteAllMaterials();
};

// ---------------------------------------------------------------------------------------------
// A mesh: a billboard (a quad in an x-y plane centred on its position) or a set of walls. A
// destroyed mesh's handle stays valid until the engine goes away; calls on it do nothing.
class TVMesh {
public:
  void SetPosition(float x, float y, float z);
  // Roll about z first, then x, then y: (0, 180, a) mirrors a sprite tilted by a.
  void SetRotation(float xDeg, float yDeg, float zDeg);
  void SetScale(float x, float y, float z);
  void SetColor(Color colour);
  void SetTexture(int textureId); // 0: drawn untextured (white × colour)
  // 0 opaque, 1 and 2 alpha blending, 3 to 5 additive. Sprites with the alpha test write depth;
  // blended meshes without it only test depth.
  void SetBlendMode(int mode);
  // Pixels whose alpha (0..255) is below minAlpha are discarded.
  void SetAlphaTest(bool on, int minAlpha = 1);
  // A backdrop lies at the far plane whatever its position: it shows only where nothing was
  // drawn before it, so the sky is drawn after the ground and costs only what the ground leaves.
  void SetBackdrop(bool on);
  // on: blend by mode (5 = additive glow); off: the mesh's own blend mode. Either way the mesh
  // becomes a translucent quad that does not write depth (particles, pick-up halos).
  void SetAlphaBlending(bool on, int mode);
  void SetMaterial(const std::string& name); // lit by its diffuse and ambient; "" = unlit
  // Texture coordinates become uv × scale + offset; a scale of 0 leaves that axis unscaled.
  // The sky drifts because the game passes an offset that grows with the clock.
  void SetTextureScroll(float uOffset, float vOffset, float uScale, float vScale);
  void ResetGeometry();
  // A vertical wall from (x1, z1) to (x2, z2), height h, bottom at y, texture tiled tileU × tileV.
  void AddWall(const std::string& textureName, float x1, float z1, float x2, float z2, float height,
               float bottomY, float tileU, float tileV);
  void Render(); // drawn now, in call order

  const std::string& Name() const;
  float PosX() const;
  float PosY() const;
  float PosZ() const;
  int Texture() const;
  Color Colour() const;

  struct Impl;
  explicit TVMesh(Impl* impl);
  ~TVMesh();
  Impl* impl_;
};

// ---------------------------------------------------------------------------------------------
class TVScene {
public:
  // A camera-facing quad of width × height (world units) at (x, y, z).
  TVMesh* CreateBillboard(int textureId, float x, float y, float z, float width, float height,
                          const std::string& name = "");
  TVMesh* CreateMesh(const std::string& name);
  void DestroyMesh(TVMesh* mesh);
  void DestroyAllMeshes();
  int GetTriangleCount() const; // triangles drawn in the last frame
  void SetViewFrustum(float fovDeg, float farPlane);
};

// ---------------------------------------------------------------------------------------------
class TVLandscape {
public:
  TVLandscape();
  ~TVLandscape();
  bool LoadFromFile(const std::string& path); // false + log line on a bad file
  bool Loaded() const;
  float GetHeight(float x, float z) const;                        // 0 when nothing is loaded
  float SlopeAngle(float x1, float z1, float x2, float z2) const; // degrees
  // The colour picture lies over the whole field as on a map: its left edge along the smallest
  // x, its top edge along the largest z.
  void SetTexture(const std::string& name);
  void SetDetailTexture(const std::string& name);
  void SetDetailTiling(bool on, float tilesX, float tilesZ);
  void SetMaterial(const std::string& name);
  void EnableWater(bool on);
  void SetWaterTexture(const std::string& name);
  void SetWaterScale(float scale); // the picture repeats `scale` times across the field's width
  void SetWaterHeight(float y);
  void SetWaterOpacity(float opacity); // 0..1, clamped
  // The water surface writes depth: what stands in the water is hidden below its surface.
  void RenderWater(bool on);
  void Render();
  void Destroy();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------
class TVCamera {
public:
  void SetPositionAndLookAt(float x, float y, float z, float lx, float ly, float lz);
  void SetPosition(float x, float y, float z);
  void GetPosition(float& x, float& y, float& z) const;
};

// ---------------------------------------------------------------------------------------------
class TVAtmosphere {
public:
  void SetFogRange(float start, float end); // linear fog
  void SetFogColor(float r, float g, float b);
  void EnableFog(bool on);
  void RenderSun(); // a soft additive glow where the mesh named "sunmesh" stands (none: nothing)
  void Reset();
};

// ---------------------------------------------------------------------------------------------
class TVBitmapParts {
public:
  TVBitmapParts();
  ~TVBitmapParts();
  bool LoadXML(const std::string& path); // false + log line on a bad file
  void SetTexture(int textureId);
  int GetTexture() const;
  int GetPartIndex(const std::string& name) const; // -1 when missing
  bool GetPart(int index, int& x, int& y, int& w, int& h) const;
  int LineHeight() const;
  // How far text drawn from this atlas by DrawAtlasText at this scale and spacing reaches right
  // of its start: the right edge of the widest line's last glyph; 0 when no glyph is drawn.
  float TextWidth(const std::string& utf8, float scaleX, float spacing = 0) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------
// Screen pixels, origin top-left, y down. Corner colours c1..c4 are top-left, top-right,
// bottom-left, bottom-right, where top is the y1 edge and left the x1 edge.
class TVScreen2DImmediate {
public:
  void SetBlendMode(int mode);            // 2 and 5: alpha blending
  void SetBlendFactors(int src, int dst); // source alpha (or one) to one adds; else alpha
  void DrawFilledBox(float x1, float y1, float x2, float y2, Color c1, Color c2, Color c3,
                     Color c4);
  void DrawTexture(int textureId, float x1, float y1, float x2, float y2, Color c1, Color c2,
                   Color c3, Color c4, float u1 = 0, float v1 = 0, float u2 = 1, float v2 = 1);
  // Centred on (x, y), w × h, turned clockwise on the screen by angleDeg.
  void DrawTextureRotated(int textureId, float x, float y, float w, float h, float angleDeg,
                          float u1, float v1, float u2, float v2, Color c1, Color c2, Color c3,
                          Color c4);
  // Draws the highlighted picture while the pointer is inside [x1, x2] × [y1, y2], else the
  // normal one; returns whether it is inside.
  bool DrawButtonHover(int normalTex, int highlightTex, int x1, int y1, int x2, int y2);
  void DrawAtlasPart(const TVBitmapParts* atlas, int index, float x, float y, float scaleX,
                     float scaleY, Color c1, Color c2, Color c3, Color c4);
  // White text from (x, y) down, left-aligned, at the given opacity; spacing adds pixels
  // between glyphs; characters the atlas lacks are skipped.
  void DrawAtlasText(const TVBitmapParts* atlas, const std::string& text, float x, float y,
                     float scaleX, float scaleY, float opacity, float spacing);
  // World point to screen pixels; false when behind the camera.
  bool ProjectToScreen(float x, float y, float z, float& sx, float& sy) const;
  // Outlines of `segments` straight pieces (fewer than 3: nothing).
  void DrawCircle(float x, float y, float radius, int segments, Color colour);
};

// ---------------------------------------------------------------------------------------------
// Text in the console font (gfx/fonts/console.png and .xml under the base directory: DejaVu
// Sans Mono with the Polish letters), whatever the font is named.
class TVScreen2DText {
public:
  // The font's number, or 0 when the console font is missing (one log line; text draws nothing).
  int CreateFont(const std::string& name);
  void DrawText(const std::string& utf8, float x, float y, Color colour); // once a font exists
};

// ---------------------------------------------------------------------------------------------
class TVInputEngine {
public:
  bool IsKeyPressed(int scanCode) const;
  // Copies the key events since the last call (at most capacity; the rest wait) and returns
  // how many were copied.
  int GetKeyBuffer(TVKeyEvent* buffer, int capacity);
  // Absolute pointer in the game's own pixels (those of GetViewportSize, however the window is
  // scaled) and buttons.
  void GetMouseState(int& x, int& y, bool& left, bool& right, bool& middle) const;
  // Pointer movement since the last GetMouseStateEx (the mouse's own pixels, unscaled, so
  // mouse look does not change with the window) and buttons.
  void GetMouseStateEx(int& dx, int& dy, bool& left, bool& right, bool& middle);
  // Pins the system pointer (desktop coordinates, the game's SetCursorPos).
  void SetCursorPos(int x, int y);

  // Gamepads (see PadButton). While an input script runs, real pads are ignored and the
  // script's pad lines drive this state instead.
  bool PadConnected() const;    // a pad is plugged in (scripted: the script has pad lines)
  PadState GetPadState() const; // what all connected pads hold now, merged
  // Copies the button presses since the last call (at most capacity; the rest wait) and returns
  // how many were copied. A stick flicked past kPadFlickThreshold comes as a d-pad press.
  int GetPadPresses(PadButton* buffer, int capacity);
  // Shakes every connected pad that can, at strength 0..1 for durationMs (0 stops); pads without
  // rumble, and no pads, make it do nothing.
  void Rumble(float strength01, int durationMs);
};

// ---------------------------------------------------------------------------------------------
// Runs work with the process's standard error caught and returns what was written there: the
// libraries behind a shared library (ALSA under OpenAL Soft) chatter on it while they probe the
// system, and that belongs in the log, not on the player's terminal.
std::string CaptureStandardError(const std::function<void()>& work);

} // namespace tv
