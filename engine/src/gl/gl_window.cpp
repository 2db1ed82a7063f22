// The OpenGL backend: an SDL2 window with an OpenGL 3.3 core context, presenting, screenshots
// of the presented frame, and SDL events turned into the core's keys, pointer and quit.
#include "backend.h"
#include "gl/gl_draw.h"
#include "gl/keymap.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

namespace tv::detail {
namespace {

constexpr int kMinGlVersion = 33; // OpenGL 3.3, as epoxy_gl_version() counts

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

  void GetDrawableSize(int& width, int& height) const override {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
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

  void UploadTexture(int id, const Image& img) override {
    if (context_) draw_.UploadTexture(id, img);
  }

  void FreeTexture(int id) override {
    if (context_) draw_.FreeTexture(id);
  }

  void BeginFrame(uint32_t clearColour) override {
    if (!context_) return;
    int w = 0, h = 0;
    GetDrawableSize(w, h);
    draw_.BeginFrame(w, h, clearColour);
  }

  void SetView(const FrameView& view) override {
    if (context_) draw_.SetView(view);
  }

  void DrawTriangles(const DrawState& state, const Vertex* vertices, int count) override {
    if (context_) draw_.Draw(state, vertices, count);
  }

  void EndFrame() override {
    if (!context_) return;
    draw_.Flush();
    SDL_GL_SwapWindow(window_);
  }

  // Mesa keeps the back buffer's contents across a swap (measured under Xvfb with llvmpipe,
  // where the front buffer reads back black), so the presented frame is read from the back
  // buffer until the next BeginFrame clears it.
  bool ReadFrame(Image& out) override {
    if (!context_) return false;
    int w = 0, h = 0;
    GetDrawableSize(w, h);
    return draw_.ReadPixels(w, h, out);
  }

  void PollEvents(EventSink& sink) override {
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      Dispatch(e, sink);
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
    // Gamma is ours, in the shader: SDL's gamma ramps need a DirectColor visual on X11 (GL
    // visuals are TrueColor) and do not exist on Wayland, so a ramp would silently do nothing.
    draw_.SetGamma(fullscreen ? gamma : 1.0f);
    return true;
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
      const int code = DirectInputFromScancode(e.key.keysym.scancode);
      if (code) sink.OnKey(code, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEMOTION:
      sink.OnMouseMove(e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonNumber(e.button.button);
      if (button) sink.OnMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    default:
      break;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlVideo_ = false;
  std::string title_;
  std::string lastError_;
  GlDraw draw_;
};

} // namespace

std::unique_ptr<Backend> CreateGlBackend() {
  return std::make_unique<GlBackend>();
}

} // namespace tv::detail
