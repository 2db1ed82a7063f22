// The launcher program: the settings window of the game, run until it is closed.
#include "launcher_os.h"
#include "launchermain.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

int main(int argc, char** argv) {
  (void)argc;
  Fl_Window::default_xclass("launcher");
  fl_message_title_default("Mossgate Launcher");
  launcher::TForm1 form(launcher::LauncherDirectory(argv[0]));
  form.FormCreate();
  form.show();
  return Fl::run();
}
