// TVInputEngine: the game's view of the keyboard, mouse and gamepads kept by the core.
#include "core.h"

#include <algorithm>

namespace tv {

using detail::Core;
using detail::TheCore;

bool TVInputEngine::IsKeyPressed(int scanCode) const {
  Core* c = TheCore();
  return c && c->input.IsDown(scanCode);
}

int TVInputEngine::GetKeyBuffer(TVKeyEvent* buffer, int capacity) {
  Core* c = TheCore();
  return c ? c->input.TakeKeyEvents(buffer, capacity) : 0;
}

void TVInputEngine::GetMouseState(int& x, int& y, bool& left, bool& right, bool& middle) const {
  x = y = 0;
  left = right = middle = false;
  if (Core* c = TheCore()) c->input.GetAbsolute(x, y, left, right, middle);
}

void TVInputEngine::GetMouseStateEx(int& dx, int& dy, bool& left, bool& right, bool& middle) {
  dx = dy = 0;
  left = right = middle = false;
  if (Core* c = TheCore()) c->input.TakeRelative(dx, dy, left, right, middle);
}

// A script drives the pointer while it runs, so the real one is left alone then.
void TVInputEngine::SetCursorPos(int x, int y) {
  Core* c = TheCore();
  if (c && c->backend && c->deviceReady && !c->input.Scripted()) c->backend->WarpPointer(x, y);
}

bool TVInputEngine::PadConnected() const {
  Core* c = TheCore();
  return c && c->input.PadConnected();
}

PadState TVInputEngine::GetPadState() const {
  Core* c = TheCore();
  return c ? c->input.GetPad() : PadState{};
}

int TVInputEngine::GetPadPresses(PadButton* buffer, int capacity) {
  Core* c = TheCore();
  return c ? c->input.TakePadPresses(buffer, capacity) : 0;
}

void TVInputEngine::Rumble(float strength01, int durationMs) {
  Core* c = TheCore();
  if (!c || !c->backend || !c->deviceReady) return;
  if (!(strength01 >= 0)) strength01 = 0; // NaN too
  c->backend->Rumble(std::min(strength01, 1.0f), std::max(durationMs, 0));
}

} // namespace tv
