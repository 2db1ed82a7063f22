// The saved profile record, profiles/profile0/profile.mgf: loading it, and a save of what was
// loaded reading back the same.
#include "app/paths.h"
#include "app/profiles.h"
#include "fuzz_input.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::ScratchDir() / "game";
  std::filesystem::remove_all(dir);
  game::UseFileLayout(tv::PortableLayout(dir.string() + "/"));
  fuzz::WriteFile(game::ProfilePath(0), data, size);
  game::LoadProfile(0);
  const game::ProfileRecord loaded = game::Profiles.Active;
  fuzz::Require(game::SaveProfile(0));
  game::Profiles.Active = {};
  game::LoadProfile(0);
  fuzz::Require(std::memcmp(&loaded, &game::Profiles.Active, game::kProfileRecordSize) == 0);
  return 0;
}
