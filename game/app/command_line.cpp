// Command-line parsing.
#include "app/command_line.h"

#include "app/ini.h"

#include <charconv>

namespace game {

// Turns the argument list into an Options record in one pass from left to right, then checks the
// one rule that spans two options. Each value goes straight into the caller's record, so a failure
// leaves the earlier options set, and a repeated option keeps its last value.
Options AppOptions;

const char* UsageText() {
  return "usage: brumblewick [--data DIR] [--headless] [--frames N] [--fixed-frame-ms MS]\n"
         "                   [--seed S] [--input FILE] [--state-log FILE]\n"
         "                   [--screenshot FILE --screenshot-frame N] [--start-level N]\n"
         "                   [--window]\n";
}

namespace {
bool ParseInt64(const std::string& s, int64_t& out) {
  // Both tests are needed: ec catches empty text and overflow, while the end pointer catches
  // leftovers, as in "12x".
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        err = a + " needs a value";
        return false;
      }
      // Moves the loop's own index on, so the value is not read again as an option.
      v = args[++i];
      return true;
    };
    auto number = [&](int64_t& n, int64_t min) {
      std::string v;
      if (!value(v)) return false;
      // The lower limit itself is accepted. n may already hold the refused number when this fails.
      if (!ParseInt64(v, n) || n < min) {
        err = a + ": not a valid number: " + v;
        return false;
      }
      return true;
    };
    int64_t n = 0;
    if (a == "--data") {
      if (!value(out.DataDir)) return false;
    } else if (a == "--headless") {
      out.Headless = true;
    } else if (a == "--window") {
      out.ForceWindow = true;
    } else if (a == "--frames") {
      if (!number(out.Frames, 0)) return false;
    } else if (a == "--fixed-frame-ms") {
      std::string v;
      if (!value(v)) return false;
      // Written as not greater than zero so that NaN is refused along with 0 and negatives.
      if (!ParseIniFloat(v, out.FixedFrameMs) || !(out.FixedFrameMs > 0.0f)) {
        err = a + ": not a valid number of milliseconds: " + v;
        return false;
      }
    } else if (a == "--seed") {
      if (!number(n, 0)) return false;
      out.Seed = static_cast<uint32_t>(n);
    } else if (a == "--input") {
      if (!value(out.InputFile)) return false;
    } else if (a == "--state-log") {
      if (!value(out.StateLogFile)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.ScreenshotFile)) return false;
    } else if (a == "--screenshot-frame") {
      if (!number(out.ScreenshotFrame, 0)) return false;
    } else if (a == "--start-level") {
      if (!number(n, 0)) return false;
      // Checked before the narrowing to int: 100 passes, 101 is refused.
      if (n > 100) {
        err = a + ": level out of range: " + std::to_string(n);
        return false;
      }
      out.StartLevel = static_cast<int>(n);
    } else if (a == "--help" || a == "-h") {
      // Help leaves by the error path, with err set to exactly "help"; later arguments are not
      // looked at.
      err = "help";
      return false;
    } else {
      err = "unknown option: " + a;
      return false;
    }
  }
  // The frame starts at -1 and negative input is refused, so below zero means it was not given.
  // Testing after the loop lets the two options come in either order.
  if (!out.ScreenshotFile.empty() && out.ScreenshotFrame < 0) {
    err = "--screenshot needs --screenshot-frame N";
    return false;
  }
  return true;
}

} // namespace game
