// Saving the settings the game itself changes into the player's config.ini.
#include "app/settings.h"

#include "app/engine_handles.h"
#include "app/paths.h"

#include "config/config_file.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// Volumes are kept in tenths, as the launcher writes them: "0", "0.7", "1".
std::string Tenths(float value) {
  const int tenths = static_cast<int>(std::lround(value * 10.0f));
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

} // namespace

bool SaveSettings() {
  const config::SectionValues setup = {"setup",
                                       {{"full_screen", std::to_string(Settings.FullScreen)},
                                        {"vol_sfx", Tenths(Settings.VolSfx)},
                                        {"vol_music", Tenths(Settings.VolMusic)},
                                        {"lang", Settings.Language}}};
  std::string error;
  if (config::UpdateConfigFile(Paths.ConfigFile, {setup, config::BindingValues(Settings.Keys)},
                               error))
    return true;
  WriteLog("settings not saved: " + error);
  return false;
}

} // namespace game
