// The OpenGL backend: an SDL2 window with an OpenGL 3.3 core context, presenting, screenshots
// of the presented frame, SDL events turned into the core's keys, pointer, gamepads and quit,
// and full screen on and off at any time. The game draws at its logical size (the size the
// window was made with); the picture is scaled into whatever the window's drawable is, aspect
// kept, black bars round it (letterbox.h).
#include "backend.h"
#include "gl/gl_draw.h"
#include "keys.h"
#include "letterbox.h"

#include <tv/tv.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace tv::detail {
namespace {

constexpr int kMinGlVersion = 33; // OpenGL 3.3, as epoxy_gl_version() counts

// One open gamepad and what it holds now.
struct Pad {
  SDL_GameController* Handle = nullptr;
  SDL_JoystickID Id = -1;
  uint32_t Buttons = 0; // bit i: tv::PadButton i
  float X = 0, Y = 0;   // left stick, -1..1, y down
};
constexpr std::pair<SDL_GameControllerButton, int> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, int(PadButton::South)},
    {SDL_CONTROLLER_BUTTON_B, int(PadButton::East)},
    {SDL_CONTROLLER_BUTTON_X, int(PadButton::West)},
    {SDL_CONTROLLER_BUTTON_Y, int(PadButton::North)},
    {SDL_CONTROLLER_BUTTON_START, int(PadButton::Start)},
    {SDL_CONTROLLER_BUTTON_BACK, int(PadButton::Back)},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, int(PadButton::DPadUp)},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, int(PadButton::DPadDown)},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, int(PadButton::DPadLeft)},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, int(PadButton::DPadRight)},
};

class GlBackend final : public Backend {
public:
  ~GlBackend() override { Close(); }

  bool CreateWindowed(int width, int height, const std::string& title) override {
    return Open(width, height, false, 1.0f, title);
  }

  bool CreateFullscreen(int width, int height, float gamma, const std::string& title) override {
    return Open(width, height, true, gamma, title);
  }

  std::string LastError() const override { return lastError_; }

  void SetTitle(const std::string& title) override {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
  }

  // The logical size: what the core lays out against, whatever the window's size is now.
  void GetDrawableSize(int& width, int& height) const override {
    width = window_ ? logicalW_ : 0;
    height = window_ ? logicalH_ : 0;
  }

  void GetWindowCentre(int& x, int& y) const override {
    x = y = 0;
    if (!window_) return;
    int wx = 0, wy = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    SDL_GetWindowSize(window_, &w, &h);
    // Without a window manager there are no borders (the call fails and leaves them 0).
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    x = wx - left + (left + w + right) / 2;
    y = wy - top + (top + h + bottom) / 2;
  }

  int RefreshRate() const override {
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
  }

  void ShowMessage(const std::string& title, const std::string& text) override {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 window_) != 0)
      std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str()); // no display to show it on
  }

  void UploadTexture(int id, const Image& img, bool compressed) override {
    if (context_) draw_.UploadTexture(id, img, compressed);
  }

  void FreeTexture(int id) override {
    if (context_) draw_.FreeTexture(id);
  }

  void BeginFrame(uint32_t clearColour) override {
    if (!context_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    picture_ = FitRect(w, h, logicalW_, logicalH_);
    pictureDrawH_ = h;
    draw_.BeginFrame(logicalW_, logicalH_, w, h, picture_, clearColour);
  }

  void SetView(const FrameView& view) override {
    if (context_) draw_.SetView(view);
  }

  void DrawTriangles(const DrawState& state, const Vertex* vertices, int count) override {
    if (context_) draw_.Draw(state, vertices, count);
  }

  void UploadMesh(int id, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                  int indexCount) override {
    if (context_) draw_.UploadMesh(id, vertices, vertexCount, indices, indexCount);
  }

  void FreeMesh(int id) override {
    if (context_) draw_.FreeMesh(id);
  }

  void DrawMesh(const DrawState& state, int id, const IndexRun* runs, int runCount) override {
    if (context_) draw_.DrawMesh(state, id, runs, runCount);
  }

  void EndFrame() override {
    if (!context_) return;
    draw_.Flush();
    draw_.EndCount();
    SDL_GL_SwapWindow(window_);
  }

  void CountFragments(bool on) override {
    if (context_) draw_.CountFragments(on);
  }
  uint64_t FragmentsLastFrame() const override { return draw_.FragmentsLastFrame(); }

  // Mesa keeps the back buffer's contents across a swap (measured under Xvfb with llvmpipe,
  // where the front buffer reads back black), so the presented frame is read from the back
  // buffer until the next BeginFrame clears it. Only the picture is read, without the bars;
  // scaled, it is brought back to the logical size.
  bool ReadFrame(Image& out) override {
    if (!context_ || picture_.W <= 0) return false;
    if (!draw_.ReadPixels(picture_, pictureDrawH_, out)) return false;
    if (out.Width != logicalW_ || out.Height != logicalH_)
      out = ResampleImage(out, logicalW_, logicalH_);
    return true;
  }

  void PollEvents(EventSink& sink) override {
    if (!sdlVideo_) return;
    for (const std::string& line : notes_)
      sink.OnNote(line);
    notes_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      Dispatch(e, sink);
    for (const std::string& line : notes_) // pads found or lost just now
      sink.OnNote(line);
    notes_.clear();
  }

  // Desktop full screen: no mode change, so it comes and goes at once and the context stays.
  // The window the player had (size and place) is kept and given back.
  void SetFullScreen(bool on) override {
    if (!window_ || on == IsFullScreen()) return;
    if (on) {
      SDL_GetWindowPosition(window_, &savedX_, &savedY_);
      SDL_GetWindowSize(window_, &savedW_, &savedH_);
      haveSaved_ = true;
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        notes_.push_back(std::string("cannot go full screen: ") + SDL_GetError());
      draw_.SetGamma(gamma_);
      return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    if (haveSaved_) {
      SDL_SetWindowSize(window_, savedW_, savedH_);
      SDL_SetWindowPosition(window_, savedX_, savedY_);
    } else { // made full screen: a window of the logical size, centred
      SDL_SetWindowSize(window_, logicalW_, logicalH_);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    draw_.SetGamma(1.0f);
  }

  bool IsFullScreen() const override {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }

  // Both motors at one strength; a pad without them answers -1, which is no error for us.
  void Rumble(float strength01, int durationMs) override {
    const auto level = Uint16(std::clamp(strength01, 0.0f, 1.0f) * 0xFFFF);
    for (const Pad& p : pads_)
      SDL_GameControllerRumble(p.Handle, level, level, Uint32(std::max(durationMs, 0)));
  }

  void WarpPointer(int desktopX, int desktopY) override {
    if (!window_) return;
    // The game pins the pointer every frame in play; while another program has the focus the
    // pointer belongs to the player, not to us.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) return;
    int wx = 0, wy = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    SDL_GetWindowSize(window_, &w, &h);
    const int x = desktopX - wx, y = desktopY - wy;
    // Warping inside the window tells SDL to start the relative motion afresh, so the jump back
    // to the pin does not come out as a mouse movement.
    if (x >= 0 && y >= 0 && x < w && y < h)
      SDL_WarpMouseInWindow(window_, x, y);
    else
      SDL_WarpMouseGlobal(desktopX, desktopY);
  }

private:
  bool Fail(const std::string& what) {
    lastError_ = what + ": " + SDL_GetError();
    std::fprintf(stderr, "%s\n", lastError_.c_str());
    return false;
  }

  bool Open(int width, int height, bool fullscreen, float gamma, const std::string& title) {
    lastError_.clear();
    if (width <= 0 || height <= 0) {
      lastError_ = "window size " + std::to_string(width) + " x " + std::to_string(height);
      return false;
    }
    title_ = title;
    if (!sdlVideo_) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
      sdlVideo_ = true;
    }
    // A second call (the game switching modes) keeps the context and with it every texture.
    if (window_) {
      Reshape(width, height, fullscreen);
    } else if (!CreateWindowAndContext(width, height, fullscreen)) {
      return false;
    }
    logicalW_ = width;
    logicalH_ = height;
    haveSaved_ = false;
    // Gamma is ours, in the shader: SDL's gamma ramps need a DirectColor visual on X11 (GL
    // visuals are TrueColor) and do not exist on Wayland, so a ramp would silently do nothing.
    gamma_ = fullscreen ? gamma : 1.0f;
    draw_.SetGamma(gamma_);
    StartPads();
    return true;
  }

  // Gamepads are a bonus: without them (no subsystem, no device access) the game runs on.
  void StartPads() {
    if (sdlPads_) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      notes_.push_back(std::string("no gamepads: ") + SDL_GetError());
      return;
    }
    sdlPads_ = true;
    // SDL also reports these as added; OpenPad takes each pad once.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      OpenPad(i);
  }

  void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& p : pads_)
      if (p.Id == id) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
      notes_.push_back(std::string("cannot open gamepad: ") + SDL_GetError());
      return;
    }
    Pad pad{handle, id};
    for (const auto& [sdl, ours] : kPadButtons)
      if (SDL_GameControllerGetButton(handle, sdl)) pad.Buttons |= 1u << ours;
    pad.X = Axis(SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_LEFTX));
    pad.Y = Axis(SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_LEFTY));
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(handle);
    notes_.push_back(std::string("gamepad connected: ") + (name ? name : "unnamed"));
  }

  void ClosePad(SDL_JoystickID id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
      if (it->Id == id) {
        SDL_GameControllerClose(it->Handle);
        pads_.erase(it);
        notes_.push_back("gamepad disconnected");
        return;
      }
  }

  Pad* FindPad(SDL_JoystickID id) {
    for (Pad& p : pads_)
      if (p.Id == id) return &p;
    return nullptr;
  }

  static float Axis(Sint16 v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); }

  // All pads as one: any pad's buttons, the stick of the pad pushed furthest. Sent on change.
  void SendPads(EventSink& sink) {
    PadInput merged;
    merged.Connected = !pads_.empty();
    float furthest = -1;
    for (const Pad& p : pads_) {
      merged.Buttons |= p.Buttons;
      const float reach = p.X * p.X + p.Y * p.Y;
      if (reach > furthest) {
        furthest = reach;
        merged.X = p.X;
        merged.Y = p.Y;
      }
    }
    if (merged == sentPads_) return;
    sentPads_ = merged;
    sink.OnPad(merged);
  }

  bool CreateWindowAndContext(int width, int height, bool fullscreen) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No resizable flag: a fixed border, the client area exactly the size asked for.
    Uint32 flags = SDL_WINDOW_OPENGL | (fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags);
    if (!window_) return Fail("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      Fail("OpenGL 3.3 context");
      Close();
      return false;
    }
    if (epoxy_gl_version() < kMinGlVersion) {
      lastError_ = "OpenGL 3.3 is needed, the driver offers " +
                   std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
      Close();
      return false;
    }
    // Vsync where the driver allows it; where it does not (Xvfb) the core caps the frame rate.
    SDL_GL_SetSwapInterval(1);
    std::string err;
    if (!draw_.Init(err)) {
      lastError_ = err;
      Close();
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE); // hidden over our window only; the game draws its own
    SDL_StopTextInput();         // keys are read as scan codes, never as typed text
    return true;
  }

  void Reshape(int width, int height, bool fullscreen) {
    if (!fullscreen) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, width, height);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      return;
    }
    SDL_DisplayMode want{};
    want.w = width;
    want.h = height;
    SDL_DisplayMode closest{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &closest))
      SDL_SetWindowDisplayMode(window_, &closest);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
  }

  void Close() {
    for (const Pad& p : pads_)
      SDL_GameControllerClose(p.Handle);
    pads_.clear();
    if (sdlPads_) {
      SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
      sdlPads_ = false;
    }
    if (context_) {
      draw_.Shutdown();
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    if (window_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (sdlVideo_) {
      SDL_ShowCursor(SDL_ENABLE);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      sdlVideo_ = false;
    }
  }

  static int ButtonNumber(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
    }
  }

  void Dispatch(const SDL_Event& e, EventSink& sink) {
    switch (e.type) {
    case SDL_QUIT:
      sink.OnQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) sink.OnQuit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat in SDL; the game counts presses and releases, as DirectInput reports.
      if (e.key.repeat) break;
      const int code = DirectInputFromUsage(e.key.keysym.scancode);
      if (code) sink.OnKey(code, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEMOTION: {
      int winW = 0, winH = 0, drawW = 0, drawH = 0, x = 0, y = 0;
      SDL_GetWindowSize(window_, &winW, &winH);
      SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
      WindowToLogical(e.motion.x, e.motion.y, winW, winH, drawW, drawH, logicalW_, logicalH_, x, y);
      sink.OnMouseMove(x, y, e.motion.xrel, e.motion.yrel);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonNumber(e.button.button);
      if (button) sink.OnMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: // which: a device index
      OpenPad(e.cdevice.which);
      SendPads(sink);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: // which: an instance id
      ClosePad(e.cdevice.which);
      SendPads(sink);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* p = FindPad(e.cbutton.which))
        for (const auto& [sdl, ours] : kPadButtons)
          if (sdl == e.cbutton.button) {
            const uint32_t bit = 1u << ours;
            p->Buttons = e.type == SDL_CONTROLLERBUTTONDOWN ? p->Buttons | bit : p->Buttons & ~bit;
            SendPads(sink);
          }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* p = FindPad(e.caxis.which)) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p->X = Axis(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p->Y = Axis(e.caxis.value);
        SendPads(sink);
      }
      break;
    default:
      break;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlVideo_ = false;
  bool sdlPads_ = false;
  std::vector<Pad> pads_;
  PadInput sentPads_;
  std::vector<std::string> notes_;  // lines for the log, handed over at the next PollEvents
  int logicalW_ = 0, logicalH_ = 0; // the game's picture size
  PixelRect picture_;               // where this frame's picture lies in the drawable
  int pictureDrawH_ = 0;
  float gamma_ = 1.0f; // full screen's gamma
  bool haveSaved_ = false;
  int savedX_ = 0, savedY_ = 0, savedW_ = 0, savedH_ = 0; // the window before full screen
  std::string title_;
  std::string lastError_;
  GlDraw draw_;
};

} // namespace

// Mesa has it everywhere.
bool CanCompressDxt() {
  return epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
}

std::unique_ptr<Backend> CreateGlBackend() {
  return std::make_unique<GlBackend>();
}

} // namespace tv::detail
