// FLTK key codes to SDL key names, for the keys a player is likely to bind.
#include "key_names.h"

#include <FL/Enumerations.H>
#include <SDL_keyboard.h>

#include <cctype>

namespace launcher {

namespace {

struct NamedKey {
  int FltkKey;
  const char* SdlName;
};

constexpr NamedKey kNamedKeys[] = {
    {' ', "Space"},
    {FL_Enter, "Return"},
    {FL_Tab, "Tab"},
    {FL_Escape, "Escape"},
    {FL_BackSpace, "Backspace"},
    {FL_Delete, "Delete"},
    {FL_Insert, "Insert"},
    {FL_Home, "Home"},
    {FL_End, "End"},
    {FL_Page_Up, "PageUp"},
    {FL_Page_Down, "PageDown"},
    {FL_Left, "Left"},
    {FL_Right, "Right"},
    {FL_Up, "Up"},
    {FL_Down, "Down"},
    {FL_Pause, "Pause"},
    {FL_Scroll_Lock, "ScrollLock"},
    {FL_Print, "PrintScreen"},
    {FL_Menu, "Application"},
    {FL_Num_Lock, "Numlock"},
    {FL_Caps_Lock, "CapsLock"},
    {FL_Shift_L, "Left Shift"},
    {FL_Shift_R, "Right Shift"},
    {FL_Control_L, "Left Ctrl"},
    {FL_Control_R, "Right Ctrl"},
    {FL_Alt_L, "Left Alt"},
    {FL_Alt_R, "Right Alt"},
    {FL_Meta_L, "Left GUI"},
    {FL_Meta_R, "Right GUI"},
    {FL_KP_Enter, "Keypad Enter"},
    {FL_KP + '*', "Keypad *"},
    {FL_KP + '+', "Keypad +"},
    {FL_KP + '-', "Keypad -"},
    {FL_KP + '.', "Keypad ."},
    {FL_KP + '/', "Keypad /"},
};

// Keys whose SDL name is the character itself (on a US layout, as SDL names scan codes).
constexpr std::string_view kPunctuation = "-=[];'`\\./";
constexpr int kFunctionKeys = 12;

} // namespace

std::string SdlKeyName(int fltkKey) {
  for (const NamedKey& key : kNamedKeys)
    if (key.FltkKey == fltkKey) return key.SdlName;
  if (fltkKey >= 'a' && fltkKey <= 'z')
    return std::string(1, static_cast<char>(fltkKey - 'a' + 'A'));
  if (fltkKey >= '0' && fltkKey <= '9') return std::string(1, static_cast<char>(fltkKey));
  if (fltkKey > 0 && fltkKey < 128 &&
      kPunctuation.find(static_cast<char>(fltkKey)) != std::string_view::npos)
    return std::string(1, static_cast<char>(fltkKey));
  if (fltkKey >= FL_KP + '0' && fltkKey <= FL_KP + '9')
    return "Keypad " + std::string(1, static_cast<char>(fltkKey - FL_KP));
  if (fltkKey > FL_F && fltkKey <= FL_F + kFunctionKeys)
    return "F" + std::to_string(fltkKey - FL_F);
  return {};
}

bool IsSdlKeyName(std::string_view name) {
  // Scan-code names need no SDL start-up, and SDL reads key names through them anyway.
  return SDL_GetScancodeFromName(std::string(name).c_str()) != SDL_SCANCODE_UNKNOWN;
}

CapturedKey CaptureKey(int fltkKey) {
  if (fltkKey == FL_Escape) return {CaptureKind::Cancel, {}};
  if (fltkKey == FL_BackSpace || fltkKey == FL_Delete) return {CaptureKind::ClearSecond, {}};
  std::string name = SdlKeyName(fltkKey);
  if (name.empty()) return {CaptureKind::Unbindable, {}};
  return {CaptureKind::Bind, std::move(name)};
}

} // namespace launcher
