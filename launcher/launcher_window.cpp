// LauncherWindow: the settings window — the picture, the setting controls, "Start game" and "Exit".
#include "launcher_window.h"

#include "WindowShape.h"
#include "controls_dialog.h"
#include "display_modes.h"
#include "launcher_os.h"
#include "launcher_style.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdio>

namespace launcher {

namespace {

// Builds the borderless settings window, fills it from config.ini and, on "Start game", saves the
// controls and starts the game. LoadSettings carries values from ReadSettings through
// ControlsFromSettings into the widgets; ReadControls gathers them again for WriteConfig. Two
// members sit beside the widgets: modes_, the resolution list built by LoadSettings and used by
// OnStartGame, and keys_, which the controls dialog edits in place. The constructor creates the
// widgets and the shape mask, show() applies the mask, and LoadSettings has to run before the
// controls reflect the file.
constexpr const char* kCaption = "Mossgate Launcher";
constexpr int kClientW = 477, kClientH = 289;
// The picture is 3 pixels wider and 8 taller than the window, so its right and bottom edges are
// cut off.
constexpr int kPictureW = 480, kPictureH = 297;
constexpr const char* kPicturePath = "gfx/launcher.png"; // in the launcher's directory

// A framed box with its caption set into the top edge of the frame.
class GroupBox : public Fl_Group {
public:
  GroupBox(int x, int y, int w, int h, const char* caption, Fl_Color colour)
      : Fl_Group(x, y, w, h, caption) {
    Styled(this, colour);
    box(FL_FLAT_BOX);
    align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT); // drawn into the frame by draw(), not outside
  }

protected:
  void draw() override {
    constexpr int kCaptionLeft = 8, kCaptionPad = 2;
    // The font has to be current before fl_height() and fl_width() measure with it.
    fl_font(labelfont(), labelsize());
    const int textH = fl_height();
    // When just a child changed, the background is left alone, as painting it would cover the
    // children. After a full repaint draw_children() redraws them all.
    if (damage() & ~FL_DAMAGE_CHILD) {
      fl_draw_box(FL_FLAT_BOX, x(), y(), w(), h(), color());
      // The frame starts half a text line down so that its top edge runs through the middle of the
      // caption; a filled strip then breaks that edge, reaching 2 pixels past the text on both
      // sides.
      fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + textH / 2, w(), h() - textH / 2, color());
      const int textW = static_cast<int>(fl_width(label()));
      fl_color(color());
      fl_rectf(x() + kCaptionLeft - kCaptionPad, y(), textW + 2 * kCaptionPad, textH);
      fl_color(labelcolor());
      fl_draw(label(), x() + kCaptionLeft, y() + textH - fl_descent());
    }
    draw_children();
  }
};

// A horizontal slider with a tick under every position.
class TickedSlider : public Fl_Slider {
public:
  TickedSlider(int x, int y, int w, int h, int lo, int hi, Fl_Color colour)
      : Fl_Slider(FL_HOR_NICE_SLIDER, x, y, w, h, nullptr) {
    bounds(lo, hi);
    step(1);
    box(FL_FLAT_BOX);
    color(colour);
    visible_focus(0);
    when(FL_WHEN_CHANGED);
  }

protected:
  static constexpr int kTickArea = 8, kTickLen = 3;
  void draw() override {
    if (damage() & FL_DAMAGE_ALL) draw_box();
    const int slideH = h() - kTickArea;
    Fl_Slider::draw(x(), y(), w(), slideH);
    // The knob's centre travels between these two points (the nice slider's knob is
    // half the height plus five pixels wide).
    const int knob = slideH / 2 + 5;
    const int span = w() - knob;
    const int steps = static_cast<int>(maximum() - minimum());
    fl_color(FL_DARK3);
    for (int i = 0; i <= steps; ++i) {
      // Multiplying before dividing keeps the last tick at the end of the span. With w = 78 and h
      // = 32 the knob is 17 and the span 61, so the ticks for 1 to 5 fall at 8, 23, 38, 53 and 69
      // from the left. A range of one position gives one tick and no division by zero.
      int tx = x() + knob / 2 + (steps > 0 ? span * i / steps : 0);
      fl_yxline(tx, y() + slideH + 1, y() + slideH + kTickLen);
    }
  }
};

// The background picture, by which the borderless window is dragged.
class Picture : public Fl_Box {
public:
  Picture(int x, int y, int w, int h, LauncherWindow* window)
      : Fl_Box(x, y, w, h), window_(window) {
    box(FL_NO_BOX);
  }
  void draw() override {
    if (image()) image()->draw(x(), y()); // corner to corner, without a label's inset
  }
  int handle(int event) override {
    switch (event) {
    // Returning 1 for the push is what makes FLTK send the following drag and release events here.
    case FL_PUSH:
      window_->OnPicturePressed();
      return 1;
    case FL_DRAG:
      window_->OnPictureDragged();
      return 1;
    case FL_RELEASE:
      window_->OnPictureReleased();
      return 1;
    }
    return Fl_Box::handle(event);
  }

private:
  LauncherWindow* window_;
};

Fl_Box* MakeLabel(int x, int y, int w, const char* text, Fl_Color colour) {
  constexpr int kLabelH = 13;
  auto* l = Styled(new Fl_Box(x, y, w, kLabelH), colour);
  l->box(FL_FLAT_BOX);
  l->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  l->copy_label(text);
  return l;
}

Fl_Round_Button* MakeRadio(int x, int y, int w, const char* text, Fl_Color colour) {
  constexpr int kRadioH = 17;
  auto* r = Styled(new Fl_Round_Button(x, y, w, kRadioH, text), colour);
  // FLTK clears the other radio buttons of the same parent when one is clicked, so the three must
  // share a group.
  r->type(FL_RADIO_BUTTON);
  return r;
}

int Position(const Fl_Slider* bar) {
  return static_cast<int>(std::lround(bar->value()));
}

template <void (LauncherWindow::*Handler)()> void Call(Fl_Widget*, void* window) {
  (static_cast<LauncherWindow*>(window)->*Handler)();
}

} // namespace

LauncherWindow::LauncherWindow(const std::string& programDir, const tv::FileLayout& files)
    : Fl_Double_Window(kClientW, kClientH, kCaption), programDir_(programDir), files_(files) {
  Fl::set_font(kTahoma, " Tahoma");
  Fl::set_font(kTahomaBold, "BTahoma");
  border(0);
  color(kButtonFace);

  // Positions are the window's; a control inside a group box adds the box's corner.
  pictureBox_ = new Picture(0, 0, kPictureW, kPictureH, this);

  // Controls made after the picture are drawn over it and offered a mouse press before it, so
  // pressing a button does not start a drag.
  startGameButton_ = Styled(new Fl_Button(11, 252, 300, 25, "Start game"), kButtonFace);
  startGameButton_->labelfont(kTahomaBold);
  startGameButton_->visible_focus(0);
  startGameButton_->callback(Call<&LauncherWindow::OnStartGame>, this);

  exitButton_ = Styled(new Fl_Button(317, 252, 150, 25, "Exit"), kButtonFace);
  exitButton_->visible_focus(0);
  exitButton_->callback(Call<&LauncherWindow::OnExit>, this);

  resolutionGroup_ = new GroupBox(11, 138, 244, 46, "Screen resolution", kGroupGrey);
  resolutionChoice_ = Styled(new Fl_Choice(11 + 14, 138 + 17, 220, 21), FL_WHITE);
  resolutionChoice_->textfont(kTahoma);
  resolutionChoice_->textsize(kFontSize_px);
  resolutionChoice_->down_box(FL_FLAT_BOX);
  resolutionChoice_->visible_focus(0);
  // A group adopts the widgets created until its end(); without this call the next group box would
  // land inside this one.
  resolutionGroup_->end();

  mouseSensitivityGroup_ = new GroupBox(241, 188, 110, 58, "Mouse sensitivity", kGroupGrey);
  mouseSensitivitySlider_ =
      new TickedSlider(241 + 3, 188 + 20, 78, 32, kMouseSensMin, kMouseSensMax, kGroupGrey);
  mouseSensitivitySlider_->callback(Call<&LauncherWindow::OnMouseSensitivityChanged>, this);
  mouseSensitivityLabel_ = MakeLabel(241 + 87, 188 + 24, 20, "0", kGroupGrey);
  mouseSensitivityGroup_->end();
  mouseSensitivityGroup_->hide(); // still carries the stored value back to config.ini

  detailGroup_ = new GroupBox(261, 138, 206, 46, "Graphics details", kGroupGrey);
  highDetailRadio_ = MakeRadio(261 + 11, 138 + 18, 70, "High", kGroupGrey);
  mediumDetailRadio_ = MakeRadio(261 + 85, 138 + 18, 64, "Medium", kGroupGrey);
  lowDetailRadio_ = MakeRadio(261 + 151, 138 + 18, 50, "Low", kGroupGrey);
  detailGroup_->end();

  gammaGroup_ = new GroupBox(357, 188, 110, 58, "Screen gamma", kGroupGrey);
  gammaSlider_ = new TickedSlider(357 + 3, 188 + 20, 78, 29, kGammaMin, kGammaMax, kGroupGrey);
  gammaSlider_->callback(Call<&LauncherWindow::OnGammaChanged>, this);
  gammaLabel_ = MakeLabel(357 + 87, 188 + 24, 20, "0", kGroupGrey);
  gammaGroup_->end();

  sfxVolumeGroup_ = new GroupBox(11, 188, 110, 58, "SFX Volume (%)", kButtonFace);
  sfxVolumeSlider_ =
      new TickedSlider(11 + 3, 188 + 20, 78, 32, kVolumeMin, kVolumeMax, kButtonFace);
  sfxVolumeSlider_->callback(Call<&LauncherWindow::OnSfxVolumeChanged>, this);
  sfxVolumeLabel_ = MakeLabel(11 + 82, 188 + 24, 26, "000", kButtonFace);
  sfxVolumeGroup_->end();

  musicVolumeGroup_ = new GroupBox(125, 188, 110, 58, "Music Volume (%)", kButtonFace);
  musicVolumeSlider_ =
      new TickedSlider(125 + 3, 188 + 20, 78, 32, kVolumeMin, kVolumeMax, kButtonFace);
  musicVolumeSlider_->callback(Call<&LauncherWindow::OnMusicVolumeChanged>, this);
  musicVolumeLabel_ = MakeLabel(125 + 82, 188 + 24, 26, "000", kButtonFace);
  musicVolumeGroup_->end();

  // Where the hidden mouse-sensitivity group would be.
  optionsGroup_ = new GroupBox(241, 188, 110, 58, "Options", kGroupGrey);
  fullScreenCheck_ =
      Styled(new Fl_Check_Button(241 + 8, 188 + 16, 96, 17, "Full screen"), kGroupGrey);
  fullScreenCheck_->visible_focus(0);
  controlsButton_ = Styled(new Fl_Button(241 + 8, 188 + 35, 94, 19, "Controls..."), kButtonFace);
  controlsButton_->visible_focus(0);
  controlsButton_->callback(Call<&LauncherWindow::OnControls>, this);
  optionsGroup_->end();

  end();
  LoadPicture();
}

LauncherWindow::~LauncherWindow() = default;

// The picture is drawn by the data builder; without it the window still works, unshaped.
void LauncherWindow::LoadPicture() {
  // No separator is added, so DataDir has to bring its own at the end.
  std::string path = files_.DataDir + kPicturePath;
  auto img = std::make_unique<Fl_PNG_Image>(path.c_str());
  if (img->fail() || img->w() <= 0 || img->h() <= 0) {
    std::fprintf(stderr, "launcher: cannot load %s\n", path.c_str());
    return;
  }
  // picture_ keeps ownership, since the box stores a bare pointer to the image.
  picture_ = std::move(img);
  pictureBox_->image(picture_.get());

  // Lime pixels are see-through: the window takes the shape of the rest of the picture.
  const int stride = picture_->ld() ? picture_->ld() : picture_->w() * picture_->d();
  // An ld() of 0 means rows without padding, hence the computed stride. The mask has the window's
  // size, not the picture's.
  shapeBits_ =
      BuildShapeMask(reinterpret_cast<const unsigned char*>(picture_->data()[0]), picture_->w(),
                     picture_->h(), picture_->d(), stride, kClientW, kClientH);
}

void LauncherWindow::show() {
  // The window must be shown first, because the shape is set on its X window, which does not exist
  // before.
  Fl_Double_Window::show();
  if (!shapeBits_.empty() && !SetWindowShape(this, shapeBits_, kClientW, kClientH))
    std::fprintf(stderr, "launcher: this display cannot shape windows; the window stays square\n");
}

void LauncherWindow::LoadSettings() {
  // Decimals are read and written with "." by the model, whatever the locale says.
  Settings s = ReadSettings(files_.ConfigFile);
  ControlValues v = ControlsFromSettings(s);

  highDetailRadio_->value(v.GfxDetail == Detail::High);
  mediumDetailRadio_->value(v.GfxDetail == Detail::Medium);
  lowDetailRadio_->value(v.GfxDetail == Detail::Low);
  fullScreenCheck_->value(v.FullScreen);
  keys_ = v.Keys;
  for (config::Action action : s.RefusedKeys)
    std::fprintf(
        stderr, "launcher: config.ini [controls] %s names a key SDL does not know; %s is used\n",
        std::string(config::ActionName(action)).c_str(), config::FormatKeys(keys_[action]).c_str());
  gammaSlider_->value(v.Gamma);
  // Setting value() from code runs no callback, so the label handlers are called by hand.
  OnGammaChanged();
  mouseSensitivitySlider_->value(v.MouseSens);
  OnMouseSensitivityChanged();
  sfxVolumeSlider_->value(v.VolSfx);
  OnSfxVolumeChanged();
  musicVolumeSlider_->value(v.VolMusic);
  OnMusicVolumeChanged();

  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_xywh(sx, sy, sw, sh, 0);
  {
    // The block ends the DisplayModes object, and with it its hold on SDL's video subsystem, as
    // soon as the list is built; modes_ keeps its own entries.
    DisplayModes desktop;
    modes_ = desktop.FillModeList(sw, sh, s.ResX, s.ResY);
  }
  resolutionChoice_->clear();
  for (const ModeEntry& e : modes_.Entries)
    resolutionChoice_->add(e.Text.c_str());
  resolutionChoice_->value(modes_.Selected);

  // On a 1280 x 1024 screen at 0, 0 the window goes to 401, 367; sx and sy matter when screen 0
  // starts elsewhere.
  position(sx + (sw - w()) / 2, sy + (sh - h()) / 2);
}

ControlValues LauncherWindow::ReadControls() const {
  ControlValues v;
  v.MouseSens = Position(mouseSensitivitySlider_);
  v.Gamma = Position(gammaSlider_);
  v.VolSfx = Position(sfxVolumeSlider_);
  v.VolMusic = Position(musicVolumeSlider_);
  // With no radio button on, the result is Unchecked, which makes WriteConfig leave gfx_detail
  // out.
  v.GfxDetail = highDetailRadio_->value()     ? Detail::High
                : mediumDetailRadio_->value() ? Detail::Medium
                : lowDetailRadio_->value()    ? Detail::Low
                                              : Detail::Unchecked;
  v.FullScreen = fullScreenCheck_->value() != 0;
  v.Keys = keys_;
  return v;
}

void LauncherWindow::OnStartGame() {
  const int sel = resolutionChoice_->value();
  // With nothing selected, value() is -1 and neither the file nor the game is touched.
  if (sel < 0 || sel >= static_cast<int>(modes_.Entries.size())) return;
  const ModeEntry& mode = modes_.Entries[static_cast<size_t>(sel)];

  std::string error;
  // Saved before the start so that the game finds these settings; if saving fails, the game is not
  // started.
  if (!WriteConfig(files_.ConfigFile, ReadControls(), mode.Width, mode.Height, error)) {
    // The message goes in as an argument because a path in it could hold a percent sign.
    fl_alert("%s", error.c_str());
    return;
  }
  if (!StartGame(programDir_, error)) fl_alert("%s", error.c_str());
}

void LauncherWindow::OnExit() {
  hide();
}

void LauncherWindow::OnControls() {
  // The dialog changes keys_ directly, and Run returns once it is closed, so a local object is
  // enough. The new keys are written with the next "Start game".
  ControlsDialog dialog(keys_);
  dialog.Run(*this);
}

void LauncherWindow::OnPicturePressed() {
  // Screen coordinates are needed: the window moves under the pointer, so positions relative to it
  // would shift with the window.
  dragAnchorX_ = Fl::event_x_root();
  dragAnchorY_ = Fl::event_y_root();
}

void LauncherWindow::OnPictureDragged() {
  // FL_DRAG comes for other mouse buttons as well, and those motions are ignored.
  if (!(Fl::event_state() & FL_BUTTON1)) return;
  FollowPointer();
}

// The release's own position counts too, so a drag whose last motion went unseen still ends
// where the pointer let go.
void LauncherWindow::OnPictureReleased() {
  FollowPointer();
}

void LauncherWindow::FollowPointer() {
  const int nx = Fl::event_x_root(), ny = Fl::event_y_root();
  // Moves by the distance since the last event, then makes the pointer's position the new anchor:
  // from 500 to 512, a window at 100 goes to 112. With the old anchor kept, the next event would
  // add those 12 pixels again.
  position(x() + (nx - dragAnchorX_), y() + (ny - dragAnchorY_));
  dragAnchorX_ = nx;
  dragAnchorY_ = ny;
}

void LauncherWindow::OnMouseSensitivityChanged() {
  // copy_label() is needed since the string is a temporary that is gone after this statement; the
  // other label handlers do the same.
  mouseSensitivityLabel_->copy_label(MouseSensLabel(Position(mouseSensitivitySlider_)).c_str());
}

void LauncherWindow::OnGammaChanged() {
  gammaLabel_->copy_label(GammaLabel(Position(gammaSlider_)).c_str());
}

void LauncherWindow::OnSfxVolumeChanged() {
  sfxVolumeLabel_->copy_label(VolumeLabel(Position(sfxVolumeSlider_)).c_str());
}

void LauncherWindow::OnMusicVolumeChanged() {
  musicVolumeLabel_->copy_label(VolumeLabel(Position(musicVolumeSlider_)).c_str());
}

} // namespace launcher
