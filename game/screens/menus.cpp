// The menu screens: the shared frame skeleton, the main menu and the pause menu. Layouts are
// authored for 1280 × 1024 and scaled by the screen's reference scales.
#include "screens/menus.h"

#include "app/engine_handles.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/fonts.h"
#include "screens/menu_focus.h"
#include "screens/options.h"
#include "screens/screen_state.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr const char* kVersion = "v.1.0.0";

// Main-menu item numbers besides the rows of the list.
constexpr int kItemConfirm = 10;
constexpr int kItemCancel = 11;
constexpr int kItemOptions = 12;

// Rows of the item list: a button per row. The rows keep their places whether or not a
// campaign is in progress; Options sits above the first.
struct MenuRow {
  int Row;
  int Item;
  const char* Caption;
};
constexpr MenuRow kNewCampaignRows[] = {
    {-1, kItemOptions, "m_opcje"}, {0, 0, "m1"}, {1, 1, "m4"}, {2, 2, "m5"}};
constexpr MenuRow kCampaignRows[] = {
    {-2, kItemOptions, "m_opcje"}, {-1, -1, "m1"}, {0, 0, "m2"}, {1, 1, "m4"}, {2, 2, "m5"}};

constexpr float kRowStep = 60.0f;  // reference pixels between rows
constexpr float kButtonW = 512.0f; // reference pixels
constexpr float kButtonH = 56.0f;
constexpr float kConfirmButton = 64.0f;

// Pause-menu captions by row: the title above the buttons, then the three items.
struct PauseRow {
  int Row;
  const char* Caption;
  bool Title;
};
constexpr PauseRow kPauseRows[] = {
    {-1, "pm0", true}, {0, "pm1", false}, {1, "pm4", false}, {2, "pm3", false}, {3, "pm2", false}};
constexpr int kPauseResume = 0, kPauseOptions = 1, kPauseRestart = 2, kPauseLeave = 3;

float Wf() {
  return static_cast<float>(View.Width);
}
float Hf() {
  return static_cast<float>(View.Height);
}

tv::Color White() {
  return Globals->MakeColor(1, 1, 1, 1);
}
tv::Color DimWhite() {
  return Globals->MakeColor(1, 1, 1, 0.9f);
}
tv::Color Cyan() {
  return Globals->MakeColor(0, 1, 1, 1);
}

void PlayEnter() {
  Systems.Sound->PlaySound("menu_enter", 1.0f);
}

void DrawMainMenuBackground() {
  const float w = Wf(), h = Hf();
  const double t = Engine->GetTickMs();
  DrawTex("MainMenuTex", White(), w / 2, h / 2, w, h);
  // The game logo bobs by ±10 pixels on a 2π s sine.
  const float logo = 720.0f / View.RefScaleY;
  DrawTex("gameLogo", White(), w / 1.4f, h / 6.2f - 10.0f * static_cast<float>(std::sin(t * 0.001)),
          logo, logo);
  const float second = 256.0f / View.RefScaleY;
  DrawTex("loga", White(), w - w / 1.08f, h / 1.12f, second, second);
  // The version label ends at W / 1.04: drawn from there it would run off the right edge.
  const float version = 0.6f / View.RefScaleX;
  DrawFontText(kVersion, Fonts.Font1, w / 1.04f - FontTextWidth(kVersion, Fonts.Font1, version),
               h - h / 1.01f, version, 0.5f);
}

void DrawConfirmBox() {
  const int wi = View.Width, hi = View.Height;
  const float w = Wf(), h = Hf();
  const tv::Color shade = Globals->MakeColor(0, 0, 0, 0.8f);
  Screen2D->DrawFilledBox(w / 2 - static_cast<float>(wi / 7), h / 2 - static_cast<float>(hi / 8),
                          w / 2 + static_cast<float>(wi / 7), h / 2 + static_cast<float>(hi / 8),
                          shade, shade, shade, shade);
  const float caption = 0.6f / View.RefScaleX;
  const float offset = static_cast<float>(wi / 16);
  const float button = kConfirmButton / View.RefScaleY;
  DrawTextPart("m_nowagra", DimWhite(), Fonts.MenuText1, w / 2, h / 2.3f, caption);
  DrawTextPart("m_anuluj", White(), Fonts.MenuText1, w / 2 - offset, h / 1.85f, caption);
  StepFocus({kItemCancel, kItemConfirm}, kItemCancel);
  int hovered = kNoMenuItem;
  if (MenuButton("btndel", w / 2 - offset, h / 2, button, kItemCancel)) hovered = kItemCancel;
  DrawTextPart("m_usun", White(), Fonts.MenuText1, w / 2 + offset, h / 1.85f, caption);
  if (MenuButton("btnok", w / 2 + offset, h / 2, button, kItemConfirm)) hovered = kItemConfirm;
  Screens.MenuItem = ChosenItem(hovered);
  if (BackPressed()) Screens.MenuItem = kItemCancel;
}

template <size_t N>
void DrawItemList(const MenuRow (&rows)[N], std::initializer_list<int> items, int first) {
  const float w = Wf(), h = Hf();
  const float x = w / 1.28f;
  StepFocus(items, first);
  int hovered = kNoMenuItem;
  for (const MenuRow& r : rows) {
    const float y = h / 1.2f + static_cast<float>(r.Row) * kRowStep / View.RefScaleY;
    if (MenuButtonRect("MenuBtn", x, y, kButtonW / View.RefScaleX, kButtonH / View.RefScaleY,
                       r.Item))
      hovered = r.Item;
  }
  Screens.MenuItem = ChosenItem(hovered);
  for (const MenuRow& r : rows) {
    const float y = h / 1.2f + static_cast<float>(RoundHalfEven(r.Row * kRowStep / View.RefScaleY));
    const bool hot = r.Item == Screens.MenuItem;
    DrawTextPart(r.Caption, hot ? Cyan() : DimWhite(), Fonts.MenuText1, x, y,
                 (hot ? 1.05f : 1.0f) / View.RefScaleX);
  }
}

// A confirmed choice that leaves the menu: the jingle, a short pause, then the next screen.
void LeaveMainMenu() {
  PlayEnter();
  Engine->Delay(kMenuDelay_ms);
}

void MainMenuClick() {
  const bool campaign = Profiles.Active.Level > 0;
  if (Screens.MenuItem == 0 && campaign) {
    PlayEnter();
    Screens.NewGameConfirm = true;
  } else if ((Screens.MenuItem == 0 && Profiles.Active.Level == 0) ||
             (Screens.MenuItem == -1 && campaign)) {
    Systems.Sound->FadeOutSound("music_menu", true);
    LeaveMainMenu();
    if (Profiles.Active.Level == 0) {
      Systems.Sound->StopAllSounds();
      Systems.Sound->UpdateSounds();
      Session.GameState = State::IntroSequence;
    } else {
      Session.GameState = State::WorldMap;
    }
  } else if (Screens.MenuItem == 1) {
    LeaveMainMenu();
    Session.GameState = State::Credits;
  } else if (Screens.MenuItem == 2) {
    Systems.Sound->StopSound("music_menu");
    LeaveMainMenu();
    Session.GameState = State::Quit;
  } else if (Screens.MenuItem == kItemConfirm) {
    // A new campaign over one in progress: the saved progress goes, the defaults come back.
    SaveProfileList();
    DeleteProfile(0);
    LoadProfile(0);
    Screens.NewGameConfirm = false;
    PlayEnter();
  } else if (Screens.MenuItem == kItemCancel) {
    Screens.NewGameConfirm = false;
    PlayEnter();
  } else if (Screens.MenuItem == kItemOptions) {
    PlayEnter();
    OpenOptions(State::MainMenu);
  }
}

} // namespace

void ReadMouse() {
  const int x = Session.MouseX, y = Session.MouseY;
  bool b2 = false, b3 = false;
  InputEngine->GetMouseState(Session.MouseX, Session.MouseY, Session.MouseButton1, b2, b3);
  // The pointer takes the lead back when it moves or clicks.
  const bool moved = Session.MouseX != x || Session.MouseY != y;
  if (moved || (Session.MouseButton1 && !Session.ClickLatch)) Session.PointerLeads = true;
}

void BeginScreen() {
  Engine->BeginFrame(0);
  Screen2D->SetBlendMode(5);
}

void HoverSound() {
  if (Screens.MenuItem != Screens.MenuItemPrev && Screens.MenuItem != kNoMenuItem)
    Systems.Sound->PlaySound("menu_ontop", 1.0f);
}

bool TakeClick(bool latch) {
  if (!Session.MouseButton1) {
    Session.ClickLatch = false;
    return false;
  }
  if (Session.ClickLatch) return false;
  if (latch) Session.ClickLatch = true;
  return true;
}

void DrawCursor() {
  // The arrow rocks by ±10 degrees on a 2π s sine.
  const double t = Engine->GetTickMs();
  const float side = static_cast<float>(View.Width / 17);
  DrawTexRotated("CursorArrowTex", Globals->MakeColor(1, 1, 1, 0.9f),
                 static_cast<float>(Session.MouseX), static_cast<float>(Session.MouseY),
                 10.0f * static_cast<float>(std::sin(t / 1000.0)), side, side);
}

void EndScreen() {
  Engine->EndFrame();
}

void MainMenu() {
  Screens.MenuItemPrev = Screens.MenuItem;
  if (!Systems.Sound->IsSoundPlaying("music_menu")) Systems.Sound->PlaySound("music_menu", 1.0f);
  ReadMouse();
  BeginScreen();
  DrawMainMenuBackground();
  Screens.MenuItem = kNoMenuItem;
  const bool back = Screens.NewGameConfirm && BackPressed();
  if (Screens.NewGameConfirm)
    DrawConfirmBox();
  else if (Profiles.Active.Level > 0)
    DrawItemList(kCampaignRows, {kItemOptions, -1, 0, 1, 2}, -1);
  else
    DrawItemList(kNewCampaignRows, {kItemOptions, 0, 1, 2}, 0);
  HoverSound();
  if (TakeClick() || Confirmed() || back) MainMenuClick();
  DrawCursor();
  EndScreen();
}

void PauseMenu() {
  Screens.MenuItemPrev = Screens.MenuItem;
  ReadMouse();
  BeginScreen();
  const float w = Wf(), h = Hf();
  const tv::Color white = White();
  Screen2D->DrawTexture(Globals->GetTextureByName("testtest"), 0, 0, w, h, white, white, white,
                        white);
  StepFocus({kPauseResume, kPauseOptions, kPauseRestart, kPauseLeave}, kPauseResume);
  int hovered = kNoMenuItem;
  for (int i = kPauseResume; i <= kPauseLeave; ++i) {
    const float y = h / 2 + static_cast<float>(i) * kRowStep / View.RefScaleY;
    if (MenuButtonRect("MenuBtn", w / 2, y, kButtonW / View.RefScaleX, kButtonH / View.RefScaleY,
                       i))
      hovered = i;
  }
  Screens.MenuItem = ChosenItem(hovered);
  for (const PauseRow& r : kPauseRows) {
    const float y = h / 2 + static_cast<float>(RoundHalfEven(r.Row * kRowStep / View.RefScaleY));
    DrawTextPart(r.Caption, r.Title ? Cyan() : white, Fonts.MenuText2, w / 2, y,
                 1.0f / View.RefScaleX);
  }
  HoverSound();
  // The pause menu acts on every frame the button is down; it latches but does not test it.
  // Back, or the pause key or pad's Start again, resumes play.
  Session.ClickLatch = Session.MouseButton1;
  const bool resume = BackPressed() || Session.Commands.Pause;
  if (resume) Screens.MenuItem = kPauseResume;
  if (Session.MouseButton1 || Confirmed() || resume) {
    if (Screens.MenuItem == kPauseResume) {
      PlayEnter();
      Session.GameState = State::Playing;
      // Play runs later in this tick: the Esc that resumed must not pause again, and the press
      // that chose Resume must not jump or throw as well.
      Session.Commands.Pause = false;
      Session.JumpLatch = Session.ThrowLatch = true;
    } else if (Screens.MenuItem == kPauseOptions) {
      PlayEnter();
      OpenOptions(State::PauseMenu);
    } else if (Screens.MenuItem == kPauseRestart) {
      Session.GameState = State::LifeLost;
    } else if (Screens.MenuItem == kPauseLeave) {
      Session.GameState = State::LeaveLevel;
    }
  }
  DrawCursor();
  EndScreen();
}

} // namespace game
