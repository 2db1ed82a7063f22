// The options screen: a page of settings and a page of key bindings. Layouts are authored for
// 1280 × 1024 and scaled by the screen's reference scales; the keyboard, a pad or the pointer
// works every item.
#include "screens/options.h"

#include "app/controls.h"
#include "app/engine_handles.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/fonts.h"
#include "screens/menu_focus.h"
#include "screens/menus.h"
#include "screens/popups.h"
#include "screens/screen_state.h"
#include "world/level.h"

#include <tv/tv.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

// The settings page.
enum Item { MusicVolume, EffectsVolume, FullScreen, Language, Controls, Back };
// The values index kCaptions and give the row: Language is 3, so it takes kCaptions[3] and sits at
// y 300 + 3 × 90 = 570. Reordering Item means reordering the captions with it.
constexpr Item kItems[] = {MusicVolume, EffectsVolume, FullScreen, Language, Controls, Back};
constexpr const char* kCaptions[] = {"o_muzyka", "o_efekty",     "o_ekran",
                                     "o_jezyk",  "o_sterowanie", "o_powrot"};

// The key page: item action × 2 + slot for the key buttons, then these two.
constexpr int kKeySlots = static_cast<int>(config::kActionCount * config::kKeysPerAction);
// With six actions of two keys the slots are 0 to 11, so Defaults is 12 and Back is 13. These
// numbers share Screens.Focus and Screens.MenuItem with the settings page, where they mean other
// items.
constexpr int kItemDefaults = kKeySlots;
constexpr int kItemKeysBack = kKeySlots + 1;
constexpr const char* kActionCaptions[] = {"o_lewo", "o_prawo", "o_skok",
                                           "o_stoj", "o_rzut",  "o_pauza"};

// Layout, in reference pixels.
constexpr float kTitleY = 150.0f;
constexpr float kFirstRowY = 300.0f, kRowStep = 90.0f;
constexpr float kCaptionX = 440.0f, kValueX = 900.0f;
constexpr float kButtonW = 512.0f, kButtonH = 56.0f;
constexpr float kBarLeft = 760.0f, kBarSegment = 28.0f, kBarHeight = 36.0f;
constexpr int kVolumeSteps = 10; // volumes move in tenths
constexpr float kKeyFirstRowY = 250.0f, kKeyRowStep = 72.0f;
constexpr float kKeyCaptionX = 380.0f, kKeySlotX[] = {780.0f, 1060.0f}, kKeySlotW = 260.0f;
constexpr float kKeyTextScale = 0.9f;

// What the screen keeps while it is open.
struct OptionsPage {
  // Also picks the backdrop and tells Leave whether a level's pop-ups need reloading.
  State ReturnTo = State::MainMenu;
  bool KeysPage = false;
  int Waiting = -1;            // the key slot waiting for a key, -1 for none
  bool WaitingStarted = false; // the wait began this tick: its own key does not count
  std::string Language;        // the language chosen, applied when the screen is left
  // Leave writes the settings file only when this is set.
  bool Changed = false;
};
OptionsPage Page;

float Sx(float reference) {
  return reference / View.RefScaleX;
}
float Sy(float reference) {
  return reference / View.RefScaleY;
}

tv::Color Colour(float r, float g, float b, float a = 1.0f) {
  return Globals->MakeColor(r, g, b, a);
}

void Sound(const char* name) {
  Systems.Sound->PlaySound(name, 1.0f);
}

// Anything but MusicVolume yields the effects volume, so callers must pass one of the two volume
// items. The reference lets SetVolume write straight into Settings.
float& VolumeOf(Item item) {
  return item == MusicVolume ? Settings.VolMusic : Settings.VolSfx;
}

void SetVolume(Item item, int tenths) {
  tenths = std::clamp(tenths, 0, kVolumeSteps);
  float& volume = VolumeOf(item);
  // Compares in whole tenths, so a stored 0.74 counts as 7 and asking for 7 leaves it alone. A
  // step past either end is clamped back to the current value and stops here without a sound.
  if (std::lround(volume * kVolumeSteps) == tenths) return;
  volume = static_cast<float>(tenths) / kVolumeSteps;
  Systems.Sound->ApplyVolumes();
  Page.Changed = true;
  Sound("menu_ontop");
}

int VolumeTenths(Item item) {
  return static_cast<int>(std::lround(VolumeOf(item) * kVolumeSteps));
}

void DrawBackdrop() {
  const float w = static_cast<float>(View.Width), h = static_cast<float>(View.Height);
  const tv::Color white = Colour(1, 1, 1);
  DrawTex(Page.ReturnTo == State::PauseMenu ? "testtest" : "MainMenuTex", white, w / 2, h / 2, w,
          h);
  // Darkens the picture behind so the captions stay readable; it has to come after the backdrop
  // and before the title.
  const tv::Color shade = Colour(0, 0, 0, 0.6f);
  Screen2D->DrawFilledBox(0, 0, w, h, shade, shade, shade, shade);
  DrawTextPart(Page.KeysPage ? "o_sterowanie" : "o_tytul", Colour(0, 1, 1), Fonts.MenuText3, w / 2,
               Sy(kTitleY), 1.2f / View.RefScaleX);
}

// Takes reference pixels and scales them itself, so callers must not pass values already run
// through Sx or Sy.
void Caption(const char* name, float x, float y, bool hot) {
  DrawTextPart(name, hot ? Colour(0, 1, 1) : Colour(1, 1, 1, 0.9f), Fonts.MenuText3, Sx(x), Sy(y),
               (hot ? 1.05f : 1.0f) / View.RefScaleX);
}

// The volume as ten segments; a click on the bar sets the volume there.
int DrawVolumeBar(Item item, float y) {
  // Returns the volume in tenths under the pointer, 0 to 10, or -1 when the pointer is off the
  // bar. It does not look at the mouse button: SettingsPage applies the result once TakeClick
  // accepts a press.
  const int tenths = VolumeTenths(item);
  int clicked = -1;
  for (int i = 0; i < kVolumeSteps; ++i) {
    const float x1 = Sx(kBarLeft + i * kBarSegment), x2 = Sx(kBarLeft + (i + 1) * kBarSegment - 4);
    const float y1 = Sy(y - kBarHeight / 2), y2 = Sy(y + kBarHeight / 2);
    const tv::Color c = i < tenths ? Colour(0, 0.85f, 1) : Colour(0.15f, 0.2f, 0.3f, 0.8f);
    Screen2D->DrawFilledBox(x1, y1, x2, y2, c, c, c, c);
    // The 4-pixel gap after a segment belongs to that segment, so the bar has no dead spots.
    // Segment 3 is drawn from 844 to 868 but reacts up to 872; at exactly 872 segment 4 matches
    // too and, coming later, wins.
    const bool inside = Session.MouseX >= x1 && Session.MouseX <= x2 + Sx(4) &&
                        Session.MouseY >= y1 && Session.MouseY <= y2;
    if (inside) clicked = i + 1;
  }
  // Left of the first segment means silence.
  const float lx = Sx(kBarLeft - kBarSegment);
  // The zone is one segment wide, 732 up to but not including 760, which already belongs to the
  // first segment. Without it a click on the bar could go no lower than 10%.
  if (Session.MouseX >= lx && Session.MouseX < Sx(kBarLeft) &&
      std::fabs(Session.MouseY - Sy(y)) <= Sy(kBarHeight / 2))
    clicked = 0;
  const std::string percent = std::to_string(tenths * 10) + "%";
  DrawFontText(percent, Fonts.Font1, Sx(kBarLeft + kVolumeSteps * kBarSegment + 16), Sy(y),
               0.8f / View.RefScaleX, 1.0f);
  return clicked;
}

// The sign of step matters only for the volumes. The two-valued items flip either way, and
// Controls and Back ignore it.
void ChangeValue(Item item, int step) {
  switch (item) {
  case MusicVolume:
  case EffectsVolume:
    SetVolume(item, VolumeTenths(item) + step);
    break;
  case FullScreen:
    ToggleFullScreen();
    Sound("menu_ontop");
    break;
  case Language:
    // Only the page's copy changes here; fonts and pop-ups are reloaded once, in Leave. Any value
    // other than "pl" turns into "pl".
    Page.Language = Page.Language == "pl" ? "eng" : "pl";
    Sound("menu_ontop");
    break;
  default:
    break;
  }
}

void Leave() {
  Sound("menu_enter");
  // Switching the language and back again leaves the two equal, so nothing is reloaded.
  if (Page.Language != Settings.Language) {
    Settings.Language = Page.Language;
    FreeFonts();
    LoadFonts();
    // In a level, its pop-ups are pictures of text too.
    if (Page.ReturnTo == State::PauseMenu) {
      FreePopUps();
      LoadPopUps(World.LoadedLevel);
    }
    Page.Changed = true;
  }
  if (Page.Changed) SaveSettings();
  // A button still held down must not count as a new press on the main menu: TakeClick refuses it
  // until it is released.
  Session.ClickLatch = true;
  // Item numbers overlap between screens, so a focus kept from here could land on an unrelated
  // item there.
  Screens.FocusShown = false;
  Session.GameState = Page.ReturnTo;
}

// The volumes are deliberately absent: a confirm on them does nothing, while a click is handled in
// SettingsPage before it gets here.
void Choose(Item item) {
  if (item == Controls) {
    Sound("menu_enter");
    Page.KeysPage = true;
    Screens.FocusShown = false;
  } else if (item == Back) {
    Leave();
  } else if (item == FullScreen || item == Language) {
    ChangeValue(item, 1);
  }
}

void SettingsPage() {
  StepFocus({MusicVolume, EffectsVolume, FullScreen, Language, Controls, Back}, MusicVolume,
            FocusKeys::UpDown);
  // Left and Right change the value under the focus.
  const TickCommands& c = Session.Commands;
  // ConfirmHeld is set on the tick that wakes the focus, so a Left or Right that only makes the
  // focus appear does not change a value too. If both are down, Right wins.
  if (KeysLead() && Screens.FocusShown && !Screens.ConfirmHeld && (c.Left || c.Right))
    ChangeValue(static_cast<Item>(Screens.Focus), c.Right ? 1 : -1);

  int hovered = kNoMenuItem, barClick = -1;
  Item barItem = MusicVolume;
  // Two passes are needed: the item to highlight is known only after all buttons have been tested,
  // and the captions have to be drawn over the buttons.
  for (const Item item : kItems) {
    const float y = kFirstRowY + static_cast<float>(item) * kRowStep;
    if (MenuButtonRect("MenuBtn", Sx(kCaptionX), Sy(y), Sx(kButtonW), Sy(kButtonH), item))
      hovered = item;
    if (item == MusicVolume || item == EffectsVolume) {
      const int at = DrawVolumeBar(item, y);
      if (at >= 0) {
        barClick = at;
        barItem = item;
      }
    }
  }
  Screens.MenuItem = ChosenItem(hovered);
  for (const Item item : kItems) {
    const float y = kFirstRowY + static_cast<float>(item) * kRowStep;
    Caption(kCaptions[item], kCaptionX, y, item == Screens.MenuItem);
    if (item == FullScreen) Caption(Engine->IsFullScreen() ? "o_tak" : "o_nie", kValueX, y, false);
    if (item == Language)
      Caption(Page.Language == "pl" ? "o_polski" : "o_english", kValueX, y, false);
  }
  HoverSound();

  // Returns at once so that a click or confirm in the same tick cannot act on a page already left.
  if (BackPressed()) {
    Leave();
    return;
  }
  if (TakeClick()) {
    // The bar goes first because it lies outside the buttons and usually has no hovered item. A
    // click on a volume's own button raises it a tenth and wraps: 7 becomes 8, and 10 becomes 11 %
    // 11 = 0.
    if (barClick >= 0)
      SetVolume(barItem, barClick);
    else if (Screens.MenuItem == MusicVolume || Screens.MenuItem == EffectsVolume)
      SetVolume(static_cast<Item>(Screens.MenuItem),
                (VolumeTenths(static_cast<Item>(Screens.MenuItem)) + 1) % (kVolumeSteps + 1));
    else if (Screens.MenuItem != kNoMenuItem)
      Choose(static_cast<Item>(Screens.MenuItem));
    return;
  }
  if (Confirmed() && Screens.MenuItem != kNoMenuItem) Choose(static_cast<Item>(Screens.MenuItem));
}

// ---- the key page ----

config::Action ActionOf(int slotItem) {
  // Expects a key slot, not Defaults or Back. Slot 7 is action 7 / 2 = 3, and 7 % 2 = 1 marks its
  // second key.
  return config::kActions[static_cast<size_t>(slotItem / 2)];
}

// Up and Down move between rows, Left and Right between a row's two keys.
void StepKeyFocus() {
  // StepFocus walks a single line of items, so this grid has its own stepping under the same
  // rules: the first command only shows the focus, here on slot 0, and does not also confirm.
  const TickCommands& c = Session.Commands;
  if (!KeysLead()) {
    Screens.FocusShown = false;
    return;
  }
  if (!Screens.FocusShown) {
    Screens.Focus = 0;
    Screens.FocusShown = true;
    Screens.ConfirmHeld = true;
    Screens.MenuItemPrev = Screens.Focus;
    return;
  }
  Screens.ConfirmHeld = false;
  // Rows 0 to 5 are the actions, 6 is Defaults and 7 is Back. The literals 6 and 8 here and below,
  // like the defaultsY layout, assume six actions and must change along with kActionCount.
  int row = Screens.Focus < kKeySlots ? Screens.Focus / 2 : 6 + (Screens.Focus - kKeySlots);
  int column = Screens.Focus < kKeySlots ? Screens.Focus % 2 : 0;
  constexpr int kRows = 8;
  if (c.Down) row = (row + 1) % kRows;
  // Adding kRows - 1 keeps the operand from going negative: from row 0, (0 + 7) % 8 = 7.
  if (c.Up) row = (row + kRows - 1) % kRows;
  if (c.Left || c.Right) column = 1 - column;
  // The two bottom rows have no column, so it is lost there: from slot 11, Down gives 12, and Up
  // then returns to slot 10, the first key.
  Screens.Focus = row < 6 ? row * 2 + column : kKeySlots + (row - 6);
}

void TakeKey(int code) {
  const int slot = Page.Waiting;
  // Cleared before any check, so the wait ends whether the key is bound, refused or only cancels.
  Page.Waiting = -1;
  const config::Action action = ActionOf(slot);
  if (code == tv::key::Escape) return;
  // These two keys cannot be bound here. They empty a second key; on a first key they just end the
  // wait, which leaves the action with a key.
  if (code == tv::key::Backspace || code == tv::key::Delete) {
    if (slot % 2 == 1) {
      config::ClearSecondKey(Settings.Keys, action);
      UseBindings(Settings.Keys);
      Page.Changed = true;
    }
    return;
  }
  // An unnamed key, a name with a comma or a refusal by BindKey ends in the "empty" sound, with
  // nothing marked for saving.
  const std::string name = tv::KeyName(code);
  // "," separates the keys in config.ini, so it cannot name one.
  if (name.empty() || name.find(',') != std::string::npos ||
      !config::BindKey(Settings.Keys, action, static_cast<size_t>(slot % 2), name)) {
    Sound("empty");
    return;
  }
  UseBindings(Settings.Keys);
  Page.Changed = true;
  Sound("menu_enter");
}

void KeysPage() {
  // The tick that ends a wait takes no other command: its Esc only cancels the wait.
  const bool waited = Page.Waiting >= 0;
  if (waited) {
    const int code = Session.Commands.KeyPressed;
    // A key is tried before Back, so Esc reaches TakeKey as a key. On the first pass after a slot
    // is chosen the key is skipped, so the Enter that chose it is not bound.
    if (!Page.WaitingStarted && code != 0)
      TakeKey(code);
    else if (Session.Commands.Back || TakeClick())
      Page.Waiting = -1; // a pad's B or a click
    Page.WaitingStarted = false;
  } else {
    StepKeyFocus();
  }

  int hovered = kNoMenuItem;
  for (size_t a = 0; a < config::kActionCount; ++a) {
    const float y = kKeyFirstRowY + static_cast<float>(a) * kKeyRowStep;
    for (int s = 0; s < 2; ++s) {
      const int item = static_cast<int>(a) * 2 + s;
      if (MenuButtonRect("MenuBtn", Sx(kKeySlotX[s]), Sy(y), Sx(kKeySlotW), Sy(kButtonH), item))
        hovered = item;
    }
  }
  const float defaultsY = kKeyFirstRowY + 6 * kKeyRowStep + 20.0f;
  const float backY = defaultsY + kKeyRowStep;
  if (MenuButtonRect("MenuBtn", Sx(640), Sy(defaultsY), Sx(kButtonW), Sy(kButtonH), kItemDefaults))
    hovered = kItemDefaults;
  if (MenuButtonRect("MenuBtn", Sx(640), Sy(backY), Sx(kButtonW), Sy(kButtonH), kItemKeysBack))
    hovered = kItemKeysBack;
  // During a wait the highlight stays on the waiting slot, wherever the pointer or the focus is.
  Screens.MenuItem = Page.Waiting >= 0 ? Page.Waiting : ChosenItem(hovered);

  const float keyScale = kKeyTextScale / View.RefScaleX;
  for (size_t a = 0; a < config::kActionCount; ++a) {
    const float y = kKeyFirstRowY + static_cast<float>(a) * kKeyRowStep;
    // Either slot lights its row's caption: items 6 and 7 both give action 3.
    Caption(kActionCaptions[a], kKeyCaptionX, y,
            Screens.MenuItem / 2 == static_cast<int>(a) && Screens.MenuItem < kKeySlots);
    for (int s = 0; s < 2; ++s) {
      const int item = static_cast<int>(a) * 2 + s;
      if (item == Page.Waiting) {
        // The wait blinks at 2 Hz.
        const bool on = std::fmod(Engine->GetTickMs(), 500.0) < 250.0;
        DrawTextPart("o_nacisnij", on ? Colour(1, 1, 0) : Colour(1, 1, 0, 0.4f), Fonts.MenuText3,
                     Sx(kKeySlotX[s]), Sy(y), 0.75f / View.RefScaleX);
        continue;
      }
      const std::string& name = Settings.Keys.Keys[a][static_cast<size_t>(s)];
      const std::string text = name.empty() ? "-" : name;
      const tv::Color c = item == Screens.MenuItem ? Colour(0, 1, 1) : Colour(1, 1, 1);
      DrawFontText(text, Fonts.Font1,
                   Sx(kKeySlotX[s]) - FontTextWidth(text, Fonts.Font1, keyScale) / 2, Sy(y),
                   keyScale, c == Colour(1, 1, 1) ? 0.9f : 1.0f);
    }
  }
  Caption("o_domyslne", 640, defaultsY, Screens.MenuItem == kItemDefaults);
  Caption("o_powrot", 640, backY, Screens.MenuItem == kItemKeysBack);
  // Uses the state from the start of the tick, as Page.Waiting may be -1 by now. Otherwise an
  // Enter just bound to an action would also confirm the focused slot and start another wait.
  if (waited) return;
  HoverSound();

  const bool back = BackPressed();
  const bool chosen = TakeClick() || Confirmed();
  if (back || (chosen && Screens.MenuItem == kItemKeysBack)) {
    Sound("menu_enter");
    Page.KeysPage = false;
    Screens.FocusShown = false;
    // The next frame copies this into MenuItemPrev, and StepFocus, finding no focus shown, starts
    // from it.
    Screens.MenuItem = Controls; // the settings page's focus comes back to Controls
    return;
  }
  if (!chosen) return;
  if (Screens.MenuItem == kItemDefaults) {
    UseBindings(config::DefaultBindings());
    Page.Changed = true;
    Sound("menu_enter");
  } else if (Screens.MenuItem >= 0 && Screens.MenuItem < kKeySlots) {
    Page.Waiting = Screens.MenuItem;
    Page.WaitingStarted = true;
    Sound("menu_enter");
  }
}

} // namespace

void OpenOptions(State from) {
  // Starting afresh drops a key page or a wait left from an earlier visit.
  Page = OptionsPage{};
  Page.ReturnTo = from;
  Page.Language = Settings.Language;
  Screens.FocusShown = false;
  // Keeps StepFocus from starting on the last item of the calling menu: Options is 1 in the pause
  // menu, which would be EffectsVolume here.
  Screens.NewScreen = true;
  Session.GameState = State::Options;
}

void OptionsScreen() {
  // Saved before the reset below, since HoverSound compares the two to notice a new item.
  Screens.MenuItemPrev = Screens.MenuItem;
  ReadMouse();
  BeginScreen();
  DrawBackdrop();
  Screens.MenuItem = kNoMenuItem;
  if (Page.KeysPage)
    KeysPage();
  else
    SettingsPage();
  // Both pages return early in places, even after changing GameState, but the frame begun above is
  // still finished here, with the cursor on top.
  DrawCursor();
  EndScreen();
}

} // namespace game
