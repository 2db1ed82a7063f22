// The level's pick-ups: points sweets, gifts towards the level's goal, snowball packs and the
// big gift; 200 slots placed from goodies.mgi and by defeated enemies, drawn on one billboard.
#pragma once

#include <tv/tv.h>

#include <cstdint>

namespace game {

constexpr int kGoodieSlots = 200;
constexpr int kGoodieKinds = 4;
constexpr int kPaletteSize = 11;

struct Pickup {
  bool Active = false;
  float X = 0, Y = 0, Z = 0;
  int32_t Kind = 0; // 1 points, 2 gift, 3 snowballs, 4 big gift
  tv::Color Colour = 0;
  float Size = 0; // scale of the 1.5-unit billboard
  bool Bobs = false;
};

class PickupSystem {
public:
  // Loads the five pictures, builds the palette and the billboard; all slots free.
  PickupSystem();
  // Deletes the pictures and destroys the billboard.
  ~PickupSystem();
  PickupSystem(const PickupSystem&) = delete;
  PickupSystem& operator=(const PickupSystem&) = delete;

  // Places the pick-ups of lvl/levelN/goodies.mgi; a level without the file has none.
  void LoadGoodies(int level);
  // First free slot; false when all 200 are taken, or the kind is not 1..4 (logged). y = 0
  // floats the pick-up 1.5 above the ground.
  bool Spawn(int kind, float x, float y);
  // Collects every pick-up nearer than 1.5 to the hero (the collision step, once per frame).
  void CollectCheck();
  void Collect(int slot);
  void Remove(int slot);
  // At the object pass's actor depth: now and then a puff of smoke from each pick-up, and the
  // pick-ups there are now are the ones this frame draws (a drop left later waits a frame).
  void StepSparkle();
  // The pick-ups the last StepSparkle found.
  void Draw() const;

  int ActiveCount() const; // pick-ups still in the level (the state log)

  tv::TVMesh* Mesh = nullptr;
  Pickup Goodies[kGoodieSlots + 1]; // slots 1..200; 0 is unused
  tv::Color Palette[kPaletteSize] = {};
  bool Shown[kGoodieSlots + 1] = {}; // the slots the last StepSparkle found taken
};

} // namespace game
