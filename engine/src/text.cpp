// Parts atlases and text: named rectangles and glyphs on one texture (the atlas XML format),
// text drawn glyph by glyph from an atlas, and the console font of the debug read-out.
#include "core.h"
#include "decode.h"

#include <cctype>

namespace tv::detail {

namespace {

// Where the data builder puts the console font, under the base directory.
constexpr const char* kConsoleFontPicture = "gfx/fonts/console.png";
constexpr const char* kConsoleFontAtlas = "gfx/fonts/console.xml";

// The UTF-8 code point starting at byte i, with i moved past it; a byte that starts no valid
// sequence stands for itself (Latin-1), so single-byte text still shows. Read in place, so that
// drawing text allocates nothing.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  unsigned char b = p[i];
  int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
  if (b >= 0xF8) extra = 0;
  uint32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
  bool ok = extra > 0 && i + extra < n;
  for (int k = 1; ok && k <= extra; ++k) {
    if ((p[i + k] & 0xC0) != 0x80)
      ok = false;
    else
      cp = (cp << 6) | (p[i + k] & 0x3Fu);
  }
  if (extra > 0 && ok) {
    i += extra + 1;
    return cp;
  }
  i += 1;
  return b;
}

// The walk every text takes: glyphs stand on the line from (x, y) down; the pen moves by the
// glyph's advance times the scale plus `spacing` pixels. A character the atlas lacks is skipped;
// a newline starts the next line. `place` gets each glyph with its top-left corner.
template <class Place>
void WalkGlyphs(const TVBitmapParts::Impl& a, const std::string& text, float x, float y, float sx,
                float sy, float spacing, Place place) {
  float pen = x, line = y;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodePoint(text, i);
    if (cp == '\n') {
      pen = x;
      line += a.Data.LineHeight * sy;
      continue;
    }
    auto it = a.Glyphs.find(cp);
    if (it == a.Glyphs.end()) continue;
    place(it->second, pen, line);
    pen += it->second.Advance * sx + spacing;
  }
}

} // namespace

bool Core::AtlasTextureSize(const TVBitmapParts& atlas, float& w, float& h) const {
  const AtlasData& d = atlas.impl_->Data;
  const TextureInfo* t = textures.Find(atlas.impl_->Texture);
  // The atlas's own texture size holds even when the picture was loaded at half size.
  w = static_cast<float>(d.TextureWidth > 0 ? d.TextureWidth : t ? t->Width : 0);
  h = static_cast<float>(d.TextureHeight > 0 ? d.TextureHeight : t ? t->Height : 0);
  return w > 0 && h > 0;
}

void Core::DrawGlyphs(const TVBitmapParts& atlas, const std::string& text, float x, float y,
                      float sx, float sy, float spacing, Color colour, const char* what) {
  const TVBitmapParts::Impl& a = *atlas.impl_;
  float tw, th;
  if (!CanDraw() || !DrawableTexture(a.Texture) || !AtlasTextureSize(atlas, tw, th)) return;
  scratch.clear();
  WalkGlyphs(a, text, x, y, sx, sy, spacing, [&](const AtlasGlyph& g, float x1, float y1) {
    float x2 = x1 + g.W * sx, y2 = y1 + g.H * sy;
    float u1 = g.X / tw, v1 = g.Y / th, u2 = (g.X + g.W) / tw, v2 = (g.Y + g.H) / th;
    Vertex q[4] = {{x1, y1, 0, u1, v1, colour, 0, 0, 0},
                   {x2, y1, 0, u2, v1, colour, 0, 0, 0},
                   {x1, y2, 0, u1, v2, colour, 0, 0, 0},
                   {x2, y2, 0, u2, v2, colour, 0, 0, 0}};
    for (int k : {0, 1, 2, 2, 1, 3})
      scratch.push_back(q[k]);
  });
  TraceEntry t;
  t.What = what;
  t.Texture = textures.NameOf(a.Texture);
  t.Text = text;
  t.X = x, t.Y = y, t.W = sx, t.H = sy;
  t.Colour = colour;
  if (!scratch.empty())
    Draw2D(State2D(a.Texture), scratch.data(), static_cast<int>(scratch.size()), &t);
}

// Loads the console font once; a missing font is logged once and its text draws nothing.
const TVBitmapParts* Core::ConsoleFont() {
  if (consoleFontTried) return consoleFont.get();
  consoleFontTried = true;
  std::string dir = baseDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  auto font = std::make_unique<TVBitmapParts>();
  if (!font->LoadXML(dir + kConsoleFontAtlas)) return nullptr;
  Image img;
  std::string err;
  std::string picture = dir + kConsoleFontPicture;
  if (!DecodeImageFile(picture, img, err)) {
    log.Write("cannot load the console font " + picture + ": " + err);
    return nullptr;
  }
  font->SetTexture(AddTexture("", img));
  consoleFont = std::move(font);
  return consoleFont.get();
}

} // namespace tv::detail

namespace tv {

using detail::Core;
using detail::TheCore;

TVBitmapParts::TVBitmapParts() : impl_(std::make_unique<Impl>()) {}
TVBitmapParts::~TVBitmapParts() = default;

bool TVBitmapParts::LoadXML(const std::string& path) {
  std::string file = detail::NormalisePath(path);
  detail::AtlasData data;
  std::string err;
  impl_->Data = {};
  impl_->Glyphs.clear();
  if (!detail::LoadAtlasXml(file, data, err)) {
    if (Core* c = TheCore()) c->log.Write("cannot load atlas " + file + ": " + err);
    return false;
  }
  impl_->Data = std::move(data);
  for (const detail::AtlasGlyph& g : impl_->Data.Glyphs)
    impl_->Glyphs[g.Code] = g;
  return true;
}

void TVBitmapParts::SetTexture(int textureId) {
  impl_->Texture = textureId;
}
int TVBitmapParts::GetTexture() const {
  return impl_->Texture;
}

int TVBitmapParts::GetPartIndex(const std::string& name) const {
  std::string key = detail::Lower(name);
  const auto& parts = impl_->Data.Parts;
  for (size_t i = 0; i < parts.size(); ++i)
    if (detail::Lower(parts[i].Name) == key) return static_cast<int>(i);
  return -1;
}

bool TVBitmapParts::GetPart(int index, int& x, int& y, int& w, int& h) const {
  const auto& parts = impl_->Data.Parts;
  if (index < 0 || index >= static_cast<int>(parts.size())) return false;
  const detail::AtlasPart& p = parts[index];
  x = p.X, y = p.Y, w = p.W, h = p.H;
  return true;
}

int TVBitmapParts::LineHeight() const {
  return impl_->Data.LineHeight;
}

float TVBitmapParts::TextWidth(const std::string& utf8, float scaleX, float spacing) const {
  float right = 0;
  detail::WalkGlyphs(*impl_, utf8, 0, 0, scaleX, 1, spacing,
                     [&](const detail::AtlasGlyph& g, float x, float) {
                       right = std::max(right, x + g.W * scaleX);
                     });
  return right;
}

// Every font name draws with the console font (monospace, with the Polish letters). Returns the
// font's number, or 0 when the console font is missing.
int TVScreen2DText::CreateFont(const std::string& name) {
  Core* c = TheCore();
  if (!c || !c->ConsoleFont()) return 0;
  for (size_t i = 0; i < c->fontNames.size(); ++i)
    if (detail::Lower(c->fontNames[i]) == detail::Lower(name)) return static_cast<int>(i + 1);
  c->fontNames.push_back(name);
  return static_cast<int>(c->fontNames.size());
}

void TVScreen2DText::DrawText(const std::string& utf8, float x, float y, Color colour) {
  Core* c = TheCore();
  if (!c || c->fontNames.empty()) return;
  if (const TVBitmapParts* font = c->ConsoleFont())
    c->DrawGlyphs(*font, utf8, x, y, 1, 1, 0, colour, "text");
}

} // namespace tv
