// The engine clock. Real time: the counter follows the steady clock and a frame cap (the
// display's refresh rate, 60 Hz when unknown) keeps a non-blocking swap from spinning a core.
// Fixed step: the counter moves only by whole frames and by Delay, never sleeping. In the browser
// the steady clock is the page's performance.now() and the browser paces the frames itself.
#include "clock.h"

#include <thread>

namespace tv::detail {

Clock::Clock() : realBase_(SteadyClock::now()) {}

double Clock::RealMs(SteadyClock::time_point t) const {
  return tickBase_ + std::chrono::duration<double, std::milli>(t - realBase_).count();
}

double Clock::TickMs() const {
  return Fixed() ? tickBase_ : RealMs(SteadyClock::now());
}

// A fixed step switched on before the first frame starts the counter at 0, so deterministic
// runs do not depend on how long start-up took; later it goes on from the current count.
void Clock::SetFixedStep(float ms) {
  double now = framesSeen_ > 0 ? TickMs() : 0.0;
  fixedStepMs_ = ms > 0 ? ms : 0;
  tickBase_ = now;
  realBase_ = SteadyClock::now();
  lastPresentTick_ = -1;
}

void Clock::FramePresented(int refreshHz) {
  if (Fixed()) {
    tickBase_ += fixedStepMs_;
    AddFrame(fixedStepMs_);
    return;
  }
  double periodMs = 1000.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz);
  if (lastPresentTick_ >= 0 && !kBrowserPacesFrames) {
    double waitMs = lastPresentTick_ + periodMs - TickMs();
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(waitMs));
  }
  double now = TickMs();
  if (lastPresentTick_ >= 0)
    AddFrame(static_cast<float>(now - lastPresentTick_));
  else
    ++framesSeen_;
  lastPresentTick_ = now;
}

void Clock::Delay(int ms) {
  if (ms <= 0) return;
  if (Fixed()) {
    tickBase_ += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Clock::LeaveOut(double ms) {
  if (ms > 0)
    realBase_ += std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double, std::milli>(ms));
}

void Clock::AddFrame(float ms) {
  ++framesSeen_;
  frameMs_ = ms;
  recent_[recentNext_] = ms;
  recentNext_ = (recentNext_ + 1) % kFpsWindowFrames;
  if (recentCount_ < kFpsWindowFrames) ++recentCount_;
}

float Clock::Fps() const {
  float sum = 0;
  for (int i = 0; i < recentCount_; ++i)
    sum += recent_[i];
  return sum > 0 ? 1000.0f * recentCount_ / sum : 0.0f;
}

} // namespace tv::detail
