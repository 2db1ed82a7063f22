// Status timers: the name-to-slot map and the countdown.
#include "actors/timers.h"

#include "app/globals.h"

namespace game {

ActorTimers StatusTable[kStatusActorCount][kStatusSlotCount];

namespace {

struct NamedSlot {
  const char* Name;
  int Slot;
};

constexpr NamedSlot kStatusSlots[] = {
    {"shoot", 1},
    {"walk", 2},
    {"afterjump", 2},
    {"kill", 10},
    {"godmode_anim", 11},
    {"godmode_counter", 12},
    {"kill_counter", 13},
    {"bulletduck", 14},
    {"powerup4counter", 15},
    {"powerup5counter", 16},
    {"powerup6counter", 17},
    {"powerup7counter", 18},
    {"powerup8counter", 19},
    {"tutorial_odliczanie", 20},
};

constexpr int kCountedSlots = 21; // slot 21 has no name, so nothing ever starts it

} // namespace

int StatusIndex(const std::string& name) {
  for (const NamedSlot& s : kStatusSlots)
    if (name == s.Name) return s.Slot;
  return 0;
}

void SetStatus(int actor, const std::string& name, float seconds) {
  ActorTimers& t = StatusTable[actor][StatusIndex(name)];
  t.Remaining = seconds;
  t.Elapsed = 0.0f;
  t.Name = name;
  t.Active = true;
}

ActorTimers GetStatus(int actor, const std::string& name) {
  return StatusTable[actor][StatusIndex(name)];
}

void ClearStatus(int actor, int slot) {
  ActorTimers& t = StatusTable[actor][slot];
  t.Remaining = 0.0f;
  t.Active = false;
}

void UpdateStatus() {
  const float dt_s = static_cast<float>(FrameTimeMs / 1000.0);
  for (int slot = 0; slot < kCountedSlots; ++slot) {
    for (int actor = 0; actor < kStatusActorCount; ++actor) {
      ActorTimers& t = StatusTable[actor][slot];
      if (!t.Active) continue;
      t.Remaining -= dt_s;
      t.Elapsed += dt_s;
      // Callers test Remaining == 0 for "ready", so a run-out timer must end at exactly 0.
      if (t.Remaining <= 0.0f) ClearStatus(actor, slot);
    }
  }
}

} // namespace game
