// Saves the player's files over and over, as the game does when a level ends or the options
// change, until it is killed: generation g writes profile 0, the profile list and config.ini,
// each holding g in every field it sets, so a reader can tell a whole file from a torn one.
// Usage: save_loop DIR FIRST_GENERATION; prints "saving" once it starts.
#include "app/paths.h"
#include "app/profiles.h"
#include "config/config_file.h"
#include "savekill_generation.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save_loop DIR FIRST_GENERATION\n");
    return 2;
  }
  game::UseFileLayout(tv::PortableLayout(std::string(argv[1]) + "/"));
  // The killer's clock starts here, past the program's own start-up.
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  for (int g = std::stoi(argv[2]);; ++g) {
    game::Profiles.Active = savekill::Record(g);
    savekill::Names(g, game::Profiles.Names);
    std::string error;
    if (!game::SaveProfile(0) || !game::SaveProfileList() ||
        !config::UpdateConfigFile(game::Paths.ConfigFile, {savekill::ConfigValues(g)}, error)) {
      std::fprintf(stderr, "save_loop: generation %d was not saved %s\n", g, error.c_str());
      return 1;
    }
  }
}
