// Tutorial pop-ups and the end-of-mission banner: reading popup.mgi, the per-slot fade states
// stepped and then drawn, and the banner's timing, growth and fanfare fade-out.
#include "screens/popups.h"

#include "app/engine_handles.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"

namespace game {

namespace {

constexpr float kFadeInPerMs = 0.01f;   // a tenth of a second to appear
constexpr float kFadeOutPerMs = 0.005f; // a fifth of a second to vanish
constexpr float kPopUpSide = 400.0f;    // reference pixels at full size
constexpr float kPopUpRightDivisor = 4.5f;
constexpr int kPopUpTopDivisor = 3;

constexpr float kBannerPerMs = 0.05f; // banner units per ms: one unit is 20 ms
constexpr float kBannerFadeInEnd = 50, kBannerHoldEnd = 150, kBannerEnd = 250;
constexpr float kBannerFadeOutLength = kBannerEnd - kBannerHoldEnd;
constexpr float kBannerJingleFade = 200;
constexpr float kBannerSide = 512.0f;    // reference pixels at the start
constexpr float kBannerGrowth = 1000.0f; // grows by t / 1000

constexpr int kBlendAlpha = 5;
constexpr float kNotDrawn = -1.0f;

} // namespace

void LoadPopUps(int level) {
  for (PopUp& p : PopUps.Slots)
    p.Active = false;
  PopUps.Count = 0;
  const IniFile file(DataPath("lvl\\level" + std::to_string(level) + "\\popup.mgi"));
  if (!file.Loaded()) return;
  for (int s = 1; s <= kPopUpSlots; ++s) {
    const std::string section = std::to_string(s);
    if (!file.HasSection(section)) continue;
    const std::string tex = file.ReadString(section, "tex", "");
    const std::string path = DataPath("gfx\\tut\\" + tex + "_" + Settings.Language + ".dds");
    // A name that would leave the game directory is refused (logged) and its slot stays empty.
    if (path.empty()) continue;
    PopUp& p = PopUps.Slots[s];
    p.XLeft = file.ReadFloat(section, "x_l", 0.0f);
    p.XRight = file.ReadFloat(section, "x_r", 0.0f);
    p.Tex = tex;
    p.Active = true;
    PopUps.Count += 1;
    TexFactory->LoadTexture(path, tex, -1, -1, tv::kKeyAlpha);
  }
}

void FreePopUps() {
  for (PopUp& p : PopUps.Slots) {
    if (p.Active) TexFactory->DeleteTexture(Globals->GetTextureByName(p.Tex));
    p.Active = false;
  }
  PopUps.Count = 0;
}

void StepPopUps(float x) {
  for (float& a : PopUps.DrawnAlpha)
    a = kNotDrawn;
  if (PopUps.Count == 0) return;
  for (int i = 1; i <= kPopUpSlots; ++i) {
    const PopUp& p = PopUps.Slots[i];
    if (!p.Active) continue;
    int32_t& state = PopUps.States[i];
    float& alpha = PopUps.Alpha[i];
    const bool inside = p.XLeft < x && x < p.XRight;
    if (inside && state == PopUpHidden) state = PopUpFadingIn;
    if (!inside && alpha != 0) state = PopUpFadingOut;
    if (state == PopUpHidden) continue;
    if (state == PopUpFadingIn && alpha == 0 && Systems.Sound &&
        !Systems.Sound->IsSoundPlaying("popup"))
      Systems.Sound->PlaySound("popup", 1.0f);

    // A pop-up shows the alpha it had before this frame's fade step: it enters at alpha 0.
    PopUps.DrawnAlpha[i] = alpha;
    if (state == PopUpFadingIn && alpha < 1) alpha += kFadeInPerMs * Session.FrameTimeMs;
    if (state == PopUpFadingOut && alpha > 0) alpha -= kFadeOutPerMs * Session.FrameTimeMs;
    if (alpha > 1) {
      alpha = 1;
      state = PopUpShown;
    }
    if (alpha < 0) {
      if (Systems.Sound) Systems.Sound->StopSound("popup");
      alpha = 0;
      state = PopUpHidden;
    }
  }
}

void DrawPopUps() {
  const float w = static_cast<float>(View.Width);
  const float cx = w - w / kPopUpRightDivisor;
  const float cy = static_cast<float>(View.Height / kPopUpTopDivisor);
  for (int i = 1; i <= kPopUpSlots; ++i) {
    const float alpha = PopUps.DrawnAlpha[i];
    if (!PopUps.Slots[i].Active || alpha == kNotDrawn) continue;
    Screen2D->SetBlendMode(kBlendAlpha);
    const float side = kPopUpSide / View.RefScaleX * alpha;
    DrawTex(PopUps.Slots[i].Tex, Globals->MakeColor(1, 1, 1, alpha), cx, cy, side, side);
  }
}

void StepMissionBanner() {
  PopUps.BannerTime += kBannerPerMs * Session.FrameTimeMs;
  const float t = PopUps.BannerTime;
  if (t > kBannerJingleFade && Systems.Sound && !Systems.Sound->IsSoundFadingOut("end_mission"))
    Systems.Sound->FadeOutSound("end_mission", true);
  if (t > kBannerEnd) {
    if (Systems.Sound) Systems.Sound->StopAllSounds();
    Session.GameState = State::LevelComplete;
  }
}

void DrawMissionBanner() {
  const float t = PopUps.BannerTime;
  Screen2D->SetBlendMode(kBlendAlpha);
  tv::Color colour = 0;
  if (t < kBannerFadeInEnd)
    colour = Globals->MakeColor(1, 1, 1, t / kBannerFadeInEnd);
  else if (t < kBannerHoldEnd)
    colour = Globals->MakeColor(1, 1, 1, 1);
  else if (t < kBannerEnd)
    colour = Globals->MakeColor(1, 1, 1, 1 - (t - kBannerHoldEnd) / kBannerFadeOutLength);
  const float size = kBannerSide / View.RefScaleX * (t / kBannerGrowth + 1);
  DrawTex("End_Mission", colour, static_cast<float>(View.Width / 2),
          static_cast<float>(View.Height / 2), size, size);
}

} // namespace game
