// A headless engine at 1280 × 1024 with the front end's pictures loaded under their names, a
// silent sound system, the splash player, and scripted mouse and keys for the next frames.
#pragma once

#include "fixture.h"

#include <tv/tv.h>

#include <string>
#include <utility>
#include <vector>

namespace frontendtest {

class FrontEndTest : public unitstest::EngineTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Events for frames counted from the next frame to be presented (0 = the next one), in the
  // input script's words: "mouse X Y", "button1 down", "key down ESC".
  void Input(const std::vector<std::pair<int, std::string>>& events);
  // A small picture registered under each name.
  void LoadPictures(const std::vector<std::string>& names);

  // The last presented frame's requests of one kind, optionally of one texture (any case).
  static std::vector<tv::TraceEntry> Drawn(const std::string& what,
                                           const std::string& texture = "");
  static float Alpha(tv::Color c) { return static_cast<float>(c >> 24) / 255.0f; }
  static float CentreX(const tv::TraceEntry& e) { return e.X + e.W / 2; }
  static float CentreY(const tv::TraceEntry& e) { return e.Y + e.H / 2; }

private:
  int scripts_ = 0;
};

} // namespace frontendtest
