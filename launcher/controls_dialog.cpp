// ControlsDialog: the action captions, the key buttons that wait for a key, and the rules for
// Escape, Backspace and Delete while one waits.
#include "controls_dialog.h"

#include "key_names.h"
#include "launcher_style.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/fl_ask.H>

namespace launcher {

namespace {

// Lets a player rebind keys, two per action, editing the caller's bindings in place. A click makes
// that button the waiting one and gives it the keyboard focus; its next key press goes through
// KeyButton::handle to OnKeyPressed, which has the key classified, changes the bindings and ends
// the wait. waiting_ is the state these steps share: while it is null, a press is left to the
// button's normal handling. ShowKeys draws the captions from the bindings and waiting_, so it has
// to run after either changes.
constexpr const char* kTitle = "Controls";
constexpr const char* kWaitingCaption = "Press a key";

// Captions in config::kActions order.
constexpr const char* kActionCaptions[config::kActionCount] = {
    "Move left", "Move right", "Jump", "Stay", "Throw", "Pause",
};

// Layout, in window pixels.
constexpr int kDialogW = 296, kDialogH = 270;
constexpr int kMargin = 10, kLabelH = 13;
constexpr int kCaptionW = 86, kKeyButtonW = 90, kColumnGap = 6;
constexpr int kRowsTop = 28, kRowH = 26, kKeyButtonH = 22;
constexpr int kHintTop = 186;
constexpr int kBottomButtonsTop = 234, kBottomButtonW = 90, kBottomButtonH = 25;

// Slot 0 starts at 10 + 86 + 6 = 102 and slot 1 at 102 + 96 = 198, whose right edge, 288, fits the
// 296-pixel dialog.
int KeyColumnX(std::size_t slot) {
  return kMargin + kCaptionW + kColumnGap + static_cast<int>(slot) * (kKeyButtonW + kColumnGap);
}

Fl_Box* MakeLabel(int x, int y, int w, const char* text) {
  auto* label = Styled(new Fl_Box(x, y, w, kLabelH), kButtonFace);
  label->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  label->copy_label(text);
  return label;
}

// FLTK callbacks are plain function pointers, so the member function is a template argument; the
// user data must be the ControlsDialog itself.
template <void (ControlsDialog::*Handler)()> void Call(Fl_Widget*, void* dialog) {
  (static_cast<ControlsDialog*>(dialog)->*Handler)();
}

} // namespace

// One slot of one action. While it waits, every key press goes to the dialog, Escape included,
// so the dialog does not close under a player cancelling.
class KeyButton : public Fl_Button {
public:
  KeyButton(int x, int y, ControlsDialog* dialog, config::Action action, std::size_t slot)
      : Fl_Button(x, y, kKeyButtonW, kKeyButtonH), dialog_(dialog), action_(action), slot_(slot) {
    Styled(this, FL_WHITE);
    callback([](Fl_Widget* w, void*) {
      auto* button = static_cast<KeyButton*>(w);
      button->dialog_->OnKeyButtonClicked(button);
    });
  }
  config::Action Action() const { return action_; }
  std::size_t Slot() const { return slot_; }

  int handle(int event) override {
    switch (event) {
    // take_focus() needs a nonzero answer here, so the focus is accepted whatever Fl_Button would
    // reply.
    case FL_FOCUS:
      return 1;
    case FL_UNFOCUS:
      dialog_->OnKeyButtonLostFocus(this);
      return 1;
    case FL_KEYBOARD:
      if (dialog_->OnKeyPressed(this, Fl::event_key())) return 1;
      break;
    }
    return Fl_Button::handle(event);
  }

private:
  ControlsDialog* dialog_;
  config::Action action_;
  std::size_t slot_;
};

ControlsDialog::ControlsDialog(config::Bindings& keys)
    : Fl_Double_Window(kDialogW, kDialogH, kTitle), keys_(keys) {
  color(kButtonFace);
  MakeLabel(kMargin, kMargin, kCaptionW, "Action");
  MakeLabel(KeyColumnX(0), kMargin, kKeyButtonW, "Key");
  MakeLabel(KeyColumnX(1), kMargin, kKeyButtonW, "Second key");
  for (std::size_t row = 0; row < config::kActionCount; ++row) {
    const int y = kRowsTop + static_cast<int>(row) * kRowH;
    Fl_Box* caption =
        MakeLabel(kMargin, y + (kKeyButtonH - kLabelH) / 2, kCaptionW, kActionCaptions[row]);
    caption->labelfont(kTahomaBold);
    for (std::size_t slot = 0; slot < config::kKeysPerAction; ++slot)
      buttons_[row][slot] = new KeyButton(KeyColumnX(slot), y, this, config::kActions[row], slot);
  }
  const char* hints[] = {"Click a key, then press the new one.", "Esc keeps the old key.",
                         "Backspace or Delete clears the second key."};
  for (int line = 0; line < 3; ++line)
    MakeLabel(kMargin, kHintTop + line * (kLabelH + 1), kDialogW - 2 * kMargin, hints[line]);

  auto* defaults =
      Styled(new Fl_Button(kMargin, kBottomButtonsTop, kBottomButtonW, kBottomButtonH, "Defaults"),
             kButtonFace);
  defaults->visible_focus(0);
  defaults->callback(Call<&ControlsDialog::OnDefaults>, this);
  auto* close = Styled(
      new Fl_Button(KeyColumnX(1), kBottomButtonsTop, kBottomButtonW, kBottomButtonH, "Close"),
      kButtonFace);
  close->labelfont(kTahomaBold);
  close->visible_focus(0);
  close->callback(Call<&ControlsDialog::OnClose>, this);
  // Widgets made before this call became the dialog's children and are deleted with it; buttons_
  // just points at them.
  end();
  set_modal();
  ShowKeys();
}

void ControlsDialog::Run(const Fl_Window& owner) {
  position(owner.x() + (owner.w() - w()) / 2, owner.y() + (owner.h() - h()) / 2);
  show();
  while (shown())
    Fl::wait();
}

void ControlsDialog::ShowKeys() {
  for (std::size_t row = 0; row < config::kActionCount; ++row)
    for (std::size_t slot = 0; slot < config::kKeysPerAction; ++slot) {
      KeyButton* button = buttons_[row][slot];
      // The text is copied because a later rebinding can change the string behind c_str().
      button->copy_label(button == waiting_ ? kWaitingCaption
                                            : keys_[config::kActions[row]][slot].c_str());
    }
}

void ControlsDialog::StopWaiting() {
  // Cleared first, or ShowKeys would still draw the waiting caption.
  waiting_ = nullptr;
  ShowKeys();
}

void ControlsDialog::OnKeyButtonClicked(KeyButton* button) {
  // Set before take_focus(), so that when the previously waiting button loses the focus it is no
  // longer the waiting one and OnKeyButtonLostFocus leaves the new wait alone.
  waiting_ = button;
  button->take_focus();
  ShowKeys();
}

// Returning true keeps the press from Fl_Button, so binding Space does not also click the button.
// A refused binding beeps and ends the wait; a key with no name beeps and leaves the wait running.
bool ControlsDialog::OnKeyPressed(KeyButton* button, int fltkKey) {
  if (button != waiting_) return false;
  const CapturedKey key = CaptureKey(fltkKey);
  switch (key.Kind) {
  case CaptureKind::Cancel:
    break;
  case CaptureKind::ClearSecond:
    // This takes away the action's second key even when the first slot's button is the one
    // waiting.
    config::ClearSecondKey(keys_, button->Action());
    break;
  case CaptureKind::Bind:
    // Refused when it would take an action's only key away.
    if (!config::BindKey(keys_, button->Action(), button->Slot(), key.Name)) fl_beep();
    break;
  case CaptureKind::Unbindable:
    fl_beep();
    return true; // still waiting
  }
  StopWaiting();
  return true;
}

void ControlsDialog::OnKeyButtonLostFocus(KeyButton* button) {
  if (button == waiting_) StopWaiting();
}

void ControlsDialog::OnDefaults() {
  // keys_ is a reference, so this overwrites the caller's bindings at once; closing the dialog
  // does not bring the old ones back.
  keys_ = config::DefaultBindings();
  StopWaiting();
}

void ControlsDialog::OnClose() {
  hide();
}

} // namespace launcher
