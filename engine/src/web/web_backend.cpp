// The browser backend: the page's canvas with a WebGL 2 context, drawn by the same batching as
// the desktop's OpenGL (gl/gl_draw*.cpp), and the page's keys, pointer, gamepads, full screen and
// visibility through emscripten's html5 API. In the browser it is the game's drawing backend
// (BackendKind::GL). The canvas's pixels are the game's logical size, as a desktop window's are;
// the page shows the canvas as large as it fits, aspect kept (CSS object-fit), and the browser
// scales it, so a software renderer (a browser without a GPU) shades only the game's own pixels.
#include "backend.h"
#include "gl/gl_draw.h"
#include "keys.h"
#include "letterbox.h"

#include <tv/tv.h>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>

namespace tv::detail {
namespace {

constexpr const char* kCanvas = "#canvas";

// The Gamepad API's standard layout: button indices, and the left stick's axes.
constexpr std::pair<int, int> kPadButtons[] = {
    {0, int(PadButton::South)},      {1, int(PadButton::East)},      {2, int(PadButton::West)},
    {3, int(PadButton::North)},      {9, int(PadButton::Start)},     {8, int(PadButton::Back)},
    {12, int(PadButton::DPadUp)},    {13, int(PadButton::DPadDown)}, {14, int(PadButton::DPadLeft)},
    {15, int(PadButton::DPadRight)},
};
constexpr int kLeftStickX = 0, kLeftStickY = 1;
constexpr double kPressed = 0.5; // an analogue button's travel that counts as held

// A platform event as it came, kept until the game takes its events in.
struct Event {
  enum Kind { Key, Move, Button } Type;
  int A = 0, B = 0, C = 0, D = 0; // key: code, down; move: x, y, dx, dy; button: number, down
};

class WebBackend final : public Backend {
public:
  ~WebBackend() override { Close(); }

  bool CreateWindowed(int width, int height, const std::string& title) override {
    return Open(width, height, false, title);
  }

  // A page may only go full screen from the player's own input: asked for here, it happens at
  // the next key press or click.
  bool CreateFullscreen(int width, int height, float /*gamma*/, const std::string& title) override {
    return Open(width, height, true, title);
  }

  std::string LastError() const override { return lastError_; }

  void SetTitle(const std::string& title) override { emscripten_set_window_title(title.c_str()); }

  void GetDrawableSize(int& width, int& height) const override {
    width = context_ ? logicalW_ : 0;
    height = context_ ? logicalH_ : 0;
  }

  void GetWindowCentre(int& x, int& y) const override {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    x = int(w / 2);
    y = int(h / 2);
  }

  int RefreshRate() const override { return 0; } // the browser paces frames itself

  // No dialog: a modal one would stop the page. The message goes to the console.
  void ShowMessage(const std::string& title, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  }

  void UploadTexture(int id, const Image& img, bool compressed) override {
    if (context_) draw_.UploadTexture(id, img, compressed);
  }

  void FreeTexture(int id) override {
    if (context_) draw_.FreeTexture(id);
  }

  void BeginFrame(uint32_t clearColour) override {
    if (!context_) return;
    KeepCanvasSize();
    picture_ = PixelRect{0, 0, logicalW_, logicalH_};
    draw_.BeginFrame(logicalW_, logicalH_, logicalW_, logicalH_, picture_, clearColour);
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

  // The browser shows the canvas once the frame's code returns to it; until then the drawing
  // buffer still holds the frame, which is when a screenshot reads it.
  void EndFrame() override {
    if (context_) draw_.Flush();
  }

  bool ReadFrame(Image& out) override {
    return context_ && picture_.W > 0 && draw_.ReadPixels(picture_, picture_.H, out);
  }

  void PollEvents(EventSink& sink) override {
    for (const std::string& line : notes_)
      sink.OnNote(line);
    notes_.clear();
    while (!events_.empty()) {
      const Event e = events_.front();
      events_.pop_front();
      switch (e.Type) {
      case Event::Key:
        sink.OnKey(e.A, e.B != 0);
        break;
      case Event::Move:
        sink.OnMouseMove(e.A, e.B, e.C, e.D);
        break;
      case Event::Button:
        sink.OnMouseButton(e.A, e.B != 0);
        break;
      }
    }
    PollPads(sink);
    sink_ = &sink;
  }

  void SetFullScreen(bool on) override {
    if (!context_ || on == IsFullScreen()) return;
    if (!on) {
      emscripten_exit_fullscreen();
      return;
    }
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_ASPECT;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    // Deferred: the browser grants it only inside the handler of the player's next input.
    const EMSCRIPTEN_RESULT r = emscripten_request_fullscreen_strategy(kCanvas, true, &strategy);
    if (r != EMSCRIPTEN_RESULT_SUCCESS && r != EMSCRIPTEN_RESULT_DEFERRED)
      notes_.push_back("cannot go full screen (" + std::to_string(r) + ")");
  }

  bool IsFullScreen() const override {
    EmscriptenFullscreenChangeEvent status{};
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
           status.isFullscreen;
  }

  // The browser keeps the pointer where the player puts it.
  void WarpPointer(int, int) override {}

private:
  bool Open(int width, int height, bool fullscreen, const std::string& title) {
    lastError_.clear();
    if (width <= 0 || height <= 0) {
      lastError_ = "window size " + std::to_string(width) + " x " + std::to_string(height);
      return false;
    }
    SetTitle(title);
    if (!context_ && !CreateContext()) return false;
    logicalW_ = width;
    logicalH_ = height;
    if (fullscreen) SetFullScreen(true);
    return true;
  }

  bool CreateContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    attrs.stencil = false;
    attrs.antialias = false; // the desktop's windows have no multisampling either
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
      context_ = 0;
      lastError_ = "this browser gives no WebGL 2 context";
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    std::string err;
    if (!draw_.Init(err)) {
      lastError_ = err;
      Close();
      return false;
    }
    Listen();
    return true;
  }

  void Listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyEvent);
    emscripten_set_mousemove_callback(kCanvas, this, true, OnMouseEvent);
    emscripten_set_mousedown_callback(kCanvas, this, true, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouseEvent);
    emscripten_set_gamepadconnected_callback(this, true, OnPadEvent);
    emscripten_set_gamepaddisconnected_callback(this, true, OnPadEvent);
    emscripten_set_visibilitychange_callback(this, true, OnVisibilityEvent);
  }

  void Close() {
    if (!context_) return;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_gamepadconnected_callback(nullptr, true, nullptr);
    emscripten_set_gamepaddisconnected_callback(nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    draw_.Shutdown();
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
  }

  // The game may change its logical size (its settings); the canvas follows.
  void KeepCanvasSize() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w != logicalW_ || h != logicalH_)
      emscripten_set_canvas_element_size(kCanvas, logicalW_, logicalH_);
  }

  // Keys the game knows are the game's: the browser does not scroll, search or leave full screen
  // on them. With Ctrl or a system key held they are the browser's (reload, copy, tabs).
  static EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    const int code = DirectInputFromDomCode(e->code);
    if (code == 0 || e->ctrlKey || e->metaKey) return false;
    if (!e->repeat) b->events_.push_back({Event::Key, code, type == EMSCRIPTEN_EVENT_KEYDOWN});
    return true;
  }

  static EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      // The page shows the picture fitted into the canvas's box as the letterbox fits it.
      double cssW = 0, cssH = 0;
      emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
      int x = 0, y = 0;
      WindowToLogical(int(e->targetX), int(e->targetY), int(cssW), int(cssH), int(cssW), int(cssH),
                      b->logicalW_, b->logicalH_, x, y);
      b->events_.push_back({Event::Move, x, y, int(e->movementX), int(e->movementY)});
      return true;
    }
    // DOM buttons: 0 left, 1 middle, 2 right.
    static constexpr int kButtonNumber[] = {1, 3, 2};
    if (e->button > 2) return false;
    b->events_.push_back(
        {Event::Button, kButtonNumber[e->button], type == EMSCRIPTEN_EVENT_MOUSEDOWN});
    return true;
  }

  static EM_BOOL OnPadEvent(int type, const EmscriptenGamepadEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED)
      b->notes_.push_back(std::string("gamepad connected: ") + e->id);
    else
      b->notes_.push_back("gamepad disconnected");
    return true;
  }

  // A hidden page gets no animation frames: the game stands still, and its clock leaves the
  // time out. Told at once, between frames: the next frame's time is measured when it ends,
  // before the events are taken in.
  static EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (e->hidden) {
      b->hiddenSince_ = emscripten_get_now();
    } else if (b->hiddenSince_ >= 0) {
      if (b->sink_) b->sink_->OnAway(emscripten_get_now() - b->hiddenSince_);
      b->hiddenSince_ = -1;
    }
    return false;
  }

  // The Gamepad API is read, not told: the pads are sampled once per frame, all as one (any
  // pad's buttons, the stick of the pad pushed furthest), and sent on change.
  void PollPads(EventSink& sink) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    PadInput merged;
    float furthest = -1;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
      EmscriptenGamepadEvent pad{};
      if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
        continue;
      // Only the standard layout says which button is which.
      if (std::strcmp(pad.mapping, "standard") != 0) continue;
      merged.Connected = true;
      for (const auto& [index, ours] : kPadButtons)
        if (index < pad.numButtons &&
            (pad.digitalButton[index] || pad.analogButton[index] > kPressed))
          merged.Buttons |= 1u << ours;
      const float x = pad.numAxes > kLeftStickX ? float(pad.axis[kLeftStickX]) : 0.0f;
      const float y = pad.numAxes > kLeftStickY ? float(pad.axis[kLeftStickY]) : 0.0f;
      const float reach = x * x + y * y;
      if (reach > furthest) {
        furthest = reach;
        merged.X = std::clamp(x, -1.0f, 1.0f);
        merged.Y = std::clamp(y, -1.0f, 1.0f);
      }
    }
    if (merged == sentPads_) return;
    sentPads_ = merged;
    sink.OnPad(merged);
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::deque<Event> events_;
  std::vector<std::string> notes_; // lines for the log, handed over at the next PollEvents
  PadInput sentPads_;
  double hiddenSince_ = -1;   // ms (emscripten_get_now) since the page is hidden, -1 when shown
  EventSink* sink_ = nullptr; // the core, once it has taken events in; it outlives its backend
  int logicalW_ = 0, logicalH_ = 0; // the game's picture size
  PixelRect picture_;               // the whole canvas once a frame has begun
  std::string lastError_;
  GlDraw draw_;
};

} // namespace

bool CanCompressDxt() {
  return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                           "WEBGL_compressed_texture_s3tc");
}

std::unique_ptr<Backend> CreateGlBackend() {
  return std::make_unique<WebBackend>();
}

} // namespace tv::detail
