// Animation tables: the name-to-slot map, the player's frame lists and the per-frame stepping.
#include "actors/animation.h"
#include "actors/actors.h"
#include "app/session.h"

#include <algorithm>
#include <initializer_list>

namespace game {

namespace {

struct NamedSlot {
  const char* Name;
  int Slot;
};

constexpr NamedSlot kAnimationSlots[] = {
    {"stand", 0},     {"walk", 1},      {"jump", 2},   {"bef_jump", 3},
    {"high_jump", 4}, {"jump_down", 5}, {"attack", 6}, {"stunned", 7},
};

struct PlayerAnimation {
  int Slot;
  std::initializer_list<int32_t> Frames;
  int32_t FrameDelayMs;
  bool Looping;
};

// The walk cycle shows frame 0 twice: player control times footsteps on frames 0, 1 and 6 and
// releases a throw on frame 34, so these lists are behaviour, not only looks. "high_jump" is
// left as a single frame 0 with no delay.
const PlayerAnimation kPlayerAnimations[] = {
    {0, {0}, 0, true},
    {1, {0, 1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10}, 150, true},
    {2, {23, 24}, 80, true},
    {3, {20, 21, 22}, 60, false},
    {5, {23, 24}, 80, true},
    {6, {30, 31, 32, 33, 34, 35, 36}, 60, false},
    {7, {40, 41, 42, 43, 44, 45, 46, 47, 48}, 80, true},
};

AnimationSlot& CurrentSlot(int actor) {
  ActorAnimation& a = Actors.Anims[actor];
  return a.Slots[a.Index];
}

} // namespace

int AnimationIndex(const std::string& name) {
  for (const NamedSlot& s : kAnimationSlots)
    if (name == s.Name) return s.Slot;
  return 0;
}

void InitPlayerAnimations() {
  for (const PlayerAnimation& p : kPlayerAnimations) {
    AnimationSlot& slot = Actors.Anims[0].Slots[p.Slot];
    std::copy(p.Frames.begin(), p.Frames.end(), slot.Frames);
    slot.LastPosition = static_cast<int32_t>(p.Frames.size()) - 1;
    slot.FrameDelayMs = p.FrameDelayMs;
    slot.Looping = p.Looping;
  }
}

void SetAnimation(int actor, const std::string& name) {
  ActorAnimation& a = Actors.Anims[actor];
  // Asking again for the running animation must not restart it nor clear its Finished flag.
  if (name == a.Name) return;
  a.Name = name;
  a.Index = AnimationIndex(name);
  AnimationSlot& slot = a.Slots[a.Index];
  slot.TimerMs = static_cast<float>(slot.FrameDelayMs);
  slot.Position = 0;
  slot.Finished = false;
  a.Speed = 1.0f;
}

void SetAnimationSpeed(int actor, float factor) {
  Actors.Anims[actor].Speed = factor;
}

void AdvanceAnimation(int actor) {
  AnimationSlot& slot = CurrentSlot(actor);
  // At most one step per call: a slow frame rate shows every frame rather than skipping some,
  // and the overshoot of the timer is dropped.
  if (slot.TimerMs <= 0.0f) {
    slot.TimerMs = static_cast<float>(slot.FrameDelayMs);
    slot.Position += 1;
    // An enemy table may claim more frames than a slot holds: wrap at the table's end too.
    const int32_t last = std::min(slot.LastPosition, kAnimFrameCount - 1);
    if (slot.Position > last) {
      if (!slot.Looping) slot.Finished = true;
      slot.Position = 0;
    }
  }
  slot.TimerMs -= Session.FrameTimeMs * Actors.Anims[actor].Speed;
}

std::string AnimationFrameText(int actor) {
  const AnimationSlot& slot = CurrentSlot(actor);
  const int32_t pos = std::clamp(slot.Position, 0, kAnimFrameCount - 1);
  return std::to_string(slot.Frames[pos]);
}

bool AnimationFinished(int actor) {
  return CurrentSlot(actor).Finished;
}

std::string AnimationName(int actor) {
  return Actors.Anims[actor].Name;
}

} // namespace game
