// A small level for the actor managers on the headless engine: a landscape, boxes, a sound
// system on OpenAL's silent "null" device (so started sounds are recorded), particles, and the
// hero and camera where a test puts them.
#pragma once

#include "fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace actorstest {

class ActorsTest : public unitstest::EngineTest {
protected:
  void SetUp() override;
  // Also frees the enemies, pick-ups and snowballs of a test that started them.
  void TearDown() override;

  // The landscape: height(x) along x from -100 to 300 (the same at every depth).
  void MakeLand(const std::function<float(float)>& height);
  // Appends a collision box; returns its slot.
  int AddBox(float x, float bottom, float height, float left, float right, bool passThrough,
             int surface = 0, float topTrim = 0);

  // One playing frame of the enemies as the game runs it: the per-frame update, then the
  // object pass's drawing, then the status countdown. Returns the trace of the frame.
  std::vector<tv::TraceEntry> EnemyFrame();
  // The sounds started since the last call.
  std::vector<std::string> Sounds();
  bool Played(const std::string& name); // takes the sounds started since the last call
  // Live particles within 0.01 of (x, y) with the given texture number (6 "p10", 7 "p100").
  int ParticlesAt(float x, float y, int texture) const;

  std::vector<std::string> SoundsSeen; // everything taken by Sounds(), in order
};

} // namespace actorstest
