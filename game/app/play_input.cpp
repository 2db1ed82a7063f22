// Keyboard, mouse and camera in play: the held-direction flags from key events, throwing and
// the "empty" click, the pause key, the jump request and acceleration; the camera eases after
// a point 8 units ahead of the hero; the debug cursor follows the mouse with debug on.
#include "actors/hero.h"
#include "actors/timers.h"
#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "audio/sound_system.h"
#include "world/level.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kAccelPerMs = 0.05f;
constexpr float kShootDelay_s = 0.4f;
constexpr float kCameraLead = 8.0f;
constexpr float kCameraEaseX = 0.0015f; // share of the remaining distance per ms
constexpr float kCameraEaseY = 0.003f;
constexpr float kCameraHeight = 1.4f;

// Key events that move the held-direction flags.
struct KeyFlag {
  int Code;
  bool* Flag;
};
const KeyFlag kKeyFlags[] = {
    {tv::key::W, &KeyUp},      {tv::key::Up, &KeyUp},       {tv::key::S, &KeyDown},
    {tv::key::Down, &KeyDown}, {tv::key::A, &KeyLeft},      {tv::key::Left, &KeyLeft},
    {tv::key::D, &KeyRight},   {tv::key::Right, &KeyRight},
};

bool* FlagOf(int code) {
  for (const KeyFlag& k : kKeyFlags)
    if (k.Code == code) return k.Flag;
  return nullptr;
}

bool ShootReady() {
  return ReadTimer(0, Timer::Shoot).Remaining == 0;
}

void EaseTowards(float& value, float target, float factor) {
  const float step = std::fabs(target - value) * factor * FrameTimeMs;
  if (target > value) value += step;
  if (target < value) value -= step;
}

} // namespace

void GameApp::Input() {
  bool b1 = false, b2 = false, b3 = false;
  InputEngine->GetMouseStateEx(MouseX, MouseY, b1, b2, b3);
  MouseButton1 = b1;
  MouseButton2 = b2;
  MouseButton3 = b3 ? 1 : 0;

  if (KeyBuffer) {
    const int count = InputEngine->GetKeyBuffer(KeyBuffer, kKeyBufferSize);
    for (int i = 0; i < count; ++i) {
      bool* flag = FlagOf(KeyBuffer[i].Code);
      if (!flag) continue;
      if (KeyBuffer[i].Pressed != 0) *flag = true;
      if (KeyBuffer[i].Released != 0) *flag = false;
    }
  }
  InputEngine->SetCursorPos(WindowCentreX, WindowCentreY);
  if (!MouseButton1) ClickLatch = false;

  if (InputEngine->IsKeyPressed(tv::key::Space)) {
    if (ShootReady() && PlayerAmmo > 0 && PlayerVY == 0) PlayerAttacking = true;
    if (ShootReady() && PlayerAmmo == 0) {
      StartTimer(0, Timer::Shoot, kShootDelay_s);
      SoundSys->PlaySound("empty", 1.0f);
    }
  }
  if (InputEngine->IsKeyPressed(tv::key::Escape) && GameState == State::Playing)
    GameState = State::PauseMenu;
  if (KeyUp && PlayerVY == 0 && !KeyDown) JumpRequested = true;
  if (KeyLeft && !KeyRight) PlayerVX -= kAccelPerMs * FrameTimeMs;
  if (KeyRight && !KeyLeft) PlayerVX += kAccelPerMs * FrameTimeMs;
}

void GameApp::UpdateCamera() {
  CameraTargetX = PlayerFacing == 0 ? PlayerX + kCameraLead : PlayerX - kCameraLead;
  CameraZ = 0;
  float ground = Landscape ? Landscape->GetHeight(CameraX, PlayerZ) : 0.0f;
  if (ground < WaterHeight) ground = WaterHeight;
  CameraTargetY = PlayerAltitude / 3 + ground + kCameraHeight;
  EaseTowards(CameraX, CameraTargetX, kCameraEaseX);
  EaseTowards(CameraY, CameraTargetY, kCameraEaseY);
  if (Camera) Camera->SetPosition(CameraX, CameraY, CameraZ);
}

void GameApp::UpdateDebugCursor() {
  if (!PlayerDead && DebugMode == 1) {
    const bool x = InputEngine->IsKeyPressed(tv::key::X);
    const bool z = InputEngine->IsKeyPressed(tv::key::Z);
    const float sens = 0.01f * static_cast<float>(MouseSens);
    if (x || !z) CursorOffsetX += static_cast<float>(MouseX) * sens;
    if (z || !x) CursorOffsetY -= static_cast<float>(MouseY) * sens;
    CursorOffsetX = std::clamp(CursorOffsetX, -18.0f, 18.0f);
    CursorOffsetY = std::clamp(CursorOffsetY, -8.0f, 8.0f);
    CursorX = PlayerX + CursorOffsetX;
    CursorY = CameraY + CursorOffsetY;
  }
  if (CursorMesh) CursorMesh->SetPosition(CursorX, CursorY, 25.0f);
}

} // namespace game
