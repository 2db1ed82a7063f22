// The list of profile names, profiles/list.mgf: loading it, and a save of what was loaded
// reading back the same names.
#include "app/paths.h"
#include "app/profiles.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::ScratchDir() / "game";
  std::filesystem::remove_all(dir);
  game::UseFileLayout(tv::PortableLayout(dir.string() + "/"));
  fuzz::WriteFile(game::Paths.ProfilesDir + "list.mgf", data, size);
  (void)game::LoadProfileList();
  std::string names[game::kProfileNameCount];
  std::copy(std::begin(game::Profiles.Names), std::end(game::Profiles.Names), names);
  fuzz::Require(game::SaveProfileList());
  (void)game::LoadProfileList();
  for (int i = 0; i < game::kProfileNameCount; ++i)
    fuzz::Require(names[i] == game::Profiles.Names[i]);
  return 0;
}
