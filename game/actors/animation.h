// Sprite animations of every actor in a level: per actor, which named animation runs, where it
// stands and whether a one-shot animation has run out. Actor 0 is the player, 1..100 enemies.
#pragma once

#include <cstdint>
#include <string>

namespace game {

constexpr int kAnimActorCount = 101; // actor 0 and the enemy slots 1..100
constexpr int kAnimSlotCount = 11;   // slots 0..7 have names, 8..10 are spare
constexpr int kAnimFrameCount = 120; // frames per animation

struct AnimationSlot {
  int32_t Position = 0;     // index into Frames of the frame shown now
  int32_t LastPosition = 0; // highest valid index into Frames
  int32_t FrameDelayMs = 0; // time each frame stays up at speed 1
  int32_t Frames[kAnimFrameCount] = {};
  bool Looping = false;
  float TimerMs = 0.0f;  // time left before the next step
  bool Finished = false; // ran past its last frame since it was selected (one-shots only)
};

struct ActorAnimation {
  AnimationSlot Slots[kAnimSlotCount];
  std::string Name;   // the name last requested, as given
  int32_t Index = 0;  // slot of the current animation
  float Speed = 0.0f; // factor on the rate the timer runs down; 0 freezes
};

// "stand" 0, "walk" 1, "jump" 2, "bef_jump" 3, "high_jump" 4, "jump_down" 5, "attack" 6,
// "stunned" 7; any other name (exact case) is slot 0.
int AnimationIndex(const std::string& name);

// Fills the player's (actor 0) slots; run once at engine start-up.
void InitPlayerAnimations();

// The actor number is not checked by these operations: it must be 0..100.
void SetAnimation(int actor, const std::string& name);
void SetAnimationSpeed(int actor, float factor);
void AdvanceAnimation(int actor);
std::string AnimationFrameText(int actor);
bool AnimationFinished(int actor);
std::string AnimationName(int actor);

} // namespace game
