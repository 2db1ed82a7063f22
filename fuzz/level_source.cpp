// The level source compiler of the data builder: a source is compiled or refused with a
// CompileError, never anything else; a compiled level's tables are whole.
#include "fuzz_input.h"
#include "levels/compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace level = databuild::level;
  try {
    const level::CompiledLevel out = level::CompileLevel(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.lvl");
    fuzz::Require(out.MergedObj.size() == sizeof(formats::LevelObject) * formats::kObjectSlots);
    fuzz::Require(out.CollisionObj.size() ==
                  sizeof(formats::CollisionBox) * formats::kCollisionSlots);
  } catch (const level::CompileError&) {
  }
  return 0;
}
