// The 2D layer of a playing frame: its step (GameApp::StepHud: pop-ups, the read-out's collision
// probe, the mission banner, the damage flash and the level's fade-in with its start banner) and
// its drawing (GameApp::Draw2DLayer: those and the debug markers, the heads-up display and the
// debug read-out).
#include "screens/hud.h"
#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/snowballs.h"
#include "actors/timers.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/fonts.h"
#include "screens/popups.h"
#include "screens/screen_state.h"
#include "world/level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace game {

namespace {

// Integer fractions of the screen, as the HUD's layout divides: W div n, H div n.
float WDiv(int n) {
  return static_cast<float>(View.Width / n);
}
float HDiv(int n) {
  return static_cast<float>(View.Height / n);
}
float Wf() {
  return static_cast<float>(View.Width);
}
float Hf() {
  return static_cast<float>(View.Height);
}

constexpr int kHealthSlots = 5;
constexpr float kScoreSpacing = -1.5f, kScoreFactor = 0.9f;
constexpr float kHeartPulse = 10.0f; // pixels, on a 2π/0.0025 ms (about 2.5 s) sine

constexpr float kPlayerHitRadius = 0.55f; // world units
constexpr float kMarkerRadius = 5.0f;     // pixels
constexpr int kCircleSegments = 6;

constexpr float kIntroPerMs = 0.0005f; // level-intro units per millisecond (one unit = 2 s)
constexpr float kIntroEnd = 5.0f;

// What the HUD's step leaves for the drawing of the same frame.
struct HudStep {
  bool FlashShown = false; // the flash was running: drawn, at alpha 0 on its last frame
  int CollisionProbe = 0;  // the read-out's "cpu.kol:"
  // The probe moves enemy 1; its markers show it where the actors' step left it.
  float Enemy1X = 0, Enemy1Y = 0;
};
HudStep Stepped;

void BlendForOverlay() {
  Screen2D->SetBlendFactors(6, 5);
  Screen2D->SetBlendMode(2);
}

// ---- debug markers ----

// A circle around a projected world point.
struct CircleDrawer {
  void At(float sx, float sy, float radius, tv::Color colour) {
    Screen2D->DrawCircle(sx, sy, radius, kCircleSegments, colour);
  }
  void AtWorld(float x, float y, float z, float radius, tv::Color colour) {
    float sx = 0, sy = 0;
    Screen2D->ProjectToScreen(x, y, z, sx, sy);
    At(sx, sy, radius, colour);
  }
  // Radius: the screen distance in x to the point halfWidth world units to the left.
  void AtWorldSized(float x, float y, float z, float halfWidth, tv::Color colour) {
    float sx = 0, sy = 0, lx = 0, ly = 0;
    Screen2D->ProjectToScreen(x, y, z, sx, sy);
    Screen2D->ProjectToScreen(x - halfWidth, y, z, lx, ly);
    At(sx, sy, std::fabs(sx - lx), colour);
  }
};

// Each enemy on screen: its touch circle (brighter while it walks), its slot number, its feet
// and head.
void DrawEnemyMarkers(CircleDrawer& circles) {
  const tv::Color moving = Globals->MakeColor(1, 0.8f, 0.8f, 0.8f);
  const tv::Color still = Globals->MakeColor(1, 0.5f, 0.5f, 0.5f);
  const tv::Color yellowHalf = Globals->MakeColor(1, 1, 0, 0.5f);
  const tv::Color redHalf = Globals->MakeColor(1, 0, 0, 0.5f);
  for (int i = 1; i <= kEnemySlots; ++i) {
    const Enemy& e = Actors.Enemies->Enemies[i];
    if (!e.Active || !e.OnScreen) continue;
    const float x = i == 1 ? Stepped.Enemy1X : e.X;
    const float y = i == 1 ? Stepped.Enemy1Y : e.Y;
    const float cy = y + e.CentreOffset;
    circles.AtWorldSized(x, cy, e.Z, e.HalfWidth, e.Speed != 0.0f ? moving : still);
    float sx = 0, sy = 0;
    Screen2D->ProjectToScreen(x, cy, e.Z, sx, sy);
    Screen2D->DrawAtlasText(Fonts.Font1, std::to_string(i), sx, sy, 1.0f, 1.0f, 1.0f, 1.0f);
    circles.AtWorld(x, y - e.FootOffset, e.Z, kMarkerRadius, yellowHalf);
    circles.AtWorld(x, y + e.HeadOffset, e.Z, kMarkerRadius, redHalf);
  }
}

void DrawDebugMarkers() {
  Screen2D->SetBlendFactors(6, 5);
  const tv::Color red = Globals->MakeColor(1, 0, 0, 1);
  const tv::Color yellowHalf = Globals->MakeColor(1, 1, 0, 0.5f);
  const tv::Color yellow = Globals->MakeColor(1, 1, 0, 1);
  const tv::Color redHalf = Globals->MakeColor(1, 0, 0, 0.5f);
  const tv::Color magentaHalf = Globals->MakeColor(1, 0, 1, 0.5f);
  CircleDrawer circles;
  circles.AtWorldSized(Hero.X, Hero.Y + Hero.HitOffsetY, Hero.Z, kPlayerHitRadius, red);
  if (Actors.Enemies) DrawEnemyMarkers(circles);
  circles.AtWorld(Hero.X, Hero.Y - Hero.FootOffset, Hero.Z, kMarkerRadius, yellowHalf);
  circles.AtWorld(Hero.X, Hero.Y + Hero.HeadOffset, Hero.Z, kMarkerRadius, redHalf);
  for (int i = 1; i <= World.BoxCount && i < kCollisionSlots; ++i) {
    const CollisionBox& b = World.Boxes[i];
    const float z = b.Z;
    const float top = b.Y + b.Height;
    circles.AtWorld(b.X, b.Y, z, kMarkerRadius, yellowHalf);
    circles.AtWorld(b.X, top, z, kMarkerRadius, yellow);
    circles.AtWorld(b.X - b.LeftExtent, top, z, kMarkerRadius, yellowHalf);
    circles.AtWorld(b.X + b.RightExtent, top, z, kMarkerRadius, yellowHalf);
    circles.AtWorld(b.X, top - b.TopTrim, z, kMarkerRadius, magentaHalf);
  }
  if (CursorMesh) {
    // The aim cursor grows from W/20 to W/12 while the 0.4 s "shoot" timer runs.
    float sx = 0, sy = 0;
    Screen2D->ProjectToScreen(CursorMesh->PosX(), CursorMesh->PosY(), CursorMesh->PosZ(), sx, sy);
    const float r = ReadTimer(0, Timer::Shoot).Remaining;
    const float side = Wf() / (20.0f - 20.0f * r);
    DrawTex("CursorArrowTex", Globals->MakeColor(1, 1, 1, 1), sx, sy, side, side);
  }
}

// ---- the heads-up display ----

void DrawHud() {
  const float w = Wf(), h = Hf();
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  BlendForOverlay();

  DrawFontTextAt(std::to_string(Profiles.Active.Score), Fonts.Score, w / 1.7f, h / 26.7f,
                 1.0f / View.RefScaleX, kScoreSpacing, kScoreFactor);
  DrawTex("HUDShield", white, w / 6.25f, HDiv(16), WDiv(3), WDiv(12));
  const float slotY = h / 15.5f;
  const tv::Color slotShade = Globals->MakeColor(0, 0, 0, 0.2f);
  for (int i = 1; i <= kHealthSlots; ++i)
    DrawTex("HUDCubeGREEN", slotShade, WDiv(13) + static_cast<float>(i) * WDiv(35), slotY, WDiv(25),
            WDiv(25));
  for (int i = 1; i <= Hero.Health; ++i)
    DrawTex("HUDCubeGREEN", white, WDiv(13) + static_cast<float>(i) * WDiv(35), slotY, WDiv(28),
            WDiv(28));
  // Ammunition and lives run leftwards from the right edge, one W div 36 step per item.
  for (int k = Hero.Ammo; k >= 1; --k)
    DrawTex("HUDSnow", white, w - WDiv(36) * static_cast<float>(k), HDiv(11), WDiv(29), WDiv(29));
  for (int k = Hero.Lives; k >= 1; --k) {
    const float pw =
        kHeartPulse * static_cast<float>(std::sin(Engine->GetTickMs() * 0.0025)) + WDiv(28);
    const float ph =
        kHeartPulse * static_cast<float>(std::sin(Engine->GetTickMs() * 0.0025)) + WDiv(28);
    DrawTex("HUDHeart", white, w - WDiv(36) * static_cast<float>(k), HDiv(21), pw, ph);
  }
  DrawTex("Goodie2", white, WDiv(17), h / 1.1f, WDiv(12), WDiv(12));
  DrawFontTextAt(std::to_string(Hero.GoalsLeft), Fonts.Score, WDiv(14), h / 1.1f,
                 1.5f / View.RefScaleX, kScoreSpacing, kScoreFactor);
}

// ---- the debug read-out ----

struct ReadoutLine {
  const char* Label;
  int XOffset, Y; // x = W - XOffset; whole pixels, not scaled
  char Colour;    // 'y' yellow, 'r' red, 'g' green
  std::function<std::string()> Value;
};

std::string General(double v) {
  return FormatGeneral(v, 4);
}
std::string Full(double v) {
  return FormatGeneral(v, 15);
}
std::string Integer(long long v) {
  return std::to_string(v);
}
std::string Boolean(bool v) {
  return v ? "-1" : "0";
}

float CameraAxis(int axis) {
  float p[3] = {0, 0, 0};
  if (Camera) Camera->GetPosition(p[0], p[1], p[2]);
  return p[axis];
}
float CursorAxis(int axis) {
  if (!CursorMesh) return 0.0f;
  return axis == 0 ? CursorMesh->PosX() : axis == 1 ? CursorMesh->PosY() : CursorMesh->PosZ();
}

const Enemy& Enemy1() {
  static const Enemy kNone;
  return Actors.Enemies ? Actors.Enemies->Enemies[1] : kNone;
}

// Lines at one offset form a column: 70 the frame rate and camera, 300 the cursor, 200 the rest.
const std::vector<ReadoutLine>& ReadoutLines() {
  static const std::vector<ReadoutLine> lines = {
      {"FPS:", 70, 100, 'y', [] { return General(Engine->GetFps()); }},
      {"avFPS:", 200, 90, 'y', [] { return General(Session.FpsAverage); }},
      {"mouse.x:", 300, 110, 'r', [] { return General(CursorAxis(0)); }},
      {"mouse.y:", 300, 120, 'r', [] { return General(CursorAxis(1)); }},
      {"mouse.z:", 300, 130, 'r', [] { return General(CursorAxis(2)); }},
      {"c.x:", 70, 110, 'r', [] { return General(CameraAxis(0)); }},
      {"c.y:", 70, 120, 'r', [] { return General(CameraAxis(1)); }},
      {"c.z:", 70, 130, 'r', [] { return General(CameraAxis(2)); }},
      {"c.fov:", 70, 140, 'r', [] { return General(View.FieldOfView); }},
      {"Trójkątów:", 200, 140, 'r', [] { return Integer(Scene->GetTriangleCount()); }},
      {"Obiektów:", 200, 150, 'r', [] { return Integer(World.ObjectCount); }},
      {"Particles:", 200, 160, 'r',
       [] { return Integer(Actors.Particles ? Actors.Particles->ParticleCount : 0); }},
      {"ATE:", 200, 100, 'r', [] { return General(Session.FrameTimeMs); }},
      {"p.x:", 200, 110, 'r', [] { return Full(Hero.X); }},
      {"p.y:", 200, 120, 'r', [] { return General(Hero.Y); }},
      {"p.z:", 200, 130, 'r', [] { return General(Hero.Z); }},
      {"p.poziom_0:", 200, 170, 'r', [] { return General(Hero.FloorY); }},
      {"Rend.Objekt:", 200, 180, 'g', [] { return Integer(World.DrawnObjectCount); }},
      {"kula[1].used:", 200, 190, 'r',
       [] { return Boolean(Actors.Snowballs && Actors.Snowballs->Projectiles[1].Active); }},
      {"c.dis2p:", 200, 230, 'r', [] { return Full(Enemy1().PlayerDX); }},
      {"c.dir2p:", 200, 240, 'r', [] { return Integer(Enemy1().PlayerSide); }},
      {"c.onscr:", 200, 250, 'r', [] { return Boolean(Enemy1().OnScreen); }},
      {"p.speed:", 200, 270, 'r', [] { return Full(Hero.VX); }},
      {"p.jumpmaxy:", 200, 280, 'r', [] { return Full(Hero.JumpTopY); }},
      {"p.surface:", 200, 290, 'r', [] { return Integer(Hero.Surface); }},
      {"p.anim:", 200, 300, 'r', [] { return AnimationName(0); }},
      {"c[1].anim:", 200, 310, 'r', [] { return AnimationName(1); }},
      {"par.rendered:", 200, 320, 'r',
       [] { return Integer(Actors.Particles ? Actors.Particles->ParticlesDrawn : 0); }},
      {"col_x:", 200, 330, 'r', [] { return Boolean(Hero.ColX); }},
      {"col_y:", 200, 340, 'r', [] { return Boolean(Hero.ColY); }},
      {"cpu.kol:", 200, 360, 'r', [] { return Integer(Stepped.CollisionProbe); }},
      {"anim", 200, 370, 'r', [] { return Full(Actors.Anims[0].Speed); }},
      {"jump_y", 200, 380, 'r', [] { return Full(Hero.VY); }},
      {"p.dir:", 200, 390, 'r', [] { return Integer(Hero.Facing); }},
      {"p.onelev:", 200, 400, 'r', [] { return Boolean(Hero.OnLift); }},
      {"_ini_grass_detail:", 200, 410, 'r', [] { return Integer(View.DetailLevel); }},
  };
  return lines;
}

void DrawDebugReadout() {
  for (const ReadoutText& line : DebugReadout())
    Screen2DText->DrawText(line.Text, line.X, line.Y, line.Colour);
}

// ---- flash and level start ----

void FillScreen(tv::Color c) {
  BlendForOverlay();
  Screen2D->DrawFilledBox(0, 0, Wf(), Hf(), c, c, c, c);
}

// The read-out's "cpu.kol:" runs enemy 1's collision step, with its effects, even on an empty
// slot.
void StepCollisionProbe() {
  const Enemy& e = Enemy1();
  Stepped.Enemy1X = e.X;
  Stepped.Enemy1Y = e.Y;
  Stepped.CollisionProbe = Actors.Enemies ? Actors.Enemies->EnemyCollision(1) : 0;
}

void StepDamageFlash() {
  Stepped.FlashShown = Hero.FlashTimeLeft > 0.0f;
  if (!Stepped.FlashShown) return;
  Hero.FlashTimeLeft -= 0.001f * Session.FrameTimeMs;
  if (Hero.FlashTimeLeft < 0.0f) Hero.FlashTimeLeft = 0.0f;
}

void DrawDamageFlash() {
  if (!Stepped.FlashShown) return;
  const float alpha =
      Hero.FlashAlpha - Hero.FlashAlpha * (1.0f - Hero.FlashTimeLeft / Hero.FlashDuration);
  FillScreen(Globals->MakeColor(1, 1, 1, alpha));
}

// The level fades in from black over its first 2 seconds; a capture-the-flag level shows its
// red start banner from 2 s to 10 s with the "ctf_mode" sting.
void StepLevelStart() {
  if (Screens.LevelIntroTime >= kIntroEnd) return;
  Screens.LevelIntroTime += kIntroPerMs * Session.FrameTimeMs;
  if (Screens.LevelIntroTime > kIntroEnd) Screens.LevelIntroTime = kIntroEnd;
  if (World.CtfMode != 1) return;
  const float t = Screens.LevelIntroTime;
  if (t > 1.0f && t < 2.0f) {
    if (!Systems.Sound->IsSoundPlaying("ctf_mode")) Systems.Sound->PlaySound("ctf_mode", 1.0f);
  } else if (t >= 4.0f && t < kIntroEnd) {
    if (Systems.Sound->IsSoundPlaying("ctf_mode")) Systems.Sound->StopSound("ctf_mode");
  }
}

// The fade and the banner at the stepped time; at its end (or when it was over) nothing.
void DrawLevelStart() {
  const float t = Screens.LevelIntroTime;
  if (t >= kIntroEnd) return;
  if (t <= 1.0f) FillScreen(Globals->MakeColor(0, 0, 0, 1.0f - t));
  if (World.CtfMode != 1) return;
  float alpha = -1.0f;
  if (t > 1.0f && t < 2.0f)
    alpha = t - 1.0f;
  else if (t >= 2.0f && t < 4.0f)
    alpha = 1.0f;
  else if (t >= 4.0f)
    alpha = 1.0f - (t - 4.0f);
  if (alpha < 0.0f) return;
  const float side = Wf() / 2.5f;
  BlendForOverlay();
  DrawTex("ctf_start", Globals->MakeColor(1, 0, 0, alpha), WDiv(2), HDiv(4), side, side / 4);
}

} // namespace

std::vector<ReadoutText> DebugReadout() {
  const tv::Color yellow = Globals->MakeColor(1, 1, 0, 1);
  const tv::Color red = Globals->MakeColor(1, 0, 0, 1);
  const tv::Color green = Globals->MakeColor(0, 1, 0, 1);
  std::vector<ReadoutText> out;
  for (const ReadoutLine& line : ReadoutLines()) {
    const tv::Color colour = line.Colour == 'y' ? yellow : line.Colour == 'g' ? green : red;
    out.push_back({line.Label + line.Value(), static_cast<float>(View.Width - line.XOffset),
                   static_cast<float>(line.Y), colour});
  }
  return out;
}

std::string FormatGeneral(double v, int digits) {
  if (v == 0.0) return "0";
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  const std::string sci = buf;
  const size_t e = sci.find('e');
  const int exponent = std::stoi(sci.substr(e + 1));
  std::string out;
  if (exponent < digits && std::fabs(v) >= 0.00001) {
    std::snprintf(buf, sizeof buf, "%.*f", std::max(digits - 1 - exponent, 0), v);
    out = buf;
    if (out.find('.') != std::string::npos) {
      while (out.back() == '0')
        out.pop_back();
      if (out.back() == '.') out.pop_back();
    }
    return out;
  }
  std::string mantissa = sci.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0')
      mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + "E" + std::to_string(exponent);
}

void GameApp::StepHud() {
  StepPopUps(Hero.X);
  if (Settings.DebugMode == 1) StepCollisionProbe();
  if (Hero.MissionEnded) StepMissionBanner();
  StepDamageFlash();
  StepLevelStart();
}

void GameApp::Draw2DLayer() {
  if (Settings.DebugMode == 1) DrawDebugMarkers();
  BlendForOverlay();
  DrawPopUps();
  DrawHud();
  if (Settings.DebugMode == 1) DrawDebugReadout();
  if (Hero.MissionEnded) DrawMissionBanner();
  DrawDamageFlash();
  DrawLevelStart();
}

} // namespace game
