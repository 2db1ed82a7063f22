// The game-over screen: a clock in 1/30 s drives the picture's fade and growth, the music's
// fade-out and the return to the main menu.
#include "screens/game_over.h"

#include "app/engine_handles.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/menus.h"
#include "screens/screen_state.h"

namespace game {

namespace {

constexpr float kTicksPerMs = 0.03f; // clock units (1/30 s) per millisecond
constexpr float kFadeInEnd = 100.0f; // clock units
constexpr float kFadeOutStart = 250.0f;
constexpr float kFadeOutEnd = 350.0f;
constexpr float kFadeLength = 100.0f;
constexpr float kSequenceEnd = 400.0f;
constexpr float kPictureSide = 512.0f;   // reference pixels at the start
constexpr float kGrowthPerUnit = 0.001f; // the picture grows by 40 % over the sequence

tv::Color PictureColour(float t) {
  if (t < kFadeInEnd) return Globals->MakeColor(1, 1, 1, t / kFadeInEnd);
  if (t >= kFadeOutStart && t < kFadeOutEnd)
    return Globals->MakeColor(1, 1, 1, 1 - (t - kFadeOutStart) / kFadeLength);
  if (t < kFadeOutEnd) return Globals->MakeColor(1, 1, 1, 1);
  return Globals->MakeColor(0, 0, 0, 1);
}

} // namespace

void GameOverScreen() {
  Screens.GameOverTime += kTicksPerMs * Session.FrameTimeMs;
  // A confirm or back skips ahead to the fade-out.
  if ((Session.Commands.Confirm || Session.Commands.Back) && Screens.GameOverTime < kFadeOutStart)
    Screens.GameOverTime = kFadeOutStart;
  const float t = Screens.GameOverTime;
  const float w = static_cast<float>(View.Width), h = static_cast<float>(View.Height);
  BeginScreen();
  Screen2D->SetBlendFactors(6, 5);
  const tv::Color black = Globals->MakeColor(0, 0, 0, 1);
  Screen2D->DrawFilledBox(0, 0, w, h, black, black, black, black);
  if (t > kFadeOutEnd && !Systems.Sound->IsSoundFadingOut("game_over"))
    Systems.Sound->FadeOutSound("game_over", true);
  const float side = kPictureSide / View.RefScaleX * (t * kGrowthPerUnit + 1);
  DrawTex("Game_Over", PictureColour(t), static_cast<float>(View.Width / 2),
          static_cast<float>(View.Height / 2), side, side);
  if (t > kSequenceEnd) {
    Systems.Sound->StopAllSounds();
    Screens.GameOverTime = 0.0f;
    Session.GameState = State::MainMenu;
  }
  EndScreen();
}

} // namespace game
