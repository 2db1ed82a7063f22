// The world map: backdrop, shaded panel, the 1024 × 512 world picture with a marker per level
// (steady on the level to play, pulsing on the others), the level's name and two buttons.
#include "screens/world_map.h"

#include "app/engine_handles.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/fonts.h"
#include "screens/menu_focus.h"
#include "screens/menus.h"
#include "screens/screen_state.h"
#include "world/campaign.h"
#include "world/level.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr int kItemPlay = 10;
constexpr int kItemBack = 12;

constexpr float kWorldW = 1024.0f, kWorldH = 512.0f;  // reference pixels of the world picture
constexpr float kCurrentMark = 86.0f;                 // reference pixels
constexpr float kMarkMin = 48.0f, kMarkPulse = 25.0f; // other markers pulse 48..73
constexpr float kLineH = 4.0f;
// The level's name and its one-line teaser under it (written smaller in the same atlas), both
// above the top line: reference pixels from a sixth of the height.
constexpr float kNameRaise = 20.0f, kTeaserDrop = 12.0f;
constexpr float kButton = 64.0f;

void DrawBackground() {
  const int wi = View.Width, hi = View.Height;
  const float w = static_cast<float>(wi), h = static_cast<float>(hi);
  const float top = static_cast<float>(hi / 5), edge = static_cast<float>(hi / 8);
  const tv::Color black = Globals->MakeColor(0, 0, 0, 1);
  const tv::Color clear = Globals->MakeColor(0, 0, 0, 0);
  const tv::Color half = Globals->MakeColor(0, 0, 0, 0.5f);
  const tv::Color panelTop = Globals->MakeColor(0, 0, 0, 0.8f);
  const tv::Color panelBottom = Globals->MakeColor(0, 0, 0, 0.7f);
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  Screen2D->DrawFilledBox(0, 0, w, h, black, black, black, black);
  DrawTex("testtest", white, static_cast<float>(wi / 2), static_cast<float>(hi / 2), w, h);
  Screen2D->DrawFilledBox(0, edge, w, top, clear, clear, half, half);
  Screen2D->DrawFilledBox(0, h - edge, w, h - top, clear, clear, half, half);
  Screen2D->DrawFilledBox(0, top, w, h - top, panelTop, panelTop, panelBottom, panelBottom);
  DrawTex("World", white, static_cast<float>(wi / 2), static_cast<float>(hi / 2),
          kWorldW / View.RefScaleY, kWorldH / View.RefScaleY);
}

void DrawMarkers(int level) {
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  const float left = static_cast<float>(View.Width / 2) - kWorldW / 2 / View.RefScaleY;
  const float top = static_cast<float>(View.Height / 2) - kWorldH / 2 / View.RefScaleY;
  for (int i = 0; i < kCampaignLevels; ++i) {
    const float cx = left + World.MapSpots[i].X / View.RefScaleY;
    const float cy = top + World.MapSpots[i].Y / View.RefScaleY;
    // Pulses on a |sin| of the clock: about 3.1 s from small to small.
    const double t = Engine->GetTickMs();
    const float pulse =
        static_cast<float>(std::fabs(std::sin(t * 0.001))) * kMarkPulse / View.RefScaleX +
        kMarkMin / View.RefScaleX;
    if (i == level) {
      const float side = kCurrentMark / View.RefScaleX;
      DrawTex("LevelMarkCurrent", white, cx, cy, side, side);
    } else {
      DrawTex(i > level ? "LevelMarkFull" : "LevelMarkEmpty", white, cx, cy, pulse, pulse);
    }
  }
}

void DrawLines() {
  const float w = static_cast<float>(View.Width), h = static_cast<float>(View.Height);
  const float top = static_cast<float>(View.Height / 5);
  const float line = kLineH / View.RefScaleY;
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  Screen2D->DrawFilledBox(0, top, w, top + line, white, white, white, white);
  Screen2D->DrawFilledBox(0, h - top, w, h - top + line, white, white, white, white);
}

void DrawCaptionsAndButtons(int level) {
  const float h = static_cast<float>(View.Height);
  const float bx = static_cast<float>(View.Width - View.Width / 10);
  const float by = h - h / 6;
  const float caption = 0.8f / View.RefScaleX;
  const float button = kButton / View.RefScaleY;
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  const float cx = static_cast<float>(View.Width / 2);
  DrawTextPart("l" + std::to_string(level), Globals->MakeColor(0, 1, 1, 1), Fonts.Info, cx,
               h / 6 - kNameRaise / View.RefScaleY, 1.0f / View.RefScaleY);
  DrawTextPart("d" + std::to_string(level), white, Fonts.Info, cx,
               h / 6 + kTeaserDrop / View.RefScaleY, 1.0f / View.RefScaleY);
  DrawTextPart("ml_info", white, Fonts.MenuText1, static_cast<float>(View.Width / 6), by, caption);
  // While keys lead, the focused button's caption is lit as well as the button.
  StepFocus({kItemBack, kItemPlay}, kItemPlay);
  const tv::Color lit = Globals->MakeColor(0, 1, 1, 1);
  DrawTextPart("m_wybierz", Highlighted(kItemPlay, false) ? lit : white, Fonts.MenuText1,
               bx - 80.0f / View.RefScaleX, by, caption);
  int hovered = kNoMenuItem;
  if (MenuButton("btnok", bx, by, button, kItemPlay)) hovered = kItemPlay;
  DrawTextPart("m_anuluj", Highlighted(kItemBack, false) ? lit : white, Fonts.MenuText1,
               bx - 240.0f / View.RefScaleX, by, caption);
  if (MenuButton("btndel", bx - 160.0f / View.RefScaleX, by, button, kItemBack))
    hovered = kItemBack;
  Screens.MenuItem = ChosenItem(hovered);
}

void Leave(State nextState) {
  Session.GameState = nextState;
  Systems.Sound->PlaySound("menu_enter", 1.0f);
  Systems.Sound->FadeOutSound("music_levelinfo", true);
  Engine->Delay(kMenuDelay_ms);
}

} // namespace

void WorldMap(int level) {
  if (!Systems.Sound->IsSoundPlaying("music_levelinfo"))
    Systems.Sound->FadeInSound("music_levelinfo", 1.0f);
  Screens.MenuItemPrev = Screens.MenuItem;
  ReadMouse();
  Screens.MenuItem = kNoMenuItem;
  BeginScreen();
  DrawBackground();
  DrawMarkers(level);
  DrawLines();
  DrawCaptionsAndButtons(level);
  HoverSound();
  // The map takes its click without latching it: the delay is what lets the button go first.
  if (BackPressed()) {
    Leave(State::MainMenu);
  } else if (TakeClick(false) || Confirmed()) {
    if (Screens.MenuItem == kItemPlay)
      Leave(State::LoadCampaignLevel);
    else if (Screens.MenuItem == kItemBack)
      Leave(State::MainMenu);
  }
  DrawCursor();
  EndScreen();
}

} // namespace game
