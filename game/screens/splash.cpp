// The splash player, the intro logos and the credits. Each draws whole frames of its own; the
// splash player is stepped in a loop by the intro and end sequences.
#include "screens/splash.h"

#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/menus.h"
#include "screens/screen_state.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace game {

namespace {

constexpr const char* kSplashTexture = "splashtex";

// Esc, Enter, the first button or the pad's A, B or Start. Enter with Alt down is the
// full-screen chord, no skip.
bool SkipPressed() {
  const bool alt =
      InputEngine->IsKeyPressed(tv::key::LeftAlt) || InputEngine->IsKeyPressed(tv::key::RightAlt);
  if (InputEngine->IsKeyPressed(tv::key::Escape) ||
      (InputEngine->IsKeyPressed(tv::key::Return) && !alt) || Session.MouseButton1)
    return true;
  const tv::PadState pad = InputEngine->GetPadState();
  return pad.Held(tv::PadButton::South) || pad.Held(tv::PadButton::East) ||
         pad.Held(tv::PadButton::Start);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Intro logo state: the sequence runs once per program run.
float LogoTime = 0.0f; // seconds
int LogoIndex = 0;
bool LogoStarted = false;
float LogoGrow = 0.0f; // reference pixels
float LogoAlpha = 0.0f;
double LogoTickNow = 0.0, LogoTickPrev = 0.0;

struct Logo {
  const char* Texture;
  float Base; // reference pixels
};
constexpr Logo kLogos[] = {{"MGLogo", 512.0f}, {"PlayLogo", 512.0f}, {"gameLogo", 1024.0f}};
constexpr int kLogoCount = 3;

constexpr float kLogoGrowPerMs = 0.01f;    // reference pixels: 10 a second
constexpr float kLogoFadeInPerMs = 0.002f; // full after half a second
constexpr float kLogoFadeInUntil_s = 3.0f;
constexpr float kLogoFadeOutPerMs = 0.0005f; // logos 1 and 2: gone 2 s after 5 s
constexpr float kLogoFadeOutFrom_s = 5.0f;
constexpr float kLogoNextAt_s = 7.5f;
constexpr float kLastFadeOutPerMs = 0.001f; // the game logo: gone 1 s after 13 s
constexpr float kLastFadeOutFrom_s = 13.0f;
constexpr float kMusicFadeAt_s = 14.5f;
constexpr float kLogosEndAt_s = 16.0f;

void FillScreen(tv::Color c) {
  Screen2D->DrawFilledBox(0, 0, static_cast<float>(View.Width), static_cast<float>(View.Height), c,
                          c, c, c);
}

void DrawLogoFrame() {
  Engine->BeginFrame(0);
  Screen2D->SetBlendMode(5);
  Screen2D->SetBlendFactors(6, 5);
  FillScreen(Globals->MakeColor(0, 0, 0, 1));
  if (LogoIndex >= 1 && LogoIndex <= kLogoCount) {
    const Logo& logo = kLogos[LogoIndex - 1];
    const float side = (logo.Base + LogoGrow) / View.RefScaleY;
    DrawTex(logo.Texture, Globals->MakeColor(1, 1, 1, LogoAlpha),
            static_cast<float>(View.Width) / 2, static_cast<float>(View.Height) / 2, side, side);
  }
  Engine->EndFrame();
}

// Alpha of the picture at the given time, or a negative value where nothing is drawn (at the
// exact ends of the fade-in and hold). A fade-out time of 0 shows nothing after the hold.
float SplashAlpha(float elapsed, float a, float s, float o) {
  if (elapsed < a) return std::min(elapsed / a, 1.0f);
  if (elapsed > a && elapsed < a + s) return 1.0f;
  if (elapsed > a + s) return o > 0.0f ? std::max(1.0f - (elapsed - a - s) / o, 0.0f) : 0.0f;
  return -1.0f;
}

} // namespace

void SplashScreen::Load(const std::string& name) {
  const std::string path = DataPath(name);
  if (!FileExists(path)) {
    WriteLog("splash not found: " + name);
    return;
  }
  const IniFile ini(path);
  const float r = ini.ReadFloat("splash", "bg_r", 0.0f);
  const float g = ini.ReadFloat("splash", "bg_g", 0.0f);
  const float b = ini.ReadFloat("splash", "bg_b", 0.0f);
  const std::string tex = ini.ReadString("splash", "tex", "");
  EndByClick = ini.ReadInt("splash", "endbyclick", 0) != 0;
  FadeInTime = ini.ReadFloat("splash", "fadeintime", 1.0f);
  ShowTime = ini.ReadFloat("splash", "showtime", 1.0f);
  FadeOutTime = ini.ReadFloat("splash", "fadeouttime", 1.0f);
  Sound = ini.ReadString("splash", "sound", "");
  SizeX = ini.ReadInt("splash", "size_x", 0);
  SizeY = ini.ReadInt("splash", "size_y", 0);
  AlphaKey = ini.ReadInt("splash", "alpha", 0) != 0;

  BgColour = Globals->MakeColor(r, g, b, 1);
  // A picture name that would leave the game directory is refused by DataPath (logged).
  const std::string picture = tex.empty() ? std::string() : DataPath(tex);
  TexId = picture.empty() ? 0
                          : TexFactory->LoadTexture(picture, kSplashTexture, -1, -1,
                                                    AlphaKey ? tv::kKeyAlpha : tv::kKeyNone);
  if (!Sound.empty()) Systems.Sound->LoadSound(Sound, false, 1.0f, 1.0f, false);
  Elapsed = 0.0f;
  Loaded = true;
  Screens.SkipLatch = true;
}

bool SplashScreen::Step() {
  if (!Loaded) return true;
  TickNow = Engine->GetTickMs();
  if (TickPrev == 0.0) TickPrev = TickNow;
  Elapsed += static_cast<float>((TickNow - TickPrev) * 0.001);

  const float cx = static_cast<float>(View.Width / 2), cy = static_cast<float>(View.Height / 2);
  float width = static_cast<float>(View.Width), height = static_cast<float>(View.Height);
  if (SizeX != 0) {
    width = static_cast<float>(SizeX) / View.RefScaleX;
    height = static_cast<float>(SizeX) / View.RefScaleY;
  }

  ReadMouse();
  BeginScreen();
  FillScreen(BgColour);
  if (!Sound.empty() && !Systems.Sound->IsSoundPlaying(Sound))
    Systems.Sound->PlaySound(Sound, 1.0f);
  const float alpha = SplashAlpha(Elapsed, FadeInTime, ShowTime, FadeOutTime);
  if (alpha >= 0.0f) DrawTexId(TexId, Globals->MakeColor(1, 1, 1, alpha), cx, cy, width, height);
  bool ended = false;
  if (Elapsed > FadeInTime + ShowTime + FadeOutTime) {
    Release();
    ended = true;
  } else {
    TickPrev = TickNow;
  }
  EndScreen();

  if (!SkipPressed()) Screens.SkipLatch = false;
  if (EndByClick && !Screens.SkipLatch && SkipPressed()) {
    if (!Sound.empty()) Systems.Sound->StopSound(Sound);
    Release();
    Screens.SkipLatch = true;
    ended = true;
  }
  return ended;
}

void SplashScreen::Release() {
  if (TexId > 0) TexFactory->DeleteTexture(TexId);
  if (!Sound.empty()) Systems.Sound->UnLoadSound(Sound);
  BgColour = Globals->MakeColor(1, 0, 0, 1);
  TexId = -1;
  EndByClick = false;
  FadeInTime = ShowTime = FadeOutTime = Elapsed = 0.0f;
  Loaded = false;
}

FrameTask PlaySplash(std::string name) {
  Systems.Splash->Load(name);
  while (!Systems.Splash->Step())
    co_await NextFrame{};
}

void IntroLogos() {
  ReadMouse();
  if (!Systems.Sound->IsSoundPlaying("intro")) Systems.Sound->PlaySound("intro", 1.0f);
  if (!SkipPressed()) Screens.SkipLatch = false;
  if (!Screens.SkipLatch && SkipPressed()) {
    Systems.Sound->StopAllSounds();
    Session.ClickLatch = true;
    Session.GameState = State::LoadFirstProfile;
  }

  LogoTickNow = Engine->GetTickMs();
  if (LogoTickPrev == 0.0) LogoTickPrev = LogoTickNow;
  const float d = static_cast<float>(LogoTickNow - LogoTickPrev); // ms
  LogoTime += d * 0.001f;

  if (LogoTime > 0.0f) {
    if (!LogoStarted) {
      LogoGrow = 0.0f;
      LogoAlpha = 0.0f;
      LogoStarted = true;
      LogoIndex += 1;
    }
    DrawLogoFrame();
    LogoGrow += d * kLogoGrowPerMs;
    if (LogoTime < kLogoFadeInUntil_s) LogoAlpha = std::min(LogoAlpha + d * kLogoFadeInPerMs, 1.0f);
    if (LogoIndex < kLogoCount) {
      if (LogoTime > kLogoFadeOutFrom_s)
        LogoAlpha = std::max(LogoAlpha - d * kLogoFadeOutPerMs, 0.0f);
      if (LogoTime > kLogoNextAt_s) {
        LogoTime = 0.0f;
        LogoStarted = false;
      }
    } else {
      if (LogoTime > kLastFadeOutFrom_s)
        LogoAlpha = std::max(LogoAlpha - d * kLastFadeOutPerMs, 0.0f);
      if (LogoTime > kMusicFadeAt_s) Systems.Sound->FadeOutSound("intro", true);
      if (LogoTime > kLogosEndAt_s) {
        Session.GameState = State::LoadFirstProfile;
        Systems.Sound->StopAllSounds();
      }
    }
  } else {
    // The first tick only starts the clock and shows no logo. It still presents a (black)
    // frame, so that a run on a fixed frame step moves its clock on.
    DrawLogoFrame();
  }
  LogoTickPrev = LogoTickNow;
}

void Credits() {
  const float w = static_cast<float>(View.Width), h = static_cast<float>(View.Height);
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  BeginScreen();
  FillScreen(Globals->MakeColor(0, 0, 0, 1));
  const float logo = 512.0f / View.RefScaleY;
  DrawTex("gameLogo", white, w / 2, h / 6, logo, logo);
  // The credits text bobs by ±10 pixels, about 2.1 s a swing.
  const double t = Engine->GetTickMs();
  DrawTex("author", white, w / 2, h / 2 - 10.0f * static_cast<float>(std::sin(t * 0.003)),
          1024.0f / View.RefScaleY, 512.0f / View.RefScaleY);
  const float studio = 256.0f / View.RefScaleY;
  DrawTex("MGLogo", white, w / 2, h - h / 5, studio, studio);
  DrawTex("WWW", white, w / 2, h - h / 11, 256.0f / View.RefScaleY, 32.0f / View.RefScaleY);
  EndScreen();

  ReadMouse();
  if (!Session.MouseButton1) Session.ClickLatch = false;
  if ((Session.MouseButton1 && !Session.ClickLatch) || InputEngine->IsKeyPressed(tv::key::Escape) ||
      Session.Commands.Confirm || Session.Commands.Back) {
    Session.ClickLatch = true;
    Session.GameState = State::MainMenu;
  }
}

} // namespace game
