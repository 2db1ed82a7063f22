// The files of the level directory, encoded from a checked level in the forms the game reads.
#pragma once

#include "levels/model.h"

#include <cstddef>
#include <string>
#include <vector>

namespace databuild::level {

std::string EncodeInfo(const Level& lv, int goal); // info.mgi
std::string EncodePictureList(const Level& lv);    // textures
// merged.obj: the objects in `order`, nearest first, as the draw pass walks the table backwards.
std::string EncodeObjects(const Level& lv, const std::vector<size_t>& order);
std::string EncodeBoxes(const Level& lv);   // collision.obj
std::string EncodeEnemies(const Level& lv); // cpu.mgi
std::string EncodePickups(const Level& lv); // goodies.mgi
std::string EncodePopups(const Level& lv);  // popup.mgi

} // namespace databuild::level
