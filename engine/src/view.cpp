// Camera and atmosphere: the look-at view, the perspective projection, the projection of world
// points to the screen and the linear fog values. The engine holds one camera and one fog; the
// TVCamera and TVAtmosphere handles reach them through the core.
#include "core.h"

#include <cmath>

namespace tv::detail {

namespace {

// Builds a frame's matrices, fog and light from one ViewState, and maps world points to pixels
// with the same axes and focal length, so projected points agree with the drawn scene. The handle
// methods change the core's shared view and then call MarkViewDirty; without a core they change
// nothing. The maths relies on the stored direction having unit length.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kMinFovDeg = 1.0f, kMaxFovDeg = 170.0f;

// Works in place and leaves a zero vector as it is, which avoids dividing by zero.
void Normalise(float v[3]) {
  float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len <= 0) return;
  for (int i = 0; i < 3; ++i)
    v[i] /= len;
}

void Cross(const float a[3], const float b[3], float out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float a[3], const float b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The camera's axes: right, up, forward (a left-handed frame: x right, y up, z ahead).
void CameraAxes(const ViewState& v, float right[3], float up[3], float fwd[3]) {
  for (int i = 0; i < 3; ++i)
    fwd[i] = v.Dir[i];
  float worldUp[3] = {0, 1, 0};
  // Looking straight up or down: take +z as the screen's up instead.
  if (std::fabs(fwd[1]) > 0.999f) worldUp[1] = 0, worldUp[2] = 1;
  // The operand order sets the handedness: (0, 1, 0) × (0, 0, 1) gives (1, 0, 0), so looking along
  // +z puts right on +x. This product shortens as the view tilts and needs normalising; the next
  // one joins two perpendicular unit vectors and does not.
  Cross(worldUp, fwd, right);
  Normalise(right);
  Cross(fwd, right, up);
}

// The third output is the depth along the view direction, negative behind the eye.
void ToView(const ViewState& v, const float p[3], float out[3]) {
  float right[3], up[3], fwd[3];
  CameraAxes(v, right, up, fwd);
  float d[3] = {p[0] - v.Eye[0], p[1] - v.Eye[1], p[2] - v.Eye[2]};
  out[0] = Dot(d, right);
  out[1] = Dot(d, up);
  out[2] = Dot(d, fwd);
}

// A missing size falls back to 4:3, so callers can divide by the result.
float Aspect(int width, int height) {
  return width > 0 && height > 0 ? static_cast<float>(width) / height : 4.0f / 3.0f;
}

// The clamp keeps the tangent away from 0 and from its pole at a half angle of 90°. A field of 90°
// gives 1, and a narrower one gives more.
float FocalLength(float fovDeg) {
  float fov = std::fmin(std::fmax(fovDeg, kMinFovDeg), kMaxFovDeg);
  return 1.0f / std::tan(fov * 0.5f * kDegToRad);
}

} // namespace

// Its length is slightly over 1, so BuildFrameView normalises the copy it hands out.
const float kLightDir[3] = {-0.25f, 0.5f, -0.83f};

FrameView BuildFrameView(const ViewState& v, int width, int height) {
  FrameView fv{};
  float right[3], up[3], fwd[3];
  CameraAxes(v, right, up, fwd);
  float* m = fv.View; // column-major: m[col * 4 + row]
  for (int i = 0; i < 3; ++i) {
    m[i * 4 + 0] = right[i];
    m[i * 4 + 1] = up[i];
    m[i * 4 + 2] = fwd[i];
    m[i * 4 + 3] = 0;
  }
  // Moves the eye to the origin: with the eye at (0, 0, -5) looking along +z, m[14] is 5, the
  // depth of the world origin.
  m[12] = -Dot(right, v.Eye);
  m[13] = -Dot(up, v.Eye);
  m[14] = -Dot(fwd, v.Eye);
  m[15] = 1;

  float f = FocalLength(v.FovDeg);
  // Holding the far plane at twice the near one or more keeps far - n, the divisor below, above
  // zero.
  float n = kNearPlane, far = std::fmax(v.Far, kNearPlane * 2);
  float* p = fv.Projection;
  for (int i = 0; i < 16; ++i)
    p[i] = 0;
  p[0] = f / Aspect(width, height);
  p[5] = f;
  // Together with p[14] and the division by w, which p[11] sets to the view depth, this maps the
  // near plane to -1 and the far plane to 1.
  p[10] = (far + n) / (far - n);
  p[11] = 1;
  p[14] = -2 * far * n / (far - n);

  fv.Width = width;
  fv.Height = height;
  fv.Fog.Enabled = v.FogOn;
  fv.Fog.Start = v.FogStart;
  fv.Fog.End = v.FogEnd;
  fv.Fog.R = v.FogColour[0];
  fv.Fog.G = v.FogColour[1];
  fv.Fog.B = v.FogColour[2];
  for (int i = 0; i < 3; ++i)
    fv.LightDir[i] = kLightDir[i];
  Normalise(fv.LightDir);
  return fv;
}

bool ProjectPoint(const ViewState& v, int width, int height, const float p[3], float& sx,
                  float& sy) {
  float q[3];
  ToView(v, p, q);
  // Must come before the divisions by depth, which would blow up near zero and mirror points
  // behind the eye.
  if (q[2] < kNearPlane) {
    sx = sy = 0;
    return false;
  }
  float f = FocalLength(v.FovDeg);
  float ndcX = f / Aspect(width, height) * q[0] / q[2];
  float ndcY = f * q[1] / q[2];
  // On a width of 800, ndcX 0 lands at 400 and 0.5 at 600. The y line subtracts instead, because
  // screen y runs down.
  sx = (ndcX + 1) * 0.5f * width;
  sy = (1 - ndcY) * 0.5f * height;
  return true;
}

} // namespace tv::detail

namespace tv {

using detail::TheCore;

void TVCamera::SetPositionAndLookAt(float x, float y, float z, float lx, float ly, float lz) {
  detail::Core* c = TheCore();
  if (!c) return;
  float dir[3] = {lx - x, ly - y, lz - z};
  // The length is kept apart so that the direction can be stored normalised; CameraAxes takes it
  // as the forward axis unchanged.
  float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
  c->view.Eye[0] = x, c->view.Eye[1] = y, c->view.Eye[2] = z;
  // A look-at point on the camera keeps the old direction.
  if (len > 0)
    for (int i = 0; i < 3; ++i)
      c->view.Dir[i] = dir[i] / len;
  c->MarkViewDirty();
}

// Keeps the direction, so the camera slides without turning towards its earlier look-at point.
void TVCamera::SetPosition(float x, float y, float z) {
  detail::Core* c = TheCore();
  if (!c) return;
  c->view.Eye[0] = x, c->view.Eye[1] = y, c->view.Eye[2] = z;
  c->MarkViewDirty();
}

void TVCamera::GetPosition(float& x, float& y, float& z) const {
  detail::Core* c = TheCore();
  x = c ? c->view.Eye[0] : 0;
  y = c ? c->view.Eye[1] : 0;
  z = c ? c->view.Eye[2] : 0;
}

void TVScene::SetViewFrustum(float fovDeg, float farPlane) {
  detail::Core* c = TheCore();
  if (!c) return;
  // Each value is checked alone, and a rejected one leaves the previous setting. A field above the
  // upper limit is stored as given and clamped in FocalLength.
  if (fovDeg > 0) c->view.FovDeg = fovDeg;
  if (farPlane > detail::kNearPlane) c->view.Far = farPlane;
  c->MarkViewDirty();
}

void TVAtmosphere::SetFogRange(float start, float end) {
  detail::Core* c = TheCore();
  if (!c) return;
  c->view.FogStart = start;
  // An end not past the start is replaced: 50 and 20 become 50 and 51, not an inverted range.
  c->view.FogEnd = end > start ? end : start + 1;
  c->MarkViewDirty();
}

void TVAtmosphere::SetFogColor(float r, float g, float b) {
  detail::Core* c = TheCore();
  if (!c) return;
  c->view.FogColour[0] = r, c->view.FogColour[1] = g, c->view.FogColour[2] = b;
  c->MarkViewDirty();
}

void TVAtmosphere::EnableFog(bool on) {
  detail::Core* c = TheCore();
  // Setting the same state again returns early and does not mark the view dirty.
  if (!c || c->view.FogOn == on) return;
  c->view.FogOn = on;
  c->MarkViewDirty();
}

void TVAtmosphere::Reset() {
  detail::Core* c = TheCore();
  if (!c) return;
  // Takes the defaults from a new ViewState, so they are defined in one place; only the fog fields
  // are copied, and the camera stays put.
  detail::ViewState fresh;
  c->view.FogOn = fresh.FogOn;
  c->view.FogStart = fresh.FogStart;
  c->view.FogEnd = fresh.FogEnd;
  for (int i = 0; i < 3; ++i)
    c->view.FogColour[i] = fresh.FogColour[i];
  c->MarkViewDirty();
}

} // namespace tv
