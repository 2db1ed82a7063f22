// The command line: options for players, developers and tests (none are needed to play).
#pragma once

#include "app/paths.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct Options {
  std::string DataDir;       // --data DIR: Paths.DataDir instead of the executable's directory
  bool Headless = false;     // --headless
  int64_t Frames = -1;       // --frames N: end after N presented frames
  float FixedFrameMs = 0.0f; // --fixed-frame-ms MS
  std::optional<uint32_t> Seed;
  std::string InputFile;      // --input FILE
  std::string StateLogFile;   // --state-log FILE
  std::string ScreenshotFile; // --screenshot FILE
  int64_t ScreenshotFrame = -1;
  int StartLevel = -1;      // --start-level N
  bool ForceWindow = false; // --window
};

extern Options AppOptions;

// Parses argv (without argv[0]). On an error returns false and sets err to a message that
// names the option.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& err);

const char* UsageText();

} // namespace game
