// ControlsDialog: the key bindings of play, two key buttons for each action. A clicked button
// waits for the next key and takes it; the launcher writes the result with its other settings.
#pragma once

#include "config/key_bindings.h"

#include <FL/Fl_Double_Window.H>

#include <array>

class Fl_Button;

namespace launcher {

class KeyButton;

class ControlsDialog : public Fl_Double_Window {
public:
  // Edits `keys` in place while the dialog is open.
  explicit ControlsDialog(config::Bindings& keys);

  // Shows the dialog over `owner` and returns when it is closed.
  void Run(const Fl_Window& owner);

  void OnKeyButtonClicked(KeyButton* button);
  // A key pressed while `button` waits; true when the button consumed it.
  bool OnKeyPressed(KeyButton* button, int fltkKey);
  void OnKeyButtonLostFocus(KeyButton* button);
  void OnDefaults();
  void OnClose();

private:
  void ShowKeys();
  void StopWaiting();

  config::Bindings& keys_;
  KeyButton* waiting_ = nullptr;
  std::array<std::array<KeyButton*, config::kKeysPerAction>, config::kActionCount> buttons_{};
};

} // namespace launcher
