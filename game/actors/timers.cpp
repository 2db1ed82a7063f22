// Actor timers: which slot each one counts in, and the countdown.
#include "actors/timers.h"
#include "actors/actors.h"
#include "app/session.h"

namespace game {

namespace {

struct TimerRow {
  const char* Name;
  int Slot;
};

// By Timer, in its order.
constexpr TimerRow kTimers[] = {
    {"shoot", 1},         {"kill", 10},
    {"godmode_anim", 11}, {"godmode_counter", 12},
    {"kill_counter", 13}, {"tutorial_odliczanie", 20},
};
static_assert(std::size(kTimers) == static_cast<size_t>(Timer::TutorialCountdown) + 1);

constexpr int kCountedSlots = 21; // slot 21 belongs to no timer, so nothing ever starts it

const TimerRow& Row(Timer timer) {
  return kTimers[static_cast<int>(timer)];
}

} // namespace

int TimerSlot(Timer timer) {
  return Row(timer).Slot;
}

const char* TimerName(Timer timer) {
  return Row(timer).Name;
}

void StartTimer(int actor, Timer timer, float seconds) {
  ActorTimer& t = Actors.Timers[actor][TimerSlot(timer)];
  t.Remaining = seconds;
  t.Elapsed = 0.0f;
  t.Name = TimerName(timer);
  t.Active = true;
}

ActorTimer ReadTimer(int actor, Timer timer) {
  return Actors.Timers[actor][TimerSlot(timer)];
}

void ClearTimer(int actor, int slot) {
  ActorTimer& t = Actors.Timers[actor][slot];
  t.Remaining = 0.0f;
  t.Active = false;
}

void UpdateTimers() {
  const float dt_s = static_cast<float>(Session.FrameTimeMs / 1000.0);
  for (int slot = 0; slot < kCountedSlots; ++slot) {
    for (int actor = 0; actor < kTimerActorCount; ++actor) {
      ActorTimer& t = Actors.Timers[actor][slot];
      if (!t.Active) continue;
      t.Remaining -= dt_s;
      t.Elapsed += dt_s;
      // Callers test Remaining == 0 for "ready", so a run-out timer must end at exactly 0.
      if (t.Remaining <= 0.0f) ClearTimer(actor, slot);
    }
  }
}

} // namespace game
