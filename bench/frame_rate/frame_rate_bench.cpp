// The game's frame rate under OpenGL: plays each level at 800 × 600 and 1280 × 1024 and prints
// ms per frame, its ratio to a fill probe measured in the same run (2000 blended 64 × 64
// untextured billboards, one draw call), the same ratio in process CPU time, the fragments
// written per screen pixel and the resident memory. The ratios hold on a busy machine where raw
// times do not. Run by hand under Xvfb:
//   xvfb-run -s '-screen 0 1280x1024x24' build/bench-bin/frame_rate_bench [--repeat 3]
// Each measurement runs in a child process of its own: the game keeps one state per process.
// --realtime plays with the real clock and its 60 Hz cap instead of a fixed step and reports
// the spread of frame times.
#include "fixed_probe.h"

#include "app/command_line.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/session.h"

#include <tv/tv.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every allocation through operator new, so that the benchmark shows whether play allocates
// frame by frame (the renderer's own C allocations are not seen).
std::atomic<uint64_t> Allocations{0};

void* operator new(size_t bytes) {
  ++Allocations;
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace {

// Frames after the level appears that are not timed: shader variants compile on first use, and
// the level's 2 s fade-in from black (an extra full-screen layer) is over before timing starts.
constexpr int kWarmUpFrames = 150;
constexpr int kCountedFrames = 30; // frames whose fragments are counted (not timed)
constexpr int kProbeWarmUpFrames = 10;
constexpr float kFixedStepMs = 16;
constexpr uint32_t kSeed = 1;

struct Size {
  int W, H;
};

struct Result {
  double MeanMs = 0, MedianMs = 0, P99Ms = 0;
  double FragmentsPerPixel = 0;
  double ResidentMb = 0;
  // Process CPU time per frame over every thread (llvmpipe draws on its own): steadier than the
  // wall clock when the machine is shared, about frame time × cores when it is not.
  double CpuMs = 0;
  // The game's own thread per frame: the game, the engine and the renderer's vertex work and
  // binning; the rest of CpuMs is the renderer's pixel threads.
  double MainCpuMs = 0;
  double AllocationsPerFrame = 0; // operator new calls during the timed frames
};

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double ProcessCpuMs() {
  return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}
double ThreadCpuMs() {
  return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

Result Summarise(const std::vector<double>& ms) {
  Result r;
  for (double m : ms)
    r.MeanMs += m;
  r.MeanMs /= double(std::max<size_t>(ms.size(), 1));
  r.MedianMs = Percentile(ms, 0.5);
  r.P99Ms = Percentile(ms, 0.99);
  return r;
}

double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// The probe: raw blended fill, 2000 untextured fogged billboards of 64 × 64 pixels in one draw
// call (about 230 M pixels a second on two cores with llvmpipe), drawn by a program of its own.
Result RunProbe(Size size, int frames) {
  using namespace tv::detail;
  std::unique_ptr<Backend> gl = CreateGlBackend();
  if (!gl->CreateWindowed(size.W, size.H, "fill probe")) {
    std::fprintf(stderr, "frame_rate_bench: no window: %s\n", gl->LastError().c_str());
    std::exit(1);
  }
  probe::FixedProbe fill;
  std::string err;
  if (!fill.Create(probe::CameraView(size.W, size.H), probe::Billboards(size.W, size.H), err)) {
    std::fprintf(stderr, "frame_rate_bench: %s\n", err.c_str());
    std::exit(1);
  }
  std::vector<double> ms;
  double cpuStart = 0;
  for (int i = 0; i < kProbeWarmUpFrames + frames; ++i) {
    if (i == kProbeWarmUpFrames) cpuStart = ProcessCpuMs();
    const auto start = Clock::now();
    gl->BeginFrame(0xFF99B3CC);
    fill.Draw();
    gl->EndFrame();
    if (i >= kProbeWarmUpFrames)
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Result r = Summarise(ms);
  r.CpuMs = (ProcessCpuMs() - cpuStart) / frames;
  return r;
}

// A data folder that shares every file of the built one but has its own config.ini (the screen
// size, no intro) and its own profiles.
fs::path ScratchData(const fs::path& data, Size size) {
  const fs::path dir = fs::temp_directory_path() / ("bw_frame_rate_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name == "config.ini" || name == "profiles" || name == "debug.log") continue;
    fs::create_symlink(fs::absolute(entry.path()), dir / name);
  }
  std::ifstream defaults(data / "defaults" / "config.ini");
  std::ofstream config(dir / "config.ini");
  std::string line;
  while (std::getline(defaults, line)) {
    if (line.rfind("res_x=", 0) == 0) line = "res_x=" + std::to_string(size.W);
    if (line.rfind("res_y=", 0) == 0) line = "res_y=" + std::to_string(size.H);
    if (line.rfind("intro=", 0) == 0) line = "intro=0";
    config << line << '\n';
  }
  return dir;
}

// Plays `level` and times `frames` frames of play after the warm-up; frames outside play (the
// hero lost a life and the level reloads) are left out and made up for.
Result RunPlay(const fs::path& data, int level, Size size, int frames, bool realtime) {
  using namespace game;
  const fs::path scratch = ScratchData(data, size);
  AppOptions.DataDir = scratch.string();
  AppOptions.ForceWindow = true;
  AppOptions.FixedFrameMs = realtime ? 0.0f : kFixedStepMs;
  AppOptions.Seed = kSeed; // the same snow and sparkles every run
  GameApp app;
  app.StartUp();
  app.StartAtLevel(level);
  auto tick = [&] { app.RunTick(); };
  for (int i = 0; i < 10000 && Session.GameState != State::Playing; ++i)
    tick();
  for (int i = 0; i < kWarmUpFrames; ++i)
    tick();
  std::vector<double> ms;
  auto last = Clock::now();
  const double cpuStart = ProcessCpuMs(), mainStart = ThreadCpuMs();
  const uint64_t allocationsStart = Allocations;
  int ticks = 0;
  for (int i = 0; i < frames * 3 && int(ms.size()) < frames; ++i) {
    tick();
    ++ticks;
    const auto now = Clock::now();
    if (Session.GameState == State::Playing)
      ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  Result r = Summarise(ms);
  r.CpuMs = (ProcessCpuMs() - cpuStart) / std::max(ticks, 1);
  r.MainCpuMs = (ThreadCpuMs() - mainStart) / std::max(ticks, 1);
  r.AllocationsPerFrame = double(Allocations - allocationsStart) / std::max(ticks, 1);
  r.ResidentMb = ResidentMb();
  Engine->CountFragments(true);
  uint64_t fragments = 0;
  for (int i = 0; i < kCountedFrames; ++i) {
    tick();
    fragments += Engine->FragmentsLastFrame();
  }
  Engine->CountFragments(false);
  r.FragmentsPerPixel = double(fragments) / kCountedFrames / (double(size.W) * size.H);
  app.ShutDown();
  fs::remove_all(scratch);
  return r;
}

constexpr const char* kResultTag = "frame_rate_bench:"; // the child's line of figures

void PrintResult(const Result& r) {
  std::printf("%s %.3f %.3f %.3f %.3f %.1f %.3f %.3f %.1f\n", kResultTag, r.MeanMs, r.MedianMs,
              r.P99Ms, r.FragmentsPerPixel, r.ResidentMb, r.CpuMs, r.MainCpuMs,
              r.AllocationsPerFrame);
}

// Runs this program again for one measurement and reads its line of figures.
bool Measure(const std::string& self, const std::string& args, Result& r) {
  FILE* child = ::popen((self + " " + args).c_str(), "r");
  if (!child) return false;
  char line[512] = {};
  bool found = false;
  while (std::fgets(line, sizeof line, child)) {
    std::istringstream in(line);
    std::string tag;
    if (in >> tag && tag == kResultTag)
      found = bool(in >> r.MeanMs >> r.MedianMs >> r.P99Ms >> r.FragmentsPerPixel >> r.ResidentMb >>
                   r.CpuMs >> r.MainCpuMs >> r.AllocationsPerFrame);
  }
  return ::pclose(child) == 0 && found;
}

struct Options {
  fs::path Data = BW_DATA_DIR;
  std::vector<int> Levels = {0, 1, 2, 3, 4, 5}; // the campaign's six
  std::vector<Size> Sizes = {{800, 600}, {1280, 1024}};
  int Frames = 600;
  int Repeat = 3;
  bool Realtime = false;
};

int Usage() {
  std::fputs("usage: frame_rate_bench [--data DIR] [--levels 0,1,...] [--frames N] [--repeat N]\n"
             "                        [--sizes 800x600,1280x1024] [--realtime]\n",
             stderr);
  return 2;
}

int Report(const std::string& self, const Options& o) {
  const char* mode = o.Realtime ? " --realtime" : "";
  std::printf("%-6s %-10s %9s %9s %7s %9s %9s %9s %9s %10s %8s %11s\n", "level", "size", "ms/frame",
              "probe ms", "ratio", "cpu ratio", "main cpu", "median", "p99", "frags/px", "RSS MB",
              "news/frame");
  for (const Size s : o.Sizes) {
    const std::string size = std::to_string(s.W) + " " + std::to_string(s.H);
    for (int level : o.Levels) {
      // Best of the repeats, each against the mean of the probes measured just before and
      // just after it: the machine's speed drifts, and one probe on the wrong side of a change
      // moves the ratio by a tenth.
      Result best, bestProbe;
      double bestRatio = 1e9;
      for (int k = 0; k < o.Repeat; ++k) {
        Result before, play, after;
        if (!Measure(self, "--probe " + size + " 200", before) ||
            !Measure(self,
                     "--play " + std::to_string(level) + " " + size + " " +
                         std::to_string(o.Frames) + " --data '" + o.Data.string() + "'" + mode,
                     play) ||
            !Measure(self, "--probe " + size + " 200", after)) {
          std::fprintf(stderr, "frame_rate_bench: level %d at %dx%d failed\n", level, s.W, s.H);
          return 1;
        }
        Result probe = before;
        probe.MeanMs = (before.MeanMs + after.MeanMs) / 2;
        probe.CpuMs = (before.CpuMs + after.CpuMs) / 2;
        const double ratio = play.MeanMs / probe.MeanMs;
        if (ratio < bestRatio) bestRatio = ratio, best = play, bestProbe = probe;
      }
      std::printf("%-6d %-10s %9.2f %9.2f %7.2f %9.2f %9.2f %9.2f %9.2f %10.2f %8.0f %11.1f\n",
                  level, (std::to_string(s.W) + "x" + std::to_string(s.H)).c_str(), best.MeanMs,
                  bestProbe.MeanMs, bestRatio, best.CpuMs / std::max(bestProbe.CpuMs, 1e-9),
                  best.MainCpuMs, best.MedianMs, best.P99Ms, best.FragmentsPerPixel,
                  best.ResidentMb, best.AllocationsPerFrame);
      std::fflush(stdout);
    }
  }
  return 0;
}

bool ParseList(const std::string& text, std::vector<int>& out) {
  out.clear();
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    out.push_back(std::atoi(item.c_str()));
  return !out.empty();
}

bool ParseSizes(const std::string& text, std::vector<Size>& out) {
  out.clear();
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    Size s{};
    if (std::sscanf(item.c_str(), "%dx%d", &s.W, &s.H) != 2 || s.W <= 0 || s.H <= 0) return false;
    out.push_back(s);
  }
  return !out.empty();
}

} // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string self = fs::canonical("/proc/self/exe").string();
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--realtime") {
      o.Realtime = true;
    } else if (a == "--data" && hasValue) {
      o.Data = args[++i];
    } else if (a == "--levels" && hasValue) {
      if (!ParseList(args[++i], o.Levels)) return Usage();
    } else if (a == "--sizes" && hasValue) {
      if (!ParseSizes(args[++i], o.Sizes)) return Usage();
    } else if (a == "--frames" && hasValue) {
      o.Frames = std::max(1, std::atoi(args[++i].c_str()));
    } else if (a == "--repeat" && hasValue) {
      o.Repeat = std::max(1, std::atoi(args[++i].c_str()));
    } else if (a == "--probe" && i + 3 < args.size()) {
      const Size s{std::atoi(args[i + 1].c_str()), std::atoi(args[i + 2].c_str())};
      PrintResult(RunProbe(s, std::atoi(args[i + 3].c_str())));
      return 0;
    } else if (a == "--play" && i + 4 < args.size()) {
      const int level = std::atoi(args[i + 1].c_str());
      const Size s{std::atoi(args[i + 2].c_str()), std::atoi(args[i + 3].c_str())};
      const int frames = std::atoi(args[i + 4].c_str());
      i += 4;
      for (size_t j = i + 1; j < args.size(); ++j) {
        if (args[j] == "--realtime") o.Realtime = true;
        if (args[j] == "--data" && j + 1 < args.size()) o.Data = args[j + 1];
      }
      PrintResult(RunPlay(o.Data, level, s, frames, o.Realtime));
      return 0;
    } else {
      return Usage();
    }
  }
  return Report(self, o);
}
