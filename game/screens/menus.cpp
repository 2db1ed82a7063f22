// The menu screens: the shared frame skeleton, the main menu and the pause menu. Layouts are
// authored for 1280 × 1024 and scaled by the screen's reference scales.
#include "screens/menus.h"

#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/profiles.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/fonts.h"

#include <cmath>
#include <string>

namespace game {

int MenuItem = kNoMenuItem;
int MenuItemPrev = kNoMenuItem;
bool NewGameConfirm = false;

namespace {

constexpr const char* kVersion = "v.1.0.0";

// Main-menu item numbers besides the rows of the list.
constexpr int kItemConfirm = 10;
constexpr int kItemCancel = 11;

// Rows of the item list: a button per row, its item number equal to the row.
struct MenuRow {
  int Row;
  const char* Caption;
};
constexpr MenuRow kNewCampaignRows[] = {{0, "m1"}, {1, "m4"}, {2, "m5"}};
constexpr MenuRow kCampaignRows[] = {{-1, "m1"}, {0, "m2"}, {1, "m4"}, {2, "m5"}};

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
    {-1, "pm0", true}, {0, "pm1", false}, {1, "pm3", false}, {2, "pm2", false}};
constexpr int kPauseResume = 0, kPauseRestart = 1, kPauseLeave = 2;

float Wf() {
  return static_cast<float>(ScreenWidth);
}
float Hf() {
  return static_cast<float>(ScreenHeight);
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
  SoundSys->PlaySound("menu_enter", 1.0f);
}

void DrawMainMenuBackground() {
  const float w = Wf(), h = Hf();
  const double t = Engine->GetTickMs();
  DrawTex("MainMenuTex", White(), w / 2, h / 2, w, h);
  // The game logo bobs by ±10 pixels on a 2π s sine.
  const float logo = 720.0f / RefScaleY;
  DrawTex("gameLogo", White(), w / 1.4f, h / 6.2f - 10.0f * static_cast<float>(std::sin(t * 0.001)),
          logo, logo);
  const float second = 256.0f / RefScaleY;
  DrawTex("loga", White(), w - w / 1.08f, h / 1.12f, second, second);
  // The version label ends at W / 1.04: drawn from there it would run off the right edge.
  const float version = 0.6f / RefScaleX;
  DrawFontText(kVersion, Font1Atlas, w / 1.04f - FontTextWidth(kVersion, Font1Atlas, version),
               h - h / 1.01f, version, 0.5f);
}

void DrawConfirmBox() {
  const int wi = ScreenWidth, hi = ScreenHeight;
  const float w = Wf(), h = Hf();
  const tv::Color shade = Globals->MakeColor(0, 0, 0, 0.8f);
  Screen2D->DrawFilledBox(w / 2 - static_cast<float>(wi / 7), h / 2 - static_cast<float>(hi / 8),
                          w / 2 + static_cast<float>(wi / 7), h / 2 + static_cast<float>(hi / 8),
                          shade, shade, shade, shade);
  const float caption = 0.6f / RefScaleX;
  const float offset = static_cast<float>(wi / 16);
  const float button = kConfirmButton / RefScaleY;
  DrawTextPart("m_nowagra", DimWhite(), MenuText1Atlas, w / 2, h / 2.3f, caption);
  DrawTextPart("m_anuluj", White(), MenuText1Atlas, w / 2 - offset, h / 1.85f, caption);
  if (MenuButton("btndel", w / 2 - offset, h / 2, button)) MenuItem = kItemCancel;
  DrawTextPart("m_usun", White(), MenuText1Atlas, w / 2 + offset, h / 1.85f, caption);
  if (MenuButton("btnok", w / 2 + offset, h / 2, button)) MenuItem = kItemConfirm;
}

template <size_t N> void DrawItemList(const MenuRow (&rows)[N]) {
  const float w = Wf(), h = Hf();
  const float x = w / 1.28f;
  for (const MenuRow& r : rows) {
    const float y = h / 1.2f + static_cast<float>(r.Row) * kRowStep / RefScaleY;
    if (MenuButtonRect("MenuBtn", x, y, kButtonW / RefScaleX, kButtonH / RefScaleY))
      MenuItem = r.Row;
  }
  for (const MenuRow& r : rows) {
    const float y = h / 1.2f + static_cast<float>(RoundHalfEven(r.Row * kRowStep / RefScaleY));
    const bool hot = r.Row == MenuItem;
    DrawTextPart(r.Caption, hot ? Cyan() : DimWhite(), MenuText1Atlas, x, y,
                 (hot ? 1.05f : 1.0f) / RefScaleX);
  }
}

// A confirmed choice that leaves the menu: the jingle, a short pause, then the next screen.
void LeaveMainMenu() {
  PlayEnter();
  Engine->Delay(kMenuDelay_ms);
}

void MainMenuClick() {
  const bool campaign = Profile.Level > 0;
  if (MenuItem == 0 && campaign) {
    PlayEnter();
    NewGameConfirm = true;
  } else if ((MenuItem == 0 && Profile.Level == 0) || (MenuItem == -1 && campaign)) {
    SoundSys->FadeOutSound("music_menu", true);
    LeaveMainMenu();
    if (Profile.Level == 0) {
      SoundSys->StopAllSounds();
      SoundSys->UpdateSounds();
      GameState = State::IntroSequence;
    } else {
      GameState = State::WorldMap;
    }
  } else if (MenuItem == 1) {
    LeaveMainMenu();
    GameState = State::Credits;
  } else if (MenuItem == 2) {
    SoundSys->StopSound("music_menu");
    LeaveMainMenu();
    GameState = State::Quit;
  } else if (MenuItem == kItemConfirm) {
    // A new campaign over one in progress: the saved progress goes, the defaults come back.
    SaveProfileList();
    DeleteProfile(0);
    LoadProfile(0);
    NewGameConfirm = false;
    PlayEnter();
  } else if (MenuItem == kItemCancel) {
    NewGameConfirm = false;
    PlayEnter();
  }
}

} // namespace

void ReadMouse() {
  bool b3 = false;
  InputEngine->GetMouseState(MouseX, MouseY, MouseButton1, MouseButton2, b3);
  MouseButton3 = b3 ? 1 : 0;
}

void BeginScreen() {
  Engine->BeginFrame(0);
  Screen2D->SetBlendMode(5);
}

void HoverSound() {
  if (MenuItem != MenuItemPrev && MenuItem != kNoMenuItem) SoundSys->PlaySound("menu_ontop", 1.0f);
}

bool TakeClick(bool latch) {
  if (!MouseButton1) {
    ClickLatch = false;
    return false;
  }
  if (ClickLatch) return false;
  if (latch) ClickLatch = true;
  return true;
}

void DrawCursor() {
  // The arrow rocks by ±10 degrees on a 2π s sine.
  const double t = Engine->GetTickMs();
  const float side = static_cast<float>(ScreenWidth / 17);
  DrawTexRotated("CursorArrowTex", Globals->MakeColor(1, 1, 1, 0.9f), static_cast<float>(MouseX),
                 static_cast<float>(MouseY), 10.0f * static_cast<float>(std::sin(t / 1000.0)), side,
                 side);
}

void EndScreen() {
  Engine->EndFrame();
}

void MainMenu() {
  MenuItemPrev = MenuItem;
  if (!SoundSys->IsSoundPlaying("music_menu")) SoundSys->PlaySound("music_menu", 1.0f);
  ReadMouse();
  BeginScreen();
  DrawMainMenuBackground();
  MenuItem = kNoMenuItem;
  if (NewGameConfirm)
    DrawConfirmBox();
  else if (Profile.Level > 0)
    DrawItemList(kCampaignRows);
  else
    DrawItemList(kNewCampaignRows);
  HoverSound();
  if (TakeClick()) MainMenuClick();
  DrawCursor();
  EndScreen();
}

void PauseMenu() {
  MenuItemPrev = MenuItem;
  ReadMouse();
  BeginScreen();
  const float w = Wf(), h = Hf();
  const tv::Color white = White();
  Screen2D->DrawTexture(Globals->GetTextureByName("testtest"), 0, 0, w, h, white, white, white,
                        white);
  MenuItem = kNoMenuItem;
  for (int i = kPauseResume; i <= kPauseLeave; ++i) {
    const float y = h / 2 + static_cast<float>(i) * kRowStep / RefScaleY;
    if (MenuButtonRect("MenuBtn", w / 2, y, kButtonW / RefScaleX, kButtonH / RefScaleY))
      MenuItem = i;
  }
  for (const PauseRow& r : kPauseRows) {
    const float y = h / 2 + static_cast<float>(RoundHalfEven(r.Row * kRowStep / RefScaleY));
    DrawTextPart(r.Caption, r.Title ? Cyan() : white, MenuText2Atlas, w / 2, y, 1.0f / RefScaleX);
  }
  HoverSound();
  // The pause menu acts on every frame the button is down; it latches but does not test it.
  ClickLatch = MouseButton1;
  if (MouseButton1) {
    if (MenuItem == kPauseResume) {
      PlayEnter();
      GameState = State::Playing;
    } else if (MenuItem == kPauseRestart) {
      GameState = State::LifeLost;
    } else if (MenuItem == kPauseLeave) {
      GameState = State::LeaveLevel;
    }
  }
  DrawCursor();
  EndScreen();
}

} // namespace game
