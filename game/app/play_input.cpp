// Keyboard, mouse and camera in play: the held-direction flags from key events, throwing and
// the "empty" click, the pause key, the jump request and acceleration; the camera eases after
// a point 8 units ahead of the hero; the debug cursor follows the mouse with debug on.
#include "actors/hero.h"
#include "actors/timers.h"
#include "app/controls.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "world/level.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Turns keys, pad and mouse into requests on the shared Hero state, and moves the camera and debug
// cursor after the hero. Input stores the mouse values that UpdateDebugCursor later adds to its
// offsets, and UpdateCamera sets the CameraY that the cursor's height is measured from.
// Acceleration and easing are scaled by Session.FrameTimeMs, so their rates are per millisecond,
// not per tick.
constexpr float kAccelPerMs = 0.05f;
constexpr float kShootDelay_s = 0.4f;
constexpr float kCameraLead = 8.0f;
constexpr float kCameraEaseX = 0.0015f; // share of the remaining distance per ms
constexpr float kCameraEaseY = 0.003f;
constexpr float kCameraHeight = 1.4f;

// Key events of the bound keys move the held-direction flags.
struct KeyFlag {
  Action Bound;
  bool SessionState::*Flag;
};
constexpr KeyFlag kKeyFlags[] = {
    {Action::Jump, &SessionState::KeyUp},
    {Action::Stay, &SessionState::KeyDown},
    {Action::Left, &SessionState::KeyLeft},
    {Action::Right, &SessionState::KeyRight},
};

// Returns a pointer into Session for the caller to write through, or null when the key is bound to
// none of the four actions. The first match in table order wins.
bool* FlagOf(int code) {
  for (const KeyFlag& k : kKeyFlags)
    if (IsActionKey(k.Bound, code)) return &(Session.*k.Flag);
  return nullptr;
}

bool ShootReady() {
  return ReadTimer(0, Timer::Shoot).Remaining == 0;
}

void EaseTowards(float& value, float target, float factor) {
  // The step shrinks as the target nears: 10 units away, at 0.0015 and 16 ms, it is 0.24 units.
  const float step = std::fabs(target - value) * factor * Session.FrameTimeMs;
  if (target > value) value += step;
  if (target < value) value -= step;
}

} // namespace

void GameApp::Input() {
  bool b2 = false, b3 = false;
  InputEngine->GetMouseStateEx(Session.MouseX, Session.MouseY, Session.MouseButton1, b2, b3);

  if (KeyBuffer) {
    const int count = InputEngine->GetKeyBuffer(KeyBuffer, kKeyBufferSize);
    // The buffer brings changes, not held keys, so a flag keeps its value until a later event.
    // Release is tested last: an event with both marks leaves the flag false.
    for (int i = 0; i < count; ++i) {
      bool* flag = FlagOf(KeyBuffer[i].Code);
      if (!flag) continue;
      if (KeyBuffer[i].Pressed != 0) *flag = true;
      if (KeyBuffer[i].Released != 0) *flag = false;
    }
  }
  // Recentred after the read, so the pointer cannot drift to the edge of the screen.
  InputEngine->SetCursorPos(View.WindowCentreX, View.WindowCentreY);
  if (!Session.MouseButton1) Session.ClickLatch = false;

  const PadPlay pad = ReadPadPlay();
  const bool throwHeld = ActionHeld(Action::Throw) || pad.Throw;
  const bool jumpHeld = Session.KeyUp || pad.Jump;
  // Input only ever clears the latches. While one is set, a button still held is ignored; letting
  // go clears it, and the next press counts.
  Session.ThrowLatch = Session.ThrowLatch && throwHeld;
  Session.JumpLatch = Session.JumpLatch && jumpHeld;
  if (throwHeld && !Session.ThrowLatch) {
    if (ShootReady() && Hero.Ammo > 0 && Hero.VY == 0) Hero.Attacking = true;
    if (ShootReady() && Hero.Ammo == 0) {
      // Starting the shoot timer makes ShootReady fail for a while, so holding throw without ammo
      // repeats the click at intervals instead of on each tick.
      StartTimer(0, Timer::Shoot, kShootDelay_s);
      Systems.Sound->PlaySound("empty", 1.0f);
    }
  }
  // Pausing only from Playing keeps the key from overwriting another state already chosen.
  if (Session.Commands.Pause && Session.GameState == State::Playing)
    Session.GameState = State::PauseMenu;
  const bool up = jumpHeld && !Session.JumpLatch, down = Session.KeyDown || pad.Stay;
  const bool left = Session.KeyLeft || pad.Left, right = Session.KeyRight || pad.Right;
  if (up && Hero.VY == 0 && !down) Hero.JumpRequested = true;
  // Left and right held together cancel out. At 20 ms a tick adds 0.05 * 20 = 1 to the speed.
  if (left && !right) Hero.VX -= kAccelPerMs * Session.FrameTimeMs;
  if (right && !left) Hero.VX += kAccelPerMs * Session.FrameTimeMs;
}

void GameApp::UpdateCamera() {
  View.CameraTargetX = Hero.Facing == 0 ? Hero.X + kCameraLead : Hero.X - kCameraLead;
  View.CameraZ = 0;
  // Samples the ground under the camera's X from before this tick's easing, not under the hero.
  // Water above the ground counts as the floor.
  float ground = Landscape ? Landscape->GetHeight(View.CameraX, Hero.Z) : 0.0f;
  if (ground < World.WaterHeight) ground = World.WaterHeight;
  // The camera rises by a third of the hero's altitude: altitude 6 over ground 2 gives 2 + 2 + 1.4
  // = 5.4.
  View.CameraTargetY = Hero.Altitude / 3 + ground + kCameraHeight;
  EaseTowards(View.CameraX, View.CameraTargetX, kCameraEaseX);
  EaseTowards(View.CameraY, View.CameraTargetY, kCameraEaseY);
  if (Camera) Camera->SetPosition(View.CameraX, View.CameraY, View.CameraZ);
}

void GameApp::UpdateDebugCursor() {
  if (!Hero.Dead && Settings.DebugMode == 1) {
    const bool x = InputEngine->IsKeyPressed(tv::key::X);
    const bool z = InputEngine->IsKeyPressed(tv::key::Z);
    const float sens = 0.01f * static_cast<float>(Settings.MouseSens);
    // Holding X alone moves the cursor only sideways and Z alone only up and down; with both or
    // neither held, it moves on both axes.
    if (x || !z) View.CursorOffsetX += static_cast<float>(Session.MouseX) * sens;
    if (z || !x) View.CursorOffsetY -= static_cast<float>(Session.MouseY) * sens;
    View.CursorOffsetX = std::clamp(View.CursorOffsetX, -18.0f, 18.0f);
    View.CursorOffsetY = std::clamp(View.CursorOffsetY, -8.0f, 8.0f);
    View.CursorX = Hero.X + View.CursorOffsetX;
    View.CursorY = View.CameraY + View.CursorOffsetY;
  }
  // Runs even when the block above is skipped, leaving the mesh at the last cursor position.
  if (CursorMesh) CursorMesh->SetPosition(View.CursorX, View.CursorY, 25.0f);
}

} // namespace game
