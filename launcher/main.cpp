// The launcher program: the settings window of the game, run until it is closed.
#include "launcher_os.h"
#include "launcher_window.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <tv/files.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  (void)argc;
  Fl_Window::default_xclass("launcher");
  fl_message_title_default("Mossgate Launcher");
  // The launcher finds config.ini as the game does; the first of the two to run makes it.
  const std::string programDir = tv::ProgramDirectory(argv[0]);
  tv::FileLayout files;
  std::string error;
  if (!tv::FindFileLayout(programDir, "", tv::RealSystem(), files, error)) {
    fl_alert("%s", error.c_str());
    return 1;
  }
  if (!tv::CreatePlayerConfig(files, tv::LanguageFromLocale(std::getenv), error))
    std::fprintf(stderr, "launcher: %s\n", error.c_str());
  launcher::LauncherWindow window(programDir, files);
  window.LoadSettings();
  window.show();
  return Fl::run();
}
