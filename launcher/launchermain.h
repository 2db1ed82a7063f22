// TForm1: the launcher window. It lays out the controls, shows the model's values and hands the
// player's choices back to it; the rules themselves live in launcher_model.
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
class Fl_Choice;
class Fl_Group;
class Fl_RGB_Image;
class Fl_Round_Button;
class Fl_Slider;

namespace launcher {

class TForm1 : public Fl_Double_Window {
public:
  // programDir: where the launcher and the game are; files: where their data and settings are.
  TForm1(const std::string& programDir, const tv::FileLayout& files);
  ~TForm1() override;

  void show() override; // shows the window and gives it the picture's outline
  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Image1MouseDown();
  void Image1MouseMove();
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void TrackBar4Change();

private:
  void LoadPicture();
  FormValues ReadControls() const;

  std::string ProgramDir; // with a trailing "/"
  tv::FileLayout Files;
  int DragAnchorX = 0, DragAnchorY = 0;
  ModeList Modes;

  std::unique_ptr<Fl_RGB_Image> picture_;
  std::vector<std::uint8_t> shapeBits_; // the see-through mask of the picture, empty without one

  Fl_Box* Image1 = nullptr;
  Fl_Button* Button1 = nullptr;
  Fl_Button* Button2 = nullptr;
  Fl_Group* GroupBox1 = nullptr;
  Fl_Choice* ComboBox1 = nullptr;
  Fl_Group* GroupBox2 = nullptr;
  Fl_Slider* TrackBar1 = nullptr;
  Fl_Box* Label1 = nullptr;
  Fl_Group* GroupBox3 = nullptr;
  Fl_Round_Button* RadioButton1 = nullptr;
  Fl_Round_Button* RadioButton2 = nullptr;
  Fl_Round_Button* RadioButton3 = nullptr;
  Fl_Group* GroupBox4 = nullptr;
  Fl_Slider* TrackBar2 = nullptr;
  Fl_Box* Label2 = nullptr;
  Fl_Group* GroupBox5 = nullptr;
  Fl_Slider* TrackBar3 = nullptr;
  Fl_Box* Label3 = nullptr;
  Fl_Group* GroupBox6 = nullptr;
  Fl_Slider* TrackBar4 = nullptr;
  Fl_Box* Label4 = nullptr;
};

} // namespace launcher
