// The hero's snowballs: 100 slots flying along sagging lines, each tested as the stretch it
// covered this frame (five points) against the ground, the enemies and the camera window.
#pragma once

#include <tv/tv.h>

namespace game {

constexpr int kProjectileSlots = 100;
constexpr int kTrailPoints = 5; // the stretch of one frame; the last point is the head

struct Snowball {
  float TrailX[kTrailPoints] = {};
  float TrailY[kTrailPoints] = {};
  float X = 0, Y = 0; // origin of the flight line; Y sinks every frame
  float Angle = 0;    // degrees, 0 = +x, counter-clockwise
  bool Active = false;
  float Speed = 0; // Distance grows by Speed × 0.03 per ms
  float Distance = 0;
  float PrevDistance = 0;
  tv::Color Colour = 0;
  bool OnScreen = false; // the head was inside the camera window at the last update
};

class SnowballSystem {
public:
  // Loads "kula" and builds the billboard; all slots free.
  SnowballSystem();
  // Deletes the texture and destroys the billboard.
  ~SnowballSystem();
  SnowballSystem(const SnowballSystem&) = delete;
  SnowballSystem& operator=(const SnowballSystem&) = delete;

  // Starts one snowball in the first free slot (dropped when all are flying); the throw sound,
  // when asked for, plays either way.
  void Spawn(tv::Color colour, float x, float y, float angleDeg, float speed, float muzzle,
             bool playSound);
  // Once per playing frame: every flight step, then the hits (at most one ending per frame).
  void Update();
  // From the object pass.
  void Draw();

  int ActiveCount() const; // flying snowballs (the state log)

  tv::TVMesh* Mesh = nullptr;
  Snowball Projectiles[kProjectileSlots + 1]; // slots 1..100; 0 is unused
};

} // namespace game
