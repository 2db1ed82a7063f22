// Immediate 2D drawing in screen pixels (origin top-left, y down): boxes, pictures, buttons with
// a hover test, atlas parts and atlas text, circles, and the projection of world points. Corner
// colours come in the order top-left, top-right, bottom-left, bottom-right, where "top" is the
// y1 edge and "left" the x1 edge, so a rectangle given upside down keeps its colours at its
// corners.
#include "core.h"

#include <algorithm>
#include <cmath>

namespace tv::detail {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kCircleLinePx = 1.5f; // width of a circle's outline
constexpr int kMaxCircleSegments = 256;

// 2D blend modes by the number the game passes (2 and 5 are the game's alpha blending).
constexpr BlendKind k2DBlendModes[] = {
    BlendKind::Opaque,   // 0
    BlendKind::Alpha,    // 1
    BlendKind::Alpha,    // 2
    BlendKind::Additive, // 3
    BlendKind::Additive, // 4
    BlendKind::Alpha,    // 5
};

// Blend factors by the numbers of the outside engine's blend constants.
constexpr int kFactorOne = 2, kFactorSrcAlpha = 5;

} // namespace

DrawState Core::State2D(int texture) const {
  DrawState s;
  s.Texture = texture;
  s.Blend = blend2D;
  s.DepthTest = false;
  s.DepthWrite = false;
  s.Is2D = true;
  return s;
}

void Core::Quad2D(int texture, const float x[4], const float y[4], const float u[4],
                  const float v[4], const Color c[4], const TraceEntry& t) {
  if (!CanDraw()) return;
  Vertex q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = Vertex{x[i], y[i], 0, u[i], v[i], c[i], 0, 0, 0};
  static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
  Vertex tri[6];
  for (int i = 0; i < 6; ++i)
    tri[i] = q[kOrder[i]];
  Draw2D(State2D(texture), tri, 6, &t);
}

void Core::Rect2D(int texture, float x1, float y1, float x2, float y2, float u1, float v1, float u2,
                  float v2, const Color c[4], const TraceEntry& t) {
  const float x[4] = {x1, x2, x1, x2}, y[4] = {y1, y1, y2, y2};
  const float u[4] = {u1, u2, u1, u2}, v[4] = {v1, v1, v2, v2};
  Quad2D(texture, x, y, u, v, c, t);
}

bool Core::DrawableTexture(int id) const {
  return id != 0 && textures.Find(id) != nullptr;
}

} // namespace tv::detail

namespace tv {

using detail::Core;
using detail::TheCore;

void TVScreen2DImmediate::SetBlendMode(int mode) {
  Core* c = TheCore();
  if (!c) return;
  int n = static_cast<int>(std::size(detail::k2DBlendModes));
  c->blend2D = mode >= 0 && mode < n ? detail::k2DBlendModes[mode] : detail::BlendKind::Alpha;
}

// (source alpha | its inverse) pairs are alpha blending, a destination of one adds, anything
// else keeps alpha blending.
void TVScreen2DImmediate::SetBlendFactors(int src, int dst) {
  Core* c = TheCore();
  if (!c) return;
  if (dst == detail::kFactorOne && (src == detail::kFactorSrcAlpha || src == detail::kFactorOne))
    c->blend2D = detail::BlendKind::Additive;
  else
    c->blend2D = detail::BlendKind::Alpha;
}

void TVScreen2DImmediate::DrawFilledBox(float x1, float y1, float x2, float y2, Color c1, Color c2,
                                        Color c3, Color c4) {
  Core* c = TheCore();
  if (!c) return;
  TraceEntry t;
  t.What = "box";
  t.X = x1, t.Y = y1, t.W = x2 - x1, t.H = y2 - y1;
  t.Colour = c1;
  const Color col[4] = {c1, c2, c3, c4};
  c->Rect2D(0, x1, y1, x2, y2, 0, 0, 1, 1, col, t);
}

void TVScreen2DImmediate::DrawTexture(int textureId, float x1, float y1, float x2, float y2,
                                      Color c1, Color c2, Color c3, Color c4, float u1, float v1,
                                      float u2, float v2) {
  Core* c = TheCore();
  if (!c || !c->DrawableTexture(textureId)) return;
  TraceEntry t;
  t.What = "texture";
  t.Texture = c->textures.NameOf(textureId);
  t.X = x1, t.Y = y1, t.W = x2 - x1, t.H = y2 - y1;
  t.Colour = c1;
  const Color col[4] = {c1, c2, c3, c4};
  c->Rect2D(textureId, x1, y1, x2, y2, u1, v1, u2, v2, col, t);
}

// A positive angle turns the picture clockwise on the screen.
void TVScreen2DImmediate::DrawTextureRotated(int textureId, float x, float y, float w, float h,
                                             float angleDeg, float u1, float v1, float u2, float v2,
                                             Color c1, Color c2, Color c3, Color c4) {
  Core* c = TheCore();
  if (!c || !c->DrawableTexture(textureId)) return;
  float cs = std::cos(angleDeg * detail::kDegToRad), sn = std::sin(angleDeg * detail::kDegToRad);
  const float lx[4] = {-w / 2, w / 2, -w / 2, w / 2}, ly[4] = {-h / 2, -h / 2, h / 2, h / 2};
  float px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = x + lx[i] * cs - ly[i] * sn;
    py[i] = y + lx[i] * sn + ly[i] * cs;
  }
  const float u[4] = {u1, u2, u1, u2}, v[4] = {v1, v1, v2, v2};
  const Color col[4] = {c1, c2, c3, c4};
  TraceEntry t;
  t.What = "texture";
  t.Texture = c->textures.NameOf(textureId);
  t.X = x, t.Y = y, t.W = w, t.H = h;
  t.Colour = c1;
  c->Quad2D(textureId, px, py, u, v, col, t);
}

// Inside means x1 <= x <= x2 and y1 <= y <= y2 (both edges belong to the button), the pointer
// taken in whole window pixels.
bool TVScreen2DImmediate::DrawButtonHover(int normalTex, int highlightTex, int x1, int y1, int x2,
                                          int y2) {
  Core* c = TheCore();
  if (!c) return false;
  int mx = 0, my = 0;
  bool b1, b2, b3;
  c->input.GetAbsolute(mx, my, b1, b2, b3);
  bool inside = mx >= std::min(x1, x2) && mx <= std::max(x1, x2) && my >= std::min(y1, y2) &&
                my <= std::max(y1, y2);
  DrawTexture(inside ? highlightTex : normalTex, static_cast<float>(x1), static_cast<float>(y1),
              static_cast<float>(x2), static_cast<float>(y2), 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
              0xFFFFFFFF);
  return inside;
}

void TVScreen2DImmediate::DrawAtlasPart(const TVBitmapParts* atlas, int index, float x, float y,
                                        float scaleX, float scaleY, Color c1, Color c2, Color c3,
                                        Color c4) {
  Core* c = TheCore();
  int px, py, pw, ph;
  if (!c || !atlas || !atlas->GetPart(index, px, py, pw, ph)) return;
  int tex = atlas->GetTexture();
  float tw, th;
  if (!c->DrawableTexture(tex) || !c->AtlasTextureSize(*atlas, tw, th)) return;
  TraceEntry t;
  t.What = "atlas";
  t.Texture = c->textures.NameOf(tex);
  t.Text = atlas->impl_->Data.Parts[index].Name;
  t.X = x, t.Y = y, t.W = pw * scaleX, t.H = ph * scaleY;
  t.Colour = c1;
  const Color col[4] = {c1, c2, c3, c4};
  c->Rect2D(tex, x, y, x + pw * scaleX, y + ph * scaleY, px / tw, py / th, (px + pw) / tw,
            (py + ph) / th, col, t);
}

void TVScreen2DImmediate::DrawAtlasText(const TVBitmapParts* atlas, const std::string& text,
                                        float x, float y, float scaleX, float scaleY, float opacity,
                                        float spacing) {
  Core* c = TheCore();
  if (!c || !atlas) return;
  Color white = detail::ScaleAlpha(0xFFFFFFFF, opacity);
  c->DrawGlyphs(*atlas, text, x, y, scaleX, scaleY, spacing, white, "atlas");
}

bool TVScreen2DImmediate::ProjectToScreen(float x, float y, float z, float& sx, float& sy) const {
  Core* c = TheCore();
  if (!c) {
    sx = sy = 0;
    return false;
  }
  const float p[3] = {x, y, z};
  return detail::ProjectPoint(c->view, c->width, c->height, p, sx, sy);
}

void TVScreen2DImmediate::DrawCircle(float x, float y, float radius, int segments, Color colour) {
  Core* c = TheCore();
  if (c) c->Circle2D(x, y, radius, segments, colour);
}

} // namespace tv

namespace tv::detail {

// An outline of `segments` straight pieces, each a thin quad.
void Core::Circle2D(float x, float y, float radius, int segments, Color colour) {
  if (segments < 3 || radius <= 0 || !CanDraw()) return;
  segments = std::min(segments, kMaxCircleSegments);
  constexpr float kTwoPi = 6.28318530718f;
  float inner = std::max(0.0f, radius - kCircleLinePx / 2), outer = radius + kCircleLinePx / 2;
  scratch.clear();
  for (int i = 0; i < segments; ++i) {
    float a0 = kTwoPi * i / segments, a1 = kTwoPi * (i + 1) / segments;
    Vertex q[4] = {
        {x + inner * std::cos(a0), y + inner * std::sin(a0), 0, 0, 0, colour, 0, 0, 0},
        {x + outer * std::cos(a0), y + outer * std::sin(a0), 0, 0, 0, colour, 0, 0, 0},
        {x + inner * std::cos(a1), y + inner * std::sin(a1), 0, 0, 0, colour, 0, 0, 0},
        {x + outer * std::cos(a1), y + outer * std::sin(a1), 0, 0, 0, colour, 0, 0, 0},
    };
    for (int k : {0, 1, 2, 2, 1, 3})
      scratch.push_back(q[k]);
  }
  TraceEntry t;
  t.What = "circle";
  t.X = x, t.Y = y, t.W = t.H = radius;
  t.Colour = colour;
  Draw2D(State2D(0), scratch.data(), static_cast<int>(scratch.size()), &t);
}

} // namespace tv::detail
