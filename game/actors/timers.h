// Countdown timers per actor (0 the player, 1..100 the enemy slots): throw spacing,
// invulnerability and its blinking, the delay after death, an enemy's fade-out.
#pragma once

#include "app/session.h"

#include <string>

namespace game {

constexpr int kTimerActorCount = 101;
constexpr int kTimerSlotCount = 22;

// Every timer an actor has.
enum class Timer {
  Shoot,
  Kill,
  GodModeAnim,
  GodModeCounter,
  KillCounter,
  TutorialCountdown,
};

struct ActorTimer {
  float Remaining = 0.0f; // seconds left; exactly 0 when run out or never started
  float Elapsed = 0.0f;   // seconds since the last start
  std::string Name;       // the name of the timer last started in this slot
  bool Active = false;
};

int TimerSlot(Timer timer);
const char* TimerName(Timer timer); // "shoot", "walk", … as the debug overlay shows them

// The actor number is not checked: it must be 0..100.
void StartTimer(int actor, Timer timer, float seconds);
ActorTimer ReadTimer(int actor, Timer timer);
void ClearTimer(int actor, int slot);

// One countdown step of every running timer by Session.FrameTimeMs; run once per playing frame
// only.
void UpdateTimers();

} // namespace game
