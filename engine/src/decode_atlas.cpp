// Parts atlases: the XML description of named rectangles (and a font's glyphs) on one texture.
// Every number must be present, a whole non-negative decimal and inside the texture. When a
// part name (or glyph code) repeats, the first entry wins and later ones are dropped, so the
// lists hold each name once.
#include "decode.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_set>

namespace tv::detail {
namespace {

// Turns atlas XML into lists of rectangles. LoadAtlasXml reads the file's bytes and hands them to
// ParseAtlasXml, which reads the sizes on the root and then takes the root's children in document
// order. ReadPart and ReadGlyph check one element and append it to a local atlas, using ReadCount
// for the numbers and InsideTexture for the bounds. The first failure ends the parse with its
// message in err, and the caller's atlas is left empty rather than half filled.
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

// Reads a required non-negative integer attribute; false with a message when it is missing,
// negative, not a whole number or out of range.
bool ReadCount(const pugi::xml_node& node, const char* name, int& value, std::string& err) {
  const pugi::xml_attribute attr = node.attribute(name);
  const char* text = attr.value();
  const char* end = text + std::strlen(text);
  // A missing attribute reads as empty text, so this conversion fails harmlessly and the test
  // below picks the message. The text must be used up to its end: "12px" stops at "p" and is
  // refused, as are a leading space and a plus sign.
  const auto [ptr, ec] = std::from_chars(text, end, value);
  if (!attr) {
    err = std::string("atlas: <") + node.name() + "> lacks " + name;
    return false;
  }
  if (ec != std::errc() || ptr != end || value < 0) {
    err = std::string("atlas: <") + node.name() + "> has a bad " + name + " \"" + text + "\"";
    return false;
  }
  return true;
}

bool InsideTexture(const AtlasData& atlas, int x, int y, int w, int h) {
  // The sums are taken in 64 bits because x and w may each be near the int limit. Touching the
  // edge is allowed: x 192 with w 64 fits a texture 256 wide, x 193 does not.
  return int64_t(x) + w <= atlas.TextureWidth && int64_t(y) + h <= atlas.TextureHeight;
}

bool ReadPart(const pugi::xml_node& node, AtlasData& atlas, std::string& err) {
  AtlasPart part;
  part.Name = node.attribute("name").value();
  if (part.Name.empty()) {
    err = "atlas: <part> lacks a name";
    return false;
  }
  if (!ReadCount(node, "x", part.X, err) || !ReadCount(node, "y", part.Y, err) ||
      !ReadCount(node, "w", part.W, err) || !ReadCount(node, "h", part.H, err))
    return false;
  if (!InsideTexture(atlas, part.X, part.Y, part.W, part.H)) {
    err = "atlas: part \"" + part.Name + "\" lies outside the texture";
    return false;
  }
  atlas.Parts.push_back(std::move(part));
  return true;
}

bool ReadGlyph(const pugi::xml_node& node, AtlasData& atlas, std::string& err) {
  AtlasGlyph glyph;
  int code = 0;
  if (!ReadCount(node, "code", code, err) || !ReadCount(node, "x", glyph.X, err) ||
      !ReadCount(node, "y", glyph.Y, err) || !ReadCount(node, "w", glyph.W, err) ||
      !ReadCount(node, "h", glyph.H, err) || !ReadCount(node, "advance", glyph.Advance, err))
    return false;
  // ReadCount has already refused negatives, so the cast keeps the value; 1114111 is the last code
  // accepted.
  if (uint32_t(code) > kMaxCodePoint) {
    err = "atlas: glyph code " + std::to_string(code) + " is not a character";
    return false;
  }
  glyph.Code = uint32_t(code);
  if (!InsideTexture(atlas, glyph.X, glyph.Y, glyph.W, glyph.H)) {
    err = "atlas: glyph " + std::to_string(code) + " lies outside the texture";
    return false;
  }
  atlas.Glyphs.push_back(glyph);
  return true;
}

} // namespace

bool ParseAtlasXml(const char* text, size_t size, AtlasData& out, std::string& err) {
  out = AtlasData{};
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text, size);
  if (!parsed) {
    err = std::string("atlas: malformed XML at byte ") + std::to_string(parsed.offset) + ": " +
          parsed.description();
    return false;
  }
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "atlas") != 0) {
    err = "atlas: the root element is not <atlas>";
    return false;
  }
  AtlasData atlas;
  // The texture size has to be known before any child is read, since InsideTexture compares
  // against it.
  if (!ReadCount(root, "texture-width", atlas.TextureWidth, err) ||
      !ReadCount(root, "texture-height", atlas.TextureHeight, err) ||
      !ReadCount(root, "line-height", atlas.LineHeight, err))
    return false;
  std::unordered_set<std::string> names;
  std::unordered_set<uint32_t> codes;
  for (const pugi::xml_node& node : root.children()) {
    // Comments and text between the elements are nodes too and are passed over.
    if (node.type() != pugi::node_element) continue;
    if (std::strcmp(node.name(), "part") == 0) {
      if (!ReadPart(node, atlas, err)) return false;
      // The entry just appended is taken off again when its name was seen before. A repeated part
      // is therefore still checked in full, and a bad one fails the whole atlas.
      if (!names.insert(atlas.Parts.back().Name).second) atlas.Parts.pop_back();
    } else if (std::strcmp(node.name(), "glyph") == 0) {
      if (!ReadGlyph(node, atlas, err)) return false;
      if (!codes.insert(atlas.Glyphs.back().Code).second) atlas.Glyphs.pop_back();
    }
  }
  out = std::move(atlas);
  return true;
}

bool LoadAtlasXml(const std::string& path, AtlasData& out, std::string& err) {
  std::vector<uint8_t> bytes;
  // Cleared here as well, because a failed read returns before ParseAtlasXml could do it.
  out = AtlasData{};
  if (!ReadFileBytes(path, bytes, err)) return false;
  return ParseAtlasXml(reinterpret_cast<const char*>(bytes.data()), bytes.size(), out, err);
}

} // namespace tv::detail
