// A headless engine with a level directory built from a compiled fixture level (and the pictures
// it names), the main window's level code, and helpers to break the level's files or to fill
// the object and box tables by hand.
#pragma once

#include "app/game_app.h"
#include "fixture.h"
#include "world/level.h"

#include <string>
#include <vector>

namespace levelworldtest {

class LevelTest : public unitstest::EngineTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Copies compiled fixture level `fixture` to lvl/level<as> and draws every picture its list
  // names, the three picture groups and a gfx/ratio.mgi that gives the first picture 2 × 3.
  void Install(int fixture, int as = 0);
  // LoadLevelTextures and LoadLevel, as the loading state does.
  void Load(int n = 0);
  // The path of a file of lvl/level<n>, relative to the game directory.
  static std::string LevelRel(const std::string& file, int n = 0);

  // Rewrites part of a level file in place, or cuts it to `bytes`.
  void Patch(const std::string& file, size_t offset, const std::string& bytes, int n = 0);
  void Truncate(const std::string& file, size_t bytes, int n = 0);
  // A whole merged.obj holding these objects in slots 1.. (count stored in slot 1).
  void WriteObjects(const std::vector<game::LevelObject>& objects, int n = 0);

  // Empties the object and box tables and the lift table (the loaded meshes stay).
  static void ClearTables();
  // Puts an object in the next slot of the in-memory table.
  static game::LevelObject& AddObject(float x, float y, float z, int meshNo,
                                      const char* name = "obj", int kind = 0);
  static game::CollisionBox& AddBox(float x, float y, float height, float left, float right,
                                    float topTrim);

  // The meshes of a frame's trace, in draw order.
  static std::vector<tv::TraceEntry> Meshes(const std::vector<tv::TraceEntry>& trace);
  // One frame's object pass, stepped then drawn: its meshes.
  std::vector<tv::TraceEntry> DrawPass();

  game::GameApp Form;

private:
  bool levelUp_ = false;
};

} // namespace levelworldtest
