// Shared set-up of the engine core tests: a headless engine with an 800 × 600 surface, a fixed
// clock, a scratch directory, and a backend that records every draw for white-box checks.
#pragma once

#include "backend.h"
#include "core.h"
#include "decode.h"

#include <tv/tv.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace enginetest {

// One DrawTriangles call: its state and its own copy of the vertices.
struct Draw {
  tv::detail::DrawState State;
  std::vector<tv::detail::Vertex> Vertices;
};

// Records what the core hands a backend.
class RecordingBackend final : public tv::detail::Backend {
public:
  // Holds the current frame only: emptied by BeginFrame and kept after EndFrame, so tests look at
  // it once the frame is over.
  std::vector<Draw> Draws;
  // Unlike Draws, this and the lists below it are not emptied between frames.
  std::vector<tv::detail::FrameView> Views;
  std::vector<std::pair<int, int>> Warps;
  std::vector<int> Uploads;
  std::vector<bool> CompressedUploads; // beside Uploads: kept as DXT blocks
  // Creation succeeds at any size, and the size asked for becomes the drawable size.
  bool CreateWindowed(int w, int h, const std::string&) override {
    W = w, H = h;
    return true;
  }
  bool CreateFullscreen(int w, int h, float, const std::string&) override {
    W = w, H = h;
    return true;
  }
  void SetTitle(const std::string&) override {}
  void GetDrawableSize(int& w, int& h) const override { w = W, h = H; }
  void GetWindowCentre(int& x, int& y) const override { x = 1000, y = 500; }
  int RefreshRate() const override { return 0; }
  void ShowMessage(const std::string&, const std::string&) override {}
  // The picture itself is dropped. Both lists grow together, so an index means the same upload in
  // each.
  void UploadTexture(int id, const tv::detail::Image&, bool compressed) override {
    Uploads.push_back(id);
    CompressedUploads.push_back(compressed);
  }
  void FreeTexture(int) override {}
  void BeginFrame(uint32_t) override { Draws.clear(); }
  void SetView(const tv::detail::FrameView& v) override { Views.push_back(v); }
  void DrawTriangles(const tv::detail::DrawState& s, const tv::detail::Vertex* v, int n) override {
    // Copied because the pointer is only the caller's; the record must outlast the call.
    Draws.push_back({s, std::vector<tv::detail::Vertex>(v, v + n)});
  }
  void EndFrame() override { ++Presented; }
  // A 2 × 1 picture of the frame number once there are pixels to read.
  bool ReadFrame(tv::detail::Image& out) override {
    if (!HasPixels) return false;
    out.Width = 2, out.Height = 1;
    // Presented has already counted the frame being read, so one is taken off to number frames
    // from 0. The byte wraps after 256 frames.
    out.Rgba = {static_cast<uint8_t>(Presented - 1), 0, 0, 255, 0, 0, 0, 255};
    return true;
  }
  void PollEvents(tv::detail::EventSink& sink) override {
    for (auto& e : PendingKeys)
      sink.OnKey(e.first, e.second);
    // Each queued key is delivered once, whereas CloseNow is reported on every poll until a test
    // clears it.
    PendingKeys.clear();
    if (CloseNow) sink.OnQuit();
  }
  void WarpPointer(int x, int y) override { Warps.push_back({x, y}); }
  void Rumble(float strength, int ms) override { Rumbles.push_back({strength, ms}); }
  int W = 0, H = 0;
  std::vector<std::pair<float, int>> Rumbles;
  std::vector<std::pair<int, bool>> PendingKeys;
  bool CloseNow = false;
  bool HasPixels = false;
  int Presented = 0;
};

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep tests that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("tvcore_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine = std::make_unique<tv::TVEngine>(tv::BackendKind::Headless);
    // The clock and the log are set before the window opens, so the whole run is on the fixed step
    // and the log covers the window's creation.
    engine->SetFixedFrameMs(16);
    engine->SetLogFile((dir / "debug.log").string());
    engine->EnableLogFile(true);
    ASSERT_TRUE(engine->InitWindowed(800, 600));
  }
  void TearDown() override {
    // The engine goes first, as its log file lies in the directory removed next.
    engine.reset();
    std::filesystem::remove_all(dir);
  }

  // Swaps the headless backend for a recording one (same size).
  RecordingBackend& Record() {
    auto rec = std::make_unique<RecordingBackend>();
    // Set by hand, because the window was already created on the backend being replaced and
    // CreateWindowed is not called again here.
    rec->W = 800, rec->H = 600;
    // Taken before the move empties rec; it stays valid only as long as the core keeps this
    // backend.
    RecordingBackend& r = *rec;
    tv::detail::TheCore()->backend = std::move(rec);
    return r;
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // A w × h picture of one colour written as PNG.
  std::string WritePicture(const std::string& name, int w, int h, uint32_t rgba = 0xFF0000FF) {
    // The colour is 0xRRGGBBAA, unlike the engine's alpha-first colours: shifts of 24, 16, 8 and 0
    // give the bytes in order, so the default is opaque red.
    tv::detail::Image img;
    img.Width = w, img.Height = h;
    for (int i = 0; i < w * h; ++i)
      for (int k = 0; k < 4; ++k)
        img.Rgba.push_back(static_cast<uint8_t>(rgba >> (24 - 8 * k)));
    EXPECT_TRUE(tv::detail::WritePng(Path(name), img));
    return Path(name);
  }

  void WriteText(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // caller reads it. Binary mode keeps line ends as given.
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  // Opens the file anew on each call and gives an empty string if there is none.
  std::string LogText() const {
    std::ifstream in(dir / "debug.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir;
  std::unique_ptr<tv::TVEngine> engine;
  // These handles are built before SetUp makes the engine and stay in use when a test replaces it.
  tv::TVGlobals globals;
  tv::TVTextureFactory textures;
  tv::TVScene scene;
  tv::TVScreen2DImmediate screen;
  tv::TVInputEngine input;
  tv::TVCamera camera;
};

} // namespace enginetest
