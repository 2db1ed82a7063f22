// LauncherWindow: the settings window. It lays out the controls, shows the model's values and
// hands the player's choices back to it; the rules themselves live in launcher_model.
#pragma once

#include "launcher_model.h"

#include <tv/files.h>

#include <FL/Fl_Double_Window.H>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Group;
class Fl_RGB_Image;
class Fl_Round_Button;
class Fl_Slider;

namespace launcher {

class LauncherWindow : public Fl_Double_Window {
public:
  // programDir: where the launcher and the game are; files: where their data and settings are.
  LauncherWindow(const std::string& programDir, const tv::FileLayout& files);
  ~LauncherWindow() override;

  void show() override; // shows the window and gives it the picture's outline
  // Puts config.ini's values into the controls, lists the display modes and centres the window.
  void LoadSettings();
  void OnStartGame(); // writes config.ini and starts the game beside the launcher
  void OnExit();
  void OnControls(); // the key-bindings dialog
  // The borderless window is moved by dragging its picture.
  void OnPicturePressed();
  void OnPictureDragged();
  void OnPictureReleased();
  void OnMouseSensitivityChanged();
  void OnGammaChanged();
  void OnSfxVolumeChanged();
  void OnMusicVolumeChanged();

private:
  void LoadPicture();
  void FollowPointer(); // moves the window by the pointer's travel since the last call
  ControlValues ReadControls() const;

  std::string programDir_; // with a trailing "/"
  tv::FileLayout files_;
  int dragAnchorX_ = 0, dragAnchorY_ = 0;
  ModeList modes_;
  config::Bindings keys_ = config::DefaultBindings(); // edited by the controls dialog

  std::unique_ptr<Fl_RGB_Image> picture_;
  std::vector<std::uint8_t> shapeBits_; // the see-through mask of the picture, empty without one

  Fl_Box* pictureBox_ = nullptr;
  Fl_Button* startGameButton_ = nullptr;
  Fl_Button* exitButton_ = nullptr;
  Fl_Group* resolutionGroup_ = nullptr;
  Fl_Choice* resolutionChoice_ = nullptr;
  Fl_Group* mouseSensitivityGroup_ = nullptr;
  Fl_Slider* mouseSensitivitySlider_ = nullptr;
  Fl_Box* mouseSensitivityLabel_ = nullptr;
  Fl_Group* detailGroup_ = nullptr;
  Fl_Round_Button* highDetailRadio_ = nullptr;
  Fl_Round_Button* mediumDetailRadio_ = nullptr;
  Fl_Round_Button* lowDetailRadio_ = nullptr;
  Fl_Group* gammaGroup_ = nullptr;
  Fl_Slider* gammaSlider_ = nullptr;
  Fl_Box* gammaLabel_ = nullptr;
  Fl_Group* sfxVolumeGroup_ = nullptr;
  Fl_Slider* sfxVolumeSlider_ = nullptr;
  Fl_Box* sfxVolumeLabel_ = nullptr;
  Fl_Group* musicVolumeGroup_ = nullptr;
  Fl_Slider* musicVolumeSlider_ = nullptr;
  Fl_Box* musicVolumeLabel_ = nullptr;
  Fl_Group* optionsGroup_ = nullptr;
  Fl_Check_Button* fullScreenCheck_ = nullptr;
  Fl_Button* controlsButton_ = nullptr;
};

} // namespace launcher
