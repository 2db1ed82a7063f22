// TForm1: the launcher window — the picture, the setting controls, "Start game" and "Exit".
#include "launchermain.h"

#include "WindowShape.h"
#include "conDesktop.h"
#include "launcher_os.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
// X11's headers (through fl_draw.H) name the mouse buttons Button1…Button5; ours are widgets.
#undef Button1
#undef Button2

#include <cmath>
#include <cstdio>

namespace launcher {

namespace {

// Builds a borderless settings window over a picture, fills its controls from the stored settings,
// then writes them back and launches the game. The constructor creates the widgets and loads the
// picture with its shape mask; FormCreate has to follow to load the values and the mode list, and
// show() applies the mask. Slider callbacks pass through Call to handlers that refresh the number
// labels, and ReadControls gathers the positions when the game is started. The index chosen in the
// combo box is an index into Modes.Entries.
constexpr const char* kCaption = "Mossgate Launcher";
constexpr int kClientW = 477, kClientH = 289;
// The picture is 3 pixels wider and 8 taller than the window, so its right and bottom edges are
// cut off.
constexpr int kPictureW = 480, kPictureH = 297;
constexpr const char* kPicturePath = "gfx/launcher.png"; // in the launcher's directory

// Tahoma 8 pt is an 11-pixel face on a 96-dpi desktop; fontconfig gives the nearest sans face
// where Tahoma is not installed.
constexpr Fl_Font kTahoma = FL_FREE_FONT;
constexpr Fl_Font kTahomaBold = FL_FREE_FONT + 1;
constexpr Fl_Fontsize kFontSize_px = 11;

const Fl_Color kGroupGrey = fl_rgb_color(239, 239, 239);  // group boxes 1 to 4 (15724527)
const Fl_Color kButtonFace = fl_rgb_color(240, 240, 240); // the form's own colour

template <typename W> W* Styled(W* w, Fl_Color colour) {
  w->labelfont(kTahoma);
  w->labelsize(kFontSize_px);
  w->color(colour);
  return w;
}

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
  // The frame starts half a text height down so that its top line runs through the middle of the
  // caption: with 14-pixel text, 7 pixels below y().
  void draw() override {
    constexpr int kCaptionLeft = 8, kCaptionPad = 2;
    fl_font(labelfont(), labelsize());
    const int textH = fl_height();
    // When nothing but a child needs repainting, the background is left alone; filling it would
    // paint over children that draw_children then does not redraw.
    if (damage() & ~FL_DAMAGE_CHILD) {
      fl_draw_box(FL_FLAT_BOX, x(), y(), w(), h(), color());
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

// A horizontal track bar with a tick under every position.
class TrackBar : public Fl_Slider {
public:
  TrackBar(int x, int y, int w, int h, int lo, int hi, Fl_Color colour)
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
  // The bottom 8 pixels are kept for the ticks and the slider is drawn above them. For a bar of 78
  // by 32, slideH is 24, the knob 17 and the span 61, so ticks run from x() + 8 to x() + 69.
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
      // Multiplying before dividing keeps each tick within a pixel of its exact place; a zero
      // range skips the division.
      int tx = x() + knob / 2 + (steps > 0 ? span * i / steps : 0);
      fl_yxline(tx, y() + slideH + 1, y() + slideH + kTickLen);
    }
  }
};

// The background picture, by which the borderless window is dragged.
class Picture : public Fl_Box {
public:
  Picture(int x, int y, int w, int h, TForm1* form) : Fl_Box(x, y, w, h), form_(form) {
    box(FL_NO_BOX);
  }
  void draw() override {
    if (image()) image()->draw(x(), y()); // corner to corner, without a label's inset
  }
  // Returning 1 for the press makes FLTK send the following drag and release here. The release
  // needs no work, since each drag event has already moved the window.
  int handle(int event) override {
    switch (event) {
    case FL_PUSH:
      form_->Image1MouseDown();
      return 1;
    case FL_DRAG:
      form_->Image1MouseMove();
      return 1;
    case FL_RELEASE:
      return 1;
    }
    return Fl_Box::handle(event);
  }

private:
  TForm1* form_;
};

Fl_Box* MakeLabel(int x, int y, int w, const char* text, Fl_Color colour) {
  constexpr int kLabelH = 13;
  auto* l = Styled(new Fl_Box(x, y, w, kLabelH), colour);
  l->box(FL_FLAT_BOX);
  l->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  l->copy_label(text);
  return l;
}

// With FL_RADIO_BUTTON a click switches off the other radio buttons of the same parent, so the
// choices must share one group. The text pointer is not copied and must outlive the button, as a
// literal does.
Fl_Round_Button* MakeRadio(int x, int y, int w, const char* text, Fl_Color colour) {
  constexpr int kRadioH = 17;
  auto* r = Styled(new Fl_Round_Button(x, y, w, kRadioH, text), colour);
  r->type(FL_RADIO_BUTTON);
  return r;
}

int Position(const Fl_Slider* bar) {
  return static_cast<int>(std::lround(bar->value()));
}

// FLTK calls a plain function with a void pointer, so the method is a template argument and the
// form travels as that pointer.
template <void (TForm1::*Handler)()> void Call(Fl_Widget*, void* form) {
  (static_cast<TForm1*>(form)->*Handler)();
}

} // namespace

TForm1::TForm1(const std::string& programDir, const tv::FileLayout& files)
    : Fl_Double_Window(kClientW, kClientH, kCaption), ProgramDir(programDir), Files(files) {
  // The first character of the name picks the style: a space is plain, B is bold.
  Fl::set_font(kTahoma, " Tahoma");
  Fl::set_font(kTahomaBold, "BTahoma");
  border(0);
  color(kButtonFace);

  // Positions are the form's; a control inside a group box adds the box's corner.
  Image1 = new Picture(0, 0, kPictureW, kPictureH, this);

  Button1 = Styled(new Fl_Button(11, 252, 300, 25, "Start game"), kButtonFace);
  Button1->labelfont(kTahomaBold);
  Button1->visible_focus(0);
  Button1->callback(Call<&TForm1::Button1Click>, this);

  Button2 = Styled(new Fl_Button(317, 252, 150, 25, "Exit"), kButtonFace);
  Button2->visible_focus(0);
  Button2->callback(Call<&TForm1::Button2Click>, this);

  // Constructing a group opens it, so widgets made from here to its end() become its children.
  GroupBox1 = new GroupBox(11, 138, 244, 46, "Screen resolution", kGroupGrey);
  ComboBox1 = Styled(new Fl_Choice(11 + 14, 138 + 17, 220, 21), FL_WHITE);
  ComboBox1->textfont(kTahoma);
  ComboBox1->textsize(kFontSize_px);
  ComboBox1->down_box(FL_FLAT_BOX);
  ComboBox1->visible_focus(0);
  GroupBox1->end();

  GroupBox2 = new GroupBox(241, 188, 110, 58, "Mouse sensitivity", kGroupGrey);
  TrackBar1 = new TrackBar(241 + 3, 188 + 20, 78, 32, kMouseSensMin, kMouseSensMax, kGroupGrey);
  TrackBar1->callback(Call<&TForm1::TrackBar1Change>, this);
  Label1 = MakeLabel(241 + 87, 188 + 24, 20, "0", kGroupGrey);
  GroupBox2->end();
  GroupBox2->hide(); // still carries the stored value back to config.ini

  GroupBox3 = new GroupBox(261, 138, 206, 46, "Graphics details", kGroupGrey);
  RadioButton1 = MakeRadio(261 + 11, 138 + 18, 70, "High", kGroupGrey);
  RadioButton2 = MakeRadio(261 + 85, 138 + 18, 64, "Medium", kGroupGrey);
  RadioButton3 = MakeRadio(261 + 151, 138 + 18, 50, "Low", kGroupGrey);
  GroupBox3->end();

  GroupBox4 = new GroupBox(357, 188, 110, 58, "Screen gamma", kGroupGrey);
  TrackBar2 = new TrackBar(357 + 3, 188 + 20, 78, 29, kGammaMin, kGammaMax, kGroupGrey);
  TrackBar2->callback(Call<&TForm1::TrackBar2Change>, this);
  Label2 = MakeLabel(357 + 87, 188 + 24, 20, "0", kGroupGrey);
  GroupBox4->end();

  GroupBox5 = new GroupBox(11, 188, 110, 58, "SFX Volume (%)", kButtonFace);
  TrackBar3 = new TrackBar(11 + 3, 188 + 20, 78, 32, kVolumeMin, kVolumeMax, kButtonFace);
  TrackBar3->callback(Call<&TForm1::TrackBar3Change>, this);
  Label3 = MakeLabel(11 + 82, 188 + 24, 26, "000", kButtonFace);
  GroupBox5->end();

  GroupBox6 = new GroupBox(125, 188, 110, 58, "Music Volume (%)", kButtonFace);
  TrackBar4 = new TrackBar(125 + 3, 188 + 20, 78, 32, kVolumeMin, kVolumeMax, kButtonFace);
  TrackBar4->callback(Call<&TForm1::TrackBar4Change>, this);
  Label4 = MakeLabel(125 + 82, 188 + 24, 26, "000", kButtonFace);
  GroupBox6->end();

  end();
  LoadPicture();
}

TForm1::~TForm1() = default;

// The picture is drawn by the data builder; without it the window still works, unshaped.
void TForm1::LoadPicture() {
  std::string path = Files.DataDir + kPicturePath;
  auto img = std::make_unique<Fl_PNG_Image>(path.c_str());
  // On failure Image1 has no image and draws nothing, and shapeBits_ stays empty, which makes
  // show() skip the shaping.
  if (img->fail() || img->w() <= 0 || img->h() <= 0) {
    std::fprintf(stderr, "launcher: cannot load %s\n", path.c_str());
    return;
  }
  picture_ = std::move(img);
  Image1->image(picture_.get());

  // Lime pixels are see-through: the window takes the shape of the rest of the picture.
  const int stride = picture_->ld() ? picture_->ld() : picture_->w() * picture_->d();
  shapeBits_ =
      BuildShapeMask(reinterpret_cast<const unsigned char*>(picture_->data()[0]), picture_->w(),
                     picture_->h(), picture_->d(), stride, kClientW, kClientH);
}

// The base call creates the native window, which has to exist before it can be given a shape.
void TForm1::show() {
  Fl_Double_Window::show();
  if (!shapeBits_.empty() && !SetWindowShape(this, shapeBits_, kClientW, kClientH))
    std::fprintf(stderr, "launcher: this display cannot shape windows; the window stays square\n");
}

void TForm1::FormCreate() {
  // Decimals are read and written with "." by the model, whatever the locale says.
  Settings s = ReadSettings(Files.ConfigFile);
  FormValues v = FormFromSettings(s);

  // Unlike a click, value() does not switch off the other radio buttons, so each is set. Unchecked
  // leaves the three off, and ReadControls reads that back as Unchecked.
  RadioButton1->value(v.GfxDetail == Detail::High);
  RadioButton2->value(v.GfxDetail == Detail::Medium);
  RadioButton3->value(v.GfxDetail == Detail::Low);
  TrackBar2->value(v.Gamma);
  // Setting a slider from code does not run its callback, so the handler is called by hand to
  // refresh the label.
  TrackBar2Change();
  TrackBar1->value(v.MouseSens);
  TrackBar1Change();
  TrackBar3->value(v.VolSfx);
  TrackBar3Change();
  TrackBar4->value(v.VolMusic);
  TrackBar4Change();

  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_xywh(sx, sy, sw, sh, 0);
  {
    TconDesktop desktop;
    Modes = desktop.FillModeList(sw, sh, s.ResX, s.ResY);
  }
  ComboBox1->clear();
  // Menu positions must match positions in Modes.Entries. add() reads a slash as a submenu and
  // reuses an item with the same label, so the texts need to be distinct and free of slashes.
  for (const ModeEntry& e : Modes.Entries)
    ComboBox1->add(e.Text.c_str());
  ComboBox1->value(Modes.Selected);

  // Adding sx and sy allows for a screen that does not start at the origin. On 1920 by 1080 at 0,0
  // the window lands at 721,395.
  position(sx + (sw - w()) / 2, sy + (sh - h()) / 2);
}

FormValues TForm1::ReadControls() const {
  FormValues v;
  v.MouseSens = Position(TrackBar1);
  v.Gamma = Position(TrackBar2);
  v.VolSfx = Position(TrackBar3);
  v.VolMusic = Position(TrackBar4);
  v.GfxDetail = RadioButton1->value()   ? Detail::High
                : RadioButton2->value() ? Detail::Medium
                : RadioButton3->value() ? Detail::Low
                                        : Detail::Unchecked;
  return v;
}

// The combo box reports -1 when nothing is chosen, and then nothing is written or started. The
// settings are saved before the game starts, and a failed write stops the launch.
void TForm1::Button1Click() {
  const int sel = ComboBox1->value();
  if (sel < 0 || sel >= static_cast<int>(Modes.Entries.size())) return;
  const ModeEntry& mode = Modes.Entries[static_cast<size_t>(sel)];

  std::string error;
  if (!WriteConfig(Files.ConfigFile, ReadControls(), mode.Width, mode.Height, error)) {
    // fl_alert takes a printf format, so a percent sign in the message must not reach it as one.
    fl_alert("%s", error.c_str());
    return;
  }
  if (!StartGame(ProgramDir, error)) fl_alert("%s", error.c_str());
}

void TForm1::Button2Click() {
  hide();
}

// Screen coordinates are used because window coordinates would shift as the window moves under the
// pointer.
void TForm1::Image1MouseDown() {
  DragAnchorX = Fl::event_x_root();
  DragAnchorY = Fl::event_y_root();
}

void TForm1::Image1MouseMove() {
  if (!(Fl::event_state() & FL_BUTTON1)) return;
  const int nx = Fl::event_x_root(), ny = Fl::event_y_root();
  // Moves by the travel since the last event, then re-anchors: from anchor 500 to pointer 512, a
  // window at x 100 goes to 112.
  position(x() + (nx - DragAnchorX), y() + (ny - DragAnchorY));
  DragAnchorX = nx;
  DragAnchorY = ny;
}

void TForm1::TrackBar1Change() {
  // The string is a temporary that is gone after this statement, so the label needs its own copy.
  Label1->copy_label(MouseSensLabel(Position(TrackBar1)).c_str());
}

void TForm1::TrackBar2Change() {
  Label2->copy_label(GammaLabel(Position(TrackBar2)).c_str());
}

void TForm1::TrackBar3Change() {
  Label3->copy_label(VolumeLabel(Position(TrackBar3)).c_str());
}

void TForm1::TrackBar4Change() {
  Label4->copy_label(VolumeLabel(Position(TrackBar4)).c_str());
}

} // namespace launcher
