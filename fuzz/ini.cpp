// The game's INI reader (level descriptions, the enemy, pick-up and pop-up tables, config.ini):
// the file is read from disk, so the bytes go through a file; then the keys the game asks for.
#include "app/ini.h"
#include "fuzz_input.h"

namespace {
const char* const kSections[] = {"main", "1", "2", "100", "controls", "Main", ""};
const char* const kKeys[] = {"x", "y", "t", "tex", "water_height", "music", "jump", ""};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = fuzz::ScratchDir() / "fuzz.ini";
  fuzz::WriteFile(path, data, size);
  const game::IniFile ini(path.string());
  for (const char* section : kSections) {
    (void)ini.HasSection(section);
    for (const char* key : kKeys) {
      (void)ini.ReadInt(section, key, 1);
      (void)ini.ReadFloat(section, key, 0.5f);
      (void)ini.ReadString(section, key, "-");
    }
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  int i = 0;
  float f = 0;
  (void)game::ParseIniInt(text, i);
  (void)game::ParseIniFloat(text, f);
  return 0;
}
