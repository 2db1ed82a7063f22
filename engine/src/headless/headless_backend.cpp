// The headless backend: no window and no pixels. It keeps the size it was asked for so the core
// lays out 2D and projection as on a real surface; the core records the trace of draw requests.
#include "backend.h"

namespace tv::detail {

namespace {

class HeadlessBackend final : public Backend {
public:
  bool CreateWindowed(int width, int height, const std::string&) override {
    width_ = width;
    height_ = height;
    fullScreen_ = false;
    return true;
  }
  bool CreateFullscreen(int width, int height, float, const std::string&) override {
    width_ = width;
    height_ = height;
    fullScreen_ = true;
    return true;
  }
  void SetTitle(const std::string&) override {}
  void GetDrawableSize(int& width, int& height) const override {
    width = width_;
    height = height_;
  }
  void GetWindowCentre(int& x, int& y) const override {
    x = width_ / 2;
    y = height_ / 2;
  }
  int RefreshRate() const override { return 0; }
  void ShowMessage(const std::string&, const std::string&) override {}
  void UploadTexture(int, const Image&, bool) override {}
  void FreeTexture(int) override {}
  void BeginFrame(uint32_t) override {}
  void SetView(const FrameView&) override {}
  void DrawTriangles(const DrawState&, const Vertex*, int) override {}
  void UploadMesh(int, const Vertex*, int, const uint32_t*, int) override {}
  void FreeMesh(int) override {}
  void DrawMesh(const DrawState&, int, const IndexRun*, int) override {}
  void EndFrame() override {}
  bool ReadFrame(Image&) override { return false; }
  void PollEvents(EventSink&) override {}
  void WarpPointer(int, int) override {}
  void SetFullScreen(bool on) override { fullScreen_ = on; } // the flag only
  bool IsFullScreen() const override { return fullScreen_; }

private:
  int width_ = 0, height_ = 0;
  bool fullScreen_ = false;
};

} // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
  return std::make_unique<HeadlessBackend>();
}

} // namespace tv::detail
