// The level's object pictures: the picture list of the level directory, the world size of each
// object picture, and the picture groups chosen by the level description.
#pragma once

#include <tv/tv.h>

#include <string>
#include <vector>

namespace game {

// Object picture numbers: 1..150 the picture list, 151..153 trees, 161..163 grass and 171..173
// the "other" group.
constexpr int kObjectMeshCount = 256;
constexpr int kPictureListMax = 150;
constexpr int kTreePicture = 151, kGrassPicture = 161, kOtherPicture = 171;
constexpr int kGroupPictures = 3;

struct ObjectMesh {
  tv::TVMesh* Mesh = nullptr; // created by level loading
  float Width = 0.0f;         // billboard size in world units (gfx\ratio.mgi)
  float Height = 0.0f;
};

// The loaded level's object pictures; level loading owns them.
struct LevelPictures {
  ObjectMesh Meshes[kObjectMeshCount];
  // The lines of the level's picture list in file order (line n is picture n + 1).
  std::vector<std::string> List;
  // First picture number of each group, from the level's info.mgi.
  int TreeTexNo = 1, GrassTexNo = 1, OtherTexNo = 1;
};

extern LevelPictures Pictures;

struct TextureInfo {
  float Width = 1.0f;
  float Height = 1.0f;
};
// The world size of an object picture from gfx\ratio.mgi (section named by the picture-list
// line exactly); 1 × 1 when the file or the section is missing.
TextureInfo GetTexInfo(const std::string& pictureName);

} // namespace game
