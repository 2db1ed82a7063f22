// TVEngine and the core object behind every handle: the device, the frame, the clock, the log,
// scripted input and screenshots, and the routing of every draw request to the backend (with
// the trace of the headless backend).
#include "core.h"
#include "decode.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tv::detail {

namespace {

// One Core serves the whole program through this pointer, and every TVEngine method reaches it
// through TheCore. It is null until a TVEngine is built and again after the owning one is
// destroyed, so callers test it and fall back to a neutral result such as 0, false or an empty
// trace.
Core* g_core = nullptr;
// The TVEngine that made the current core. Only its destructor may delete g_core, so an older
// engine object dying late leaves its successor's core alone.
const TVEngine* g_owner = nullptr;

// The FPS read-out of ShowEngineFps: top-left corner, yellow.
constexpr float kFpsTextX = 4, kFpsTextY = 4;
constexpr Color kFpsTextColour = 0xFFFFFF00;

} // namespace

Core* TheCore() {
  return g_core;
}

std::string Lower(const std::string& s) {
  std::string out = s;
  // tolower is undefined for negative values, and char may be signed, so each byte passes through
  // unsigned char first.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string NormalisePath(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// A Color is packed as alpha, red, green, blue from the top byte down, while the output order is
// red, green, blue, alpha in 0..1: 0xFFFFFF00 gives 1, 1, 0, 1.
void UnpackColour(Color c, float out[4]) {
  out[0] = ((c >> 16) & 0xFF) / 255.0f;
  out[1] = ((c >> 8) & 0xFF) / 255.0f;
  out[2] = (c & 0xFF) / 255.0f;
  out[3] = ((c >> 24) & 0xFF) / 255.0f;
}

Color ScaleAlpha(Color c, float factor) {
  // The clamp keeps the result within 0..255, so the shift below cannot lose high bits. Adding 0.5
  // rounds to nearest: 0xFF102030 at factor 0.5 gives 127.5 + 0.5 = 128, hence 0x80102030.
  float a = ((c >> 24) & 0xFF) * std::clamp(factor, 0.0f, 1.0f);
  return (static_cast<Color>(a + 0.5f) << 24) | (c & 0x00FFFFFF);
}

Core::Core(BackendKind k) : kind(k) {
  backend = kind == BackendKind::GL ? CreateGlBackend() : CreateHeadlessBackend();
  tracing = kind == BackendKind::Headless;
}

Core::~Core() = default;

void Core::OnQuit() {
  quit = true;
}

// While a script runs, the real keyboard, mouse and pads are ignored.
void Core::OnKey(int code, bool down) {
  if (!input.Scripted()) input.Key(code, down);
}

void Core::OnMouseMove(int x, int y, int dx, int dy) {
  if (!input.Scripted()) input.MouseMove(x, y, dx, dy);
}

void Core::OnMouseButton(int button, bool down) {
  if (!input.Scripted()) input.MouseButton(button, down);
}

void Core::OnPad(const PadInput& pad) {
  if (!input.Scripted()) input.Pad(pad);
}

void Core::OnNote(const std::string& line) {
  log.Write(line);
}

void Core::OnAway(double ms) {
  clock.LeaveOut(ms);
}

// Draws a plain triangle list; fewer than three vertices draw nothing and leave no trace entry.
// The view is sent only when it is dirty, so several draws under one camera share a single
// SetView.
void Core::Draw3D(const DrawState& state, const Vertex* v, int count, const TraceEntry* t) {
  if (!CanDraw() || count < 3) return;
  if (viewDirty) {
    backend->SetView(BuildFrameView(view, width, height));
    viewDirty = false;
  }
  backend->DrawTriangles(state, v, count);
  trianglesThisFrame += count / 3;
  if (t) Record(*t);
}

void Core::DrawMesh(const DrawState& state, StaticMesh& mesh, const IndexRun* runs, int runCount,
                    const TraceEntry* t) {
  if (!CanDraw() || runCount <= 0 || mesh.Indices.empty()) return;
  if (viewDirty) {
    backend->SetView(BuildFrameView(view, width, height));
    viewDirty = false;
  }
  // UploadedTo holds the serial of the backend that has this mesh's buffers. A mismatch means the
  // current backend has never seen the mesh or has released it, so it is uploaded again before the
  // draw, keeping its Id if it already has one (0 means none yet).
  if (mesh.UploadedTo != backend->Serial) {
    if (!mesh.Id) mesh.Id = nextStaticMeshId++;
    backend->UploadMesh(mesh.Id, mesh.Vertices.data(), int(mesh.Vertices.size()),
                        mesh.Indices.data(), int(mesh.Indices.size()));
    mesh.UploadedTo = backend->Serial;
  }
  backend->DrawMesh(state, mesh.Id, runs, runCount);
  for (int i = 0; i < runCount; ++i)
    trianglesThisFrame += ClampRun(runs[i], int(mesh.Indices.size())).Count / 3;
  if (t) Record(*t);
}

// Buffers are freed only on the backend that holds them, since the Id means nothing to another
// one. Clearing UploadedTo makes the next DrawMesh upload the mesh afresh.
void Core::ReleaseMesh(StaticMesh& mesh) {
  if (backend && mesh.UploadedTo == backend->Serial) backend->FreeMesh(mesh.Id);
  mesh.UploadedTo = 0;
}

// Unlike Draw3D, this neither sends the view nor adds to the triangle count, so the per-frame
// count covers 3D work only.
void Core::Draw2D(const DrawState& state, const Vertex* v, int count, const TraceEntry* t) {
  if (!CanDraw() || count < 3) return;
  backend->DrawTriangles(state, v, count);
  if (t) Record(*t);
}

void Core::Record(const TraceEntry& e) {
  if (tracing) trace.push_back(e);
}

// The backend reports window events by calling the On... methods of this object. Scripted input is
// delivered even without a device, for the frame numbered framesPresented.
void Core::PumpEvents() {
  if (backend && deviceReady) backend->PollEvents(*this);
  input.DeliverScript(framesPresented);
}

void Core::DrawFpsReadout() {
  const TVBitmapParts* font = ConsoleFont();
  if (!font) return;
  char text[32];
  std::snprintf(text, sizeof text, "FPS: %.0f", clock.Fps());
  // blend2D is state shared with the other 2D drawing, so it is put back after the read-out.
  BlendKind saved = blend2D;
  blend2D = BlendKind::Alpha;
  DrawGlyphs(*font, text, kFpsTextX, kFpsTextY, 1, 1, 0, kFpsTextColour, "text");
  blend2D = saved;
}

void Core::TakeScreenshot(const std::string& path) {
  Image img;
  if (!backend || !deviceReady || !backend->ReadFrame(img)) {
    log.Write("screenshot " + path + ": this backend keeps no pixels");
    return;
  }
  if (!WritePng(path, img)) log.Write("cannot write screenshot " + path);
}

} // namespace tv::detail

namespace tv {

using detail::Core;
using detail::TheCore;

TVEngine::TVEngine(BackendKind backend) {
  // The previous core goes before the new one is built, so two never exist together; deleting null
  // does nothing.
  delete detail::g_core;
  detail::g_core = new Core(backend);
  detail::g_owner = this;
  // Later methods such as InitWindowed use backend without testing it, so a missing one is
  // replaced at once.
  if (!detail::g_core->backend) {
    detail::g_core->log.Write("no drawing backend in this build; running without a window");
    detail::g_core->backend = detail::CreateHeadlessBackend();
    detail::g_core->kind = BackendKind::Headless;
  }
}

TVEngine::~TVEngine() {
  if (detail::g_owner != this) return;
  delete detail::g_core;
  detail::g_core = nullptr;
  detail::g_owner = nullptr;
}

void TVEngine::SetBaseDirectory(const std::string& dir) {
  if (Core* c = TheCore()) c->baseDir = detail::NormalisePath(dir);
}

void TVEngine::SetLogFile(const std::string& path) {
  if (Core* c = TheCore()) c->log.SetPath(detail::NormalisePath(path));
}

void TVEngine::EnableLogFile(bool on) {
  if (Core* c = TheCore()) c->log.Enable(on);
}

void TVEngine::WriteLog(const std::string& line) {
  if (Core* c = TheCore()) c->log.Write(line);
}

void TVEngine::ShowEngineFps(bool on) {
  if (Core* c = TheCore()) c->showFps = on;
}

void TVEngine::SetWindowTitle(const std::string& title) {
  Core* c = TheCore();
  if (!c) return;
  // The title is kept even before there is a window, because InitWindowed and InitFullscreen pass
  // it on at creation.
  c->title = title;
  if (c->deviceReady) c->backend->SetTitle(title);
}

bool TVEngine::InitWindowed(int width, int height) {
  Core* c = TheCore();
  if (!c) return false;
  // A second call succeeds without changing anything, even when it asks for another size.
  if (c->deviceReady) return true;
  if (width <= 0 || height <= 0 || !c->backend->CreateWindowed(width, height, c->title)) {
    c->log.Write("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                 " window");
    return false;
  }
  c->deviceReady = true;
  // The size used for drawing is the one the backend reports, which need not equal the requested
  // one.
  c->backend->GetDrawableSize(c->width, c->height);
  c->UploadPendingTextures();
  return true;
}

// Always 32-bit, double-buffered, at the desktop's refresh rate.
bool TVEngine::InitFullscreen(int width, int height, float gamma) {
  Core* c = TheCore();
  if (!c) return false;
  if (c->deviceReady) return true;
  if (width <= 0 || height <= 0 || !c->backend->CreateFullscreen(width, height, gamma, c->title)) {
    c->log.Write("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                 " full-screen device");
    return false;
  }
  c->deviceReady = true;
  c->backend->GetDrawableSize(c->width, c->height);
  c->UploadPendingTextures();
  return true;
}

void TVEngine::SetFullScreen(bool on) {
  Core* c = TheCore();
  if (c && c->deviceReady && c->backend->IsFullScreen() != on) c->backend->SetFullScreen(on);
}

bool TVEngine::IsFullScreen() const {
  Core* c = TheCore();
  return c && c->deviceReady && c->backend->IsFullScreen();
}

void TVEngine::GetWindowCentre(int& x, int& y) const {
  Core* c = TheCore();
  x = y = 0;
  if (c && c->deviceReady) c->backend->GetWindowCentre(x, y);
}

void TVEngine::GetViewportSize(int& width, int& height) const {
  Core* c = TheCore();
  width = c ? c->width : 0;
  height = c ? c->height : 0;
}

void TVEngine::ShowMessageBox(const std::string& title, const std::string& text) {
  Core* c = TheCore();
  if (!c) return;
  c->log.Write(title + ": " + text);
  c->backend->ShowMessage(title, text);
}

void TVEngine::BeginFrame(Color clear) {
  Core* c = TheCore();
  if (!c) return;
  // No EndFrame precedes the first frame, so this call is what brings it the script's events for
  // frame 0 if the game has not pumped events itself.
  c->input.DeliverScript(c->framesPresented);
  c->inFrame = true;
  c->trianglesThisFrame = 0;
  c->trace.clear();
  // Forces the first 3D draw of each frame to send the view again.
  c->viewDirty = true;
  if (c->deviceReady) c->backend->BeginFrame(clear);
}

void TVEngine::EndFrame() {
  Core* c = TheCore();
  if (!c) return;
  // Without an open frame, nothing is presented or counted, and only the events are pumped.
  if (c->inFrame) {
    // The read-out is drawn before the backend ends the frame, so it belongs to the picture being
    // finished and to its trace.
    if (c->showFps) c->DrawFpsReadout();
    if (c->deviceReady) c->backend->EndFrame();
    c->inFrame = false;
    c->trianglesLastFrame = c->trianglesThisFrame;
    // The finished trace moves to lastTrace without copying, and the clear then drops the older
    // one that came back in the swap.
    c->lastTrace.swap(c->trace);
    c->trace.clear();
    // Frames are numbered from 0: the first has index 0 here while framesPresented becomes 1, so a
    // screenshot requested for frame 0 takes the first picture.
    int64_t index = c->framesPresented++;
    if (index == c->screenshotFrame && !c->screenshotPath.empty())
      c->TakeScreenshot(c->screenshotPath);
    c->clock.FramePresented(c->deviceReady ? c->backend->RefreshRate() : 0);
    // This precedes the pump below, so events taken in there arrive after the switch to the new
    // input frame.
    c->input.NewFrame();
  }
  // Every frame takes in the window's events: a game may show several frames before it polls
  // them itself (a level loaded outright), and closing the window must still be seen.
  c->PumpEvents();
}

void TVEngine::PumpEvents() {
  if (Core* c = TheCore()) c->PumpEvents();
}

bool TVEngine::QuitRequested() const {
  Core* c = TheCore();
  // With no core the answer is true, so a loop waiting for quit ends.
  return !c || c->quit;
}

void TVEngine::RequestQuit() {
  if (Core* c = TheCore()) c->quit = true;
}

float TVEngine::GetFrameTimeMs() const {
  Core* c = TheCore();
  return c ? c->clock.FrameMs() : 0;
}

float TVEngine::GetFps() const {
  Core* c = TheCore();
  return c ? c->clock.Fps() : 0;
}

double TVEngine::GetTickMs() const {
  Core* c = TheCore();
  return c ? c->clock.TickMs() : 0;
}

void TVEngine::Delay(int ms) {
  if (Core* c = TheCore()) c->clock.Delay(ms);
}

int64_t TVEngine::GetFrameCount() const {
  Core* c = TheCore();
  return c ? c->framesPresented : 0;
}

void TVEngine::CountFragments(bool on) {
  Core* c = TheCore();
  if (c && c->backend) c->backend->CountFragments(on);
}

uint64_t TVEngine::FragmentsLastFrame() const {
  Core* c = TheCore();
  return c && c->backend ? c->backend->FragmentsLastFrame() : 0;
}

void TVEngine::SetFixedFrameMs(float ms) {
  if (Core* c = TheCore()) c->clock.SetFixedStep(ms);
}

bool TVEngine::HasFixedFrameStep() const {
  Core* c = TheCore();
  return c != nullptr && c->clock.Fixed();
}

bool TVEngine::LoadInputScript(const std::string& path) {
  Core* c = TheCore();
  if (!c) return false;
  std::ifstream in(detail::NormalisePath(path), std::ios::binary);
  if (!in) {
    c->log.Write("cannot read input script " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto bad = [&](int lineNo, const std::string& line) {
    c->log.Write("input script " + path + " line " + std::to_string(lineNo) + " skipped: " + line);
  };
  // Lines the parser rejects are logged and skipped, so a script with bad lines still loads and
  // the call returns true.
  c->input.SetScript(detail::ParseInputScript(text.str(), bad));
  return true;
}

// Holds one request at a time, and a later call replaces it. EndFrame compares for equality, so a
// frame number already passed never matches.
void TVEngine::RequestScreenshot(const std::string& path, int64_t frame) {
  Core* c = TheCore();
  if (!c) return;
  c->screenshotPath = path;
  c->screenshotFrame = frame;
}

// Reads the backend's pixels at once instead of waiting for EndFrame, and reports failure by its
// result without logging.
bool TVEngine::SaveScreenshot(const std::string& path) {
  Core* c = TheCore();
  detail::Image img;
  if (!c || !c->deviceReady || !c->backend->ReadFrame(img)) return false;
  return detail::WritePng(path, img);
}

BackendKind TVEngine::Backend() const {
  Core* c = TheCore();
  return c ? c->kind : BackendKind::Headless;
}

// The trace of the frame in progress; BeginFrame and EndFrame both empty it, so after EndFrame the
// entries are found through LastFrameTrace.
const std::vector<TraceEntry>& TVEngine::Trace() const {
  static const std::vector<TraceEntry> kEmpty;
  Core* c = TheCore();
  return c ? c->trace : kEmpty;
}

const std::vector<TraceEntry>& TVEngine::LastFrameTrace() const {
  static const std::vector<TraceEntry> kEmpty;
  Core* c = TheCore();
  return c ? c->lastTrace : kEmpty;
}

} // namespace tv
