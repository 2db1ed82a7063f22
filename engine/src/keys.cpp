// The key table. USB usages (SDL scancodes) and DirectInput's PC/AT set-1 make codes (extended
// keys + 0x80) are both fixed numberings, so the mapping is a plain lookup table; names are SDL's
// scancode names, which are the same on every keyboard layout.
#include "keys.h"

#include <array>
#include <cstdint>
#include <string>
#include <strings.h>

namespace tv::detail {
namespace {

// Translates keys between USB usages, DirectInput codes, browser codes and SDL names, with one
// constant list of rows as the only source. Two arrays derived from it at compile time answer the
// numeric lookups by direct index, while the lookups by text walk the rows until one matches. Zero
// means "no such key" in both numberings, so callers can test a result without a separate flag.
// The order of the rows matters: where two keys share a DirectInput code, the earlier row decides
// which usage and name that code leads back to. Nothing here changes at run time, so the functions
// need no set-up call.
constexpr int kUsages = 512; // SDL_NUM_SCANCODES: every usage a keyboard reports

// One row of the list. Usage must be above 0 and below kUsages, because it indexes the forward
// table and 0 stands for no key. Name may be empty but must not be null, since the name functions
// read its first character or build a string from it; DomCode may be null, and its reader tests
// for that.
struct Key {
  uint16_t Usage;
  // One byte is enough even for extended keys: Return is 0x1C and Keypad Enter is 0x1C + 0x80 =
  // 0x9C.
  uint8_t DirectInput;
  const char* Name;
  const char* DomCode;
};

// Comments give the DirectInput name (DIK_*) where it differs from SDL's.
constexpr Key kKeys[] = {
    {41, 0x01, "Escape", "Escape"},
    {30, 0x02, "1", "Digit1"},
    {31, 0x03, "2", "Digit2"},
    {32, 0x04, "3", "Digit3"},
    {33, 0x05, "4", "Digit4"},
    {34, 0x06, "5", "Digit5"},
    {35, 0x07, "6", "Digit6"},
    {36, 0x08, "7", "Digit7"},
    {37, 0x09, "8", "Digit8"},
    {38, 0x0A, "9", "Digit9"},
    {39, 0x0B, "0", "Digit0"},
    {45, 0x0C, "-", "Minus"},
    {46, 0x0D, "=", "Equal"},
    {42, 0x0E, "Backspace", "Backspace"}, // BACK
    {43, 0x0F, "Tab", "Tab"},
    {20, 0x10, "Q", "KeyQ"},
    {26, 0x11, "W", "KeyW"},
    {8, 0x12, "E", "KeyE"},
    {21, 0x13, "R", "KeyR"},
    {23, 0x14, "T", "KeyT"},
    {28, 0x15, "Y", "KeyY"},
    {24, 0x16, "U", "KeyU"},
    {12, 0x17, "I", "KeyI"},
    {18, 0x18, "O", "KeyO"},
    {19, 0x19, "P", "KeyP"},
    {47, 0x1A, "[", "BracketLeft"},
    {48, 0x1B, "]", "BracketRight"},
    {40, 0x1C, "Return", "Enter"},
    {224, 0x1D, "Left Ctrl", "ControlLeft"}, // LCONTROL
    {4, 0x1E, "A", "KeyA"},
    {22, 0x1F, "S", "KeyS"},
    {7, 0x20, "D", "KeyD"},
    {9, 0x21, "F", "KeyF"},
    {10, 0x22, "G", "KeyG"},
    {11, 0x23, "H", "KeyH"},
    {13, 0x24, "J", "KeyJ"},
    {14, 0x25, "K", "KeyK"},
    {15, 0x26, "L", "KeyL"},
    {51, 0x27, ";", "Semicolon"},
    {52, 0x28, "'", "Quote"},
    {53, 0x29, "`", "Backquote"},
    {225, 0x2A, "Left Shift", "ShiftLeft"},
    {49, 0x2B, "\\", "Backslash"},
    {50, 0x2B, "#", nullptr}, // the ISO '#' key sits where US keyboards have ''
    {29, 0x2C, "Z", "KeyZ"},
    {27, 0x2D, "X", "KeyX"},
    {6, 0x2E, "C", "KeyC"},
    {25, 0x2F, "V", "KeyV"},
    {5, 0x30, "B", "KeyB"},
    {17, 0x31, "N", "KeyN"},
    {16, 0x32, "M", "KeyM"},
    {54, 0x33, ",", "Comma"},
    {55, 0x34, ".", "Period"},
    {56, 0x35, "/", "Slash"},
    {229, 0x36, "Right Shift", "ShiftRight"},
    {85, 0x37, "Keypad *", "NumpadMultiply"}, // MULTIPLY
    {226, 0x38, "Left Alt", "AltLeft"},       // LMENU
    {44, 0x39, "Space", "Space"},
    {57, 0x3A, "CapsLock", "CapsLock"}, // CAPITAL
    {58, 0x3B, "F1", "F1"},
    {59, 0x3C, "F2", "F2"},
    {60, 0x3D, "F3", "F3"},
    {61, 0x3E, "F4", "F4"},
    {62, 0x3F, "F5", "F5"},
    {63, 0x40, "F6", "F6"},
    {64, 0x41, "F7", "F7"},
    {65, 0x42, "F8", "F8"},
    {66, 0x43, "F9", "F9"},
    {67, 0x44, "F10", "F10"},
    {83, 0x45, "Numlock", "NumLock"},       // NUMLOCK
    {71, 0x46, "ScrollLock", "ScrollLock"}, // SCROLL
    {95, 0x47, "Keypad 7", "Numpad7"},
    {96, 0x48, "Keypad 8", "Numpad8"},
    {97, 0x49, "Keypad 9", "Numpad9"},
    {86, 0x4A, "Keypad -", "NumpadSubtract"}, // SUBTRACT
    {92, 0x4B, "Keypad 4", "Numpad4"},
    {93, 0x4C, "Keypad 5", "Numpad5"},
    {94, 0x4D, "Keypad 6", "Numpad6"},
    {87, 0x4E, "Keypad +", "NumpadAdd"}, // ADD
    {89, 0x4F, "Keypad 1", "Numpad1"},
    {90, 0x50, "Keypad 2", "Numpad2"},
    {91, 0x51, "Keypad 3", "Numpad3"},
    {98, 0x52, "Keypad 0", "Numpad0"},
    {99, 0x53, "Keypad .", "NumpadDecimal"}, // DECIMAL
    {100, 0x56, "", "IntlBackslash"},        // OEM_102, the extra key beside left shift
    {68, 0x57, "F11", "F11"},
    {69, 0x58, "F12", "F12"},
    {104, 0x64, "F13", "F13"},
    {105, 0x65, "F14", "F14"},
    {106, 0x66, "F15", "F15"},
    {136, 0x70, "", "KanaMode"},                    // KANA
    {135, 0x73, "", "IntlRo"},                      // ABNT_C1 (the Japanese Ro / Brazilian '/' key)
    {138, 0x79, "", "Convert"},                     // CONVERT
    {139, 0x7B, "", "NonConvert"},                  // NOCONVERT
    {137, 0x7D, "", "IntlYen"},                     // YEN
    {103, 0x8D, "Keypad =", "NumpadEqual"},         // NUMPADEQUALS
    {259, 0x90, "AudioPrev", "MediaTrackPrevious"}, // PREVTRACK
    {258, 0x99, "AudioNext", "MediaTrackNext"},     // NEXTTRACK
    {88, 0x9C, "Keypad Enter", "NumpadEnter"},      // NUMPADENTER
    {228, 0x9D, "Right Ctrl", "ControlRight"},      // RCONTROL
    {127, 0xA0, "Mute", "AudioVolumeMute"},
    {262, 0xA0, "AudioMute", nullptr},
    {266, 0xA1, "Calculator", "LaunchApp2"},
    {261, 0xA2, "AudioPlay", "MediaPlayPause"}, // PLAYPAUSE
    {260, 0xA4, "AudioStop", "MediaStop"},      // MEDIASTOP
    {129, 0xAE, "VolumeDown", "AudioVolumeDown"},
    {128, 0xB0, "VolumeUp", "AudioVolumeUp"},
    {269, 0xB2, "AC Home", "BrowserHome"},    // WEBHOME
    {133, 0xB3, "Keypad ,", "NumpadComma"},   // NUMPADCOMMA
    {84, 0xB5, "Keypad /", "NumpadDivide"},   // DIVIDE
    {70, 0xB7, "PrintScreen", "PrintScreen"}, // SYSRQ
    {154, 0xB7, "SysReq", nullptr},
    {230, 0xB8, "Right Alt", "AltRight"}, // RMENU
    {72, 0xC5, "Pause", "Pause"},
    {74, 0xC7, "Home", "Home"},
    {82, 0xC8, "Up", "ArrowUp"},
    {75, 0xC9, "PageUp", "PageUp"}, // PRIOR
    {80, 0xCB, "Left", "ArrowLeft"},
    {79, 0xCD, "Right", "ArrowRight"},
    {77, 0xCF, "End", "End"},
    {81, 0xD0, "Down", "ArrowDown"},
    {78, 0xD1, "PageDown", "PageDown"}, // NEXT
    {73, 0xD2, "Insert", "Insert"},
    {76, 0xD3, "Delete", "Delete"},
    {227, 0xDB, "Left GUI", "MetaLeft"},       // LWIN
    {231, 0xDC, "Right GUI", "MetaRight"},     // RWIN
    {101, 0xDD, "Application", "ContextMenu"}, // APPS
    {102, 0xDE, "Power", "Power"},
    {282, 0xDF, "Sleep", "Sleep"},
    {268, 0xE5, "AC Search", "BrowserSearch"},       // WEBSEARCH
    {274, 0xE6, "AC Bookmarks", "BrowserFavorites"}, // WEBFAVORITES
    {273, 0xE7, "AC Refresh", "BrowserRefresh"},     // WEBREFRESH
    {272, 0xE8, "AC Stop", "BrowserStop"},           // WEBSTOP
    {271, 0xE9, "AC Forward", "BrowserForward"},     // WEBFORWARD
    {270, 0xEA, "AC Back", "BrowserBack"},           // WEBBACK
    {267, 0xEB, "Computer", "LaunchApp1"},           // MYCOMPUTER
    {265, 0xEC, "Mail", "LaunchMail"},
    {263, 0xED, "MediaSelect", "MediaSelect"},
};

// Usages without a row keep the zero that the array starts with. A usage must have one row only,
// as a second would overwrite the first here. A usage of 512 or more would index past the array,
// which stops the build because the table is evaluated as a constant.
constexpr std::array<uint8_t, kUsages> BuildTable() {
  std::array<uint8_t, kUsages> table{};
  for (const Key& k : kKeys)
    table[k.Usage] = k.DirectInput;
  return table;
}

// The first row to claim a code keeps it, the opposite of the plain overwrite in BuildTable.
// Usages 49 and 50 both have 0x2B, so slot 0x2B holds 49; 0xA0 likewise gives 127 rather than 262,
// and 0xB7 gives 70 rather than 154. The elements are 16 bits wide because usages go past 255,
// such as 259 for AudioPrev.
constexpr std::array<uint16_t, 256> BuildReverse() {
  std::array<uint16_t, 256> table{};
  for (const Key& k : kKeys)
    if (table[k.DirectInput] == 0) table[k.DirectInput] = k.Usage;
  return table;
}

constexpr std::array<uint8_t, kUsages> kTable = BuildTable();
constexpr std::array<uint16_t, 256> kReverse = BuildReverse();

} // namespace

// The range test comes before the index, so negative and oversized usages give 0, just as an
// in-range usage without a row does.
int DirectInputFromUsage(int usage) {
  if (usage <= 0 || usage >= kUsages) return 0;
  return kTable[usage];
}

// Not an exact inverse of DirectInputFromUsage: usage 50 goes to 0x2B, and 0x2B comes back as 49.
int UsageFromDirectInput(int directInputCode) {
  if (directInputCode <= 0 || directInputCode >= int(kReverse.size())) return 0;
  return kReverse[directInputCode];
}

// The match is exact and respects case, so "KeyW" gives 0x11 but "keyw" gives 0. Rows with a null
// DomCode are passed over before the comparison, which would otherwise read through a null
// pointer. Keys that share a code are still reached separately by their own text.
int DirectInputFromDomCode(std::string_view code) {
  for (const Key& k : kKeys)
    if (k.DomCode && code == k.DomCode) return k.DirectInput;
  return 0;
}

// Walks the rows in list order, including those that share a DirectInput code, so a caller can
// count up from 0 until it returns false. On false, out is left as it was.
bool KeyAt(int index, KeyEntry& out) {
  if (index < 0 || index >= int(std::size(kKeys))) return false;
  const Key& k = kKeys[index];
  // The two text pointers refer to string literals, so they stay valid after the call.
  out = KeyEntry{k.Usage, k.DirectInput, k.Name, k.DomCode};
  return true;
}

// Spaces and tabs around the name are ignored, but those inside it count: " left ctrl " matches
// "Left Ctrl", while "leftctrl" gives 0.
int DirectInputFromKeyName(const std::string& name) {
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  // A non-blank character is known to exist by now, so the second search cannot fail. For "  Esc "
  // first is 2 and the last non-blank is at 4, giving a length of 3.
  std::string key = name.substr(first, name.find_last_not_of(" \t") - first + 1);
  // The aliases replace the whole name before the search, so "Keypad Enter" is untouched and still
  // finds its own row, 0x9C.
  if (::strcasecmp(key.c_str(), "Enter") == 0) key = "Return";
  if (::strcasecmp(key.c_str(), "Esc") == 0) key = "Escape";
  for (const Key& k : kKeys)
    if (k.Name[0] != '\0' && ::strcasecmp(key.c_str(), k.Name) == 0) return k.DirectInput;
  return 0;
}

// Goes through the usage instead of comparing codes, so a shared code gives the name of the same
// key that UsageFromDirectInput picks: 0xA0 is "Mute", not "AudioMute". An empty result can also
// mean a known key without an SDL name, such as 0x56.
std::string KeyNameOfDirectInput(int directInputCode) {
  const int usage = UsageFromDirectInput(directInputCode);
  for (const Key& k : kKeys)
    if (usage != 0 && k.Usage == usage) return k.Name;
  return {};
}

} // namespace tv::detail
