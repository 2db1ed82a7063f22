// The level's actors: the managers of enemies, pick-ups, snowballs and particles (level loading
// creates them and unloading frees them; null outside a level), and every actor's animation and
// timers (zero at program start, kept for the whole run; each actor's own step owns its row).
#pragma once

#include "actors/animation.h"
#include "actors/timers.h"

namespace game {

class EnemySystem;
class PickupSystem;
class SnowballSystem;
class ParticleSystem;

struct ActorState {
  EnemySystem* Enemies = nullptr;
  PickupSystem* Pickups = nullptr;
  SnowballSystem* Snowballs = nullptr;
  ParticleSystem* Particles = nullptr;

  ActorAnimation Anims[kAnimActorCount];
  ActorTimer Timers[kTimerActorCount][kTimerSlotCount];
};

extern ActorState Actors;

} // namespace game
