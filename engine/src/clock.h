// The engine clock: real time with a frame cap, or a fixed step per frame for deterministic runs.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace tv::detail {

class Clock {
public:
  Clock();
  // 0 = real time; otherwise every frame lasts ms and the counter advances by ms per frame.
  void SetFixedStep(float ms);
  bool Fixed() const { return fixedStepMs_ > 0; }
  double TickMs() const;
  // After a frame was presented: in real time, waits for the frame cap (refreshHz, 0 = unknown);
  // then takes the frame's time.
  void FramePresented(int refreshHz);
  void Delay(int ms);
  // In real time, ms that just passed are not counted (the program was away); a fixed step has
  // nothing to leave out.
  void LeaveOut(double ms);
  float FrameMs() const { return frameMs_; }
  float Fps() const;

private:
  using SteadyClock = std::chrono::steady_clock;
  static constexpr int kDefaultRefreshHz = 60;
  // A browser shows each frame on its display's next refresh: a cap of our own would only wait
  // by spinning, which is all sleeping can do there.
#if defined(__EMSCRIPTEN__)
  static constexpr bool kBrowserPacesFrames = true;
#else
  static constexpr bool kBrowserPacesFrames = false;
#endif
  static constexpr int kFpsWindowFrames = 16;

  double RealMs(SteadyClock::time_point t) const;
  void AddFrame(float ms);

  SteadyClock::time_point realBase_;
  double tickBase_ = 0; // tick at realBase_ (real time) or the running tick (fixed step)
  float fixedStepMs_ = 0;
  double lastPresentTick_ = -1;
  float frameMs_ = 0;
  std::array<float, kFpsWindowFrames> recent_{};
  int recentCount_ = 0, recentNext_ = 0;
  int64_t framesSeen_ = 0;
};

} // namespace tv::detail
