// Named countdown timers per actor (0 the player, 1..100 the enemy slots): throw spacing,
// invulnerability and its blinking, the delay after death, an enemy's fade-out.
#pragma once

#include <string>

namespace game {

constexpr int kStatusActorCount = 101;
constexpr int kStatusSlotCount = 22;

struct ActorTimers {
  float Remaining = 0.0f; // seconds left; exactly 0 when run out or never started
  float Elapsed = 0.0f;   // seconds since the last start
  std::string Name;       // the name it was last started with
  bool Active = false;
};

// Zero at program start, never cleared between levels.
extern ActorTimers StatusTable[kStatusActorCount][kStatusSlotCount];

// "shoot" 1, "walk" and "afterjump" 2, "kill" 10, "godmode_anim" 11, "godmode_counter" 12,
// "kill_counter" 13, "bulletduck" 14, "powerup4counter".."powerup8counter" 15..19,
// "tutorial_odliczanie" 20; any other name is slot 0.
int StatusIndex(const std::string& name);

// The actor number is not checked: it must be 0..100.
void SetStatus(int actor, const std::string& name, float seconds);
ActorTimers GetStatus(int actor, const std::string& name);
void ClearStatus(int actor, int slot);

// One countdown step of every running timer by FrameTimeMs; run once per playing frame only.
void UpdateStatus();

} // namespace game
