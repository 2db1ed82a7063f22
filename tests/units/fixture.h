// A scratch game directory and a headless engine wired into the game's engine pointers, for
// unit tests of game modules. Link the `units_fixture` library to use it.
#pragma once

#include "app/paths.h"

#include <tv/tv.h>

#include <gtest/gtest.h>

#include <string>

namespace unitstest {

// A fresh empty directory that is Paths.DataDir for the test; removed afterwards.
class ScratchGameDir {
public:
  ScratchGameDir();
  ~ScratchGameDir();
  ScratchGameDir(const ScratchGameDir&) = delete;
  ScratchGameDir& operator=(const ScratchGameDir&) = delete;

  const std::string& Path() const { return dir_; }                    // with a trailing "/"
  std::string Abs(const std::string& rel) const;                      // "\" and "/" both separate
  void Write(const std::string& rel, const std::string& bytes) const; // creates folders
  std::string Read(const std::string& rel) const;                     // "" when missing
  bool Exists(const std::string& rel) const;
  // A real picture of w × h pixels, filled with one colour; the format follows the extension
  // (.dds uncompressed 32-bit, .bmp 24-bit, .jpg).
  void WritePicture(const std::string& rel, int w, int h, uint32_t argb = 0xFF808080) const;

private:
  std::string dir_;
  game::GamePaths oldPaths_;
};

// A headless engine at 1280 × 1024 with fixed 16 ms frames, logging to debug.log in the scratch
// game directory, with game::Engine, Globals, Scene, TexFactory, TexFactory2, Screen2D,
// Screen2DText, InputEngine and MatFactory set, and the screen values of a 1280 × 1024 surface.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::string Log() const; // the text of debug.log so far
  // Runs draw between BeginFrame and EndFrame and returns the trace of that frame.
  template <typename F> std::vector<tv::TraceEntry> Frame(F draw) {
    BeginFrame();
    draw();
    return EndFrame();
  }

  ScratchGameDir* Dir = nullptr;

private:
  void BeginFrame();
  std::vector<tv::TraceEntry> EndFrame();
};

} // namespace unitstest
