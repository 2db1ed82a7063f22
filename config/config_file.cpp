// config.ini as text: the line rules the game's INI reader follows, applied to reading one value
// and to rewriting chosen keys in place.
#include "config/config_file.h"

#include <tv/files.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace config {

namespace {

// Text is cut into lines, each line is classified on its own, and both lookup and rewriting walk
// the lines while tracking whether the current section is the wanted one. Joining lines that were
// not touched gives back the same bytes, which is what lets an update leave the rest of the text
// alone. UpdateConfigFile reads the file, runs UpdateSection once per entry in memory, so a later
// entry sees the result of the earlier ones, and then replaces the file once.
constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts are needed because std::tolower is undefined for negative values, which bytes of
    // UTF-8 text become where char is signed.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// One line of the text: its bytes without the line break, and the break itself ("\r\n", "\n",
// or "" for a last line without one).
struct Line {
  std::string Body;
  std::string Break;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t start = 0;
  // Text that ends in a line break gets no empty line after it: "a\n" gives one line, and empty
  // text gives none.
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) {
      lines.push_back({std::string(text.substr(start)), ""});
      break;
    }
    // Checking against start keeps the look-back inside this line; for a "\n" as the very first
    // byte, newline - 1 would wrap round and index far outside the text.
    const bool crlf = newline > start && text[newline - 1] == '\r';
    const size_t bodyEnd = crlf ? newline - 1 : newline;
    lines.push_back({std::string(text.substr(start, bodyEnd - start)), crlf ? "\r\n" : "\n"});
    start = newline + 1;
  }
  return lines;
}

enum class LineKind { Other, Section, Key };

// What a line says under the reader's rules; Name is the section or the key, Value the key's.
struct Parsed {
  LineKind Kind = LineKind::Other;
  std::string_view Name;
  std::string_view Value;
};

// Name and Value are views into body, so the caller must keep those bytes alive and unchanged
// while using them. Only the first "=" splits and a later ";" is not a comment: "a = b=c ; d"
// gives the key "a" and the value "b=c ; d".
Parsed ParseLine(std::string_view body) {
  // A byte order mark is not a blank, so Trim would leave it and a "[section]" on the first line
  // would not be seen as a header.
  if (body.starts_with(kUtf8Bom)) body.remove_prefix(kUtf8Bom.size());
  const std::string_view t = Trim(body);
  if (t.empty() || t[0] == ';' || t[0] == '#') return {};
  if (t[0] == '[') {
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return {};
    return {LineKind::Section, Trim(t.substr(1, close - 1)), {}};
  }
  const size_t equals = t.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view key = Trim(t.substr(0, equals));
  if (key.empty()) return {};
  return {LineKind::Key, key, Trim(t.substr(equals + 1))};
}

std::string Join(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines)
    text += line.Body + line.Break;
  return text;
}

} // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  std::optional<std::string> value;
  bool inSection = false;
  for (const Line& line : SplitLines(text)) {
    const Parsed p = ParseLine(line.Body);
    if (p.Kind == LineKind::Section) inSection = SameName(p.Name, section);
    // The value is copied because p views a line of the temporary list, which ends with the loop.
    // The search goes on after a match, so a later one wins, even from a repeated section.
    if (p.Kind == LineKind::Key && inSection && SameName(p.Name, key)) value = std::string(p.Value);
  }
  return value;
}

std::string UpdateSection(std::string_view text, const SectionValues& update) {
  std::vector<Line> lines = SplitLines(text);
  const auto firstBreak = std::find_if(lines.begin(), lines.end(),
                                       [](const Line& line) { return !line.Break.empty(); });
  const std::string lineBreak = firstBreak == lines.end() ? "\n" : firstBreak->Break;

  std::vector<bool> present(update.Values.size(), false);
  bool inSection = false;
  bool sectionSeen = false, firstSectionDone = false;
  size_t insertAfter = 0; // the first matching section's last key, or its header
  for (size_t i = 0; i < lines.size(); ++i) {
    const Parsed p = ParseLine(lines[i].Body);
    if (p.Kind == LineKind::Section) {
      // Any header met while inside a matching section ends the first one. Keys in later repeats
      // are still rewritten, but they no longer move insertAfter.
      if (inSection) firstSectionDone = true;
      inSection = SameName(p.Name, update.Section);
      if (inSection && !sectionSeen) insertAfter = i;
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (p.Kind != LineKind::Key || !inSection) continue;
    // Following keys rather than lines keeps additions above trailing blank lines and comments: in
    // "[a]", "x=1", "", "[b]" insertAfter goes from 0 to 1, so a new key of a lands at index 2,
    // before the blank line.
    if (!firstSectionDone) insertAfter = i;
    // p views the line's bytes, which a rewrite below replaces: the name is kept apart.
    const std::string name(p.Name);
    for (size_t k = 0; k < update.Values.size(); ++k) {
      if (!SameName(name, update.Values[k].Key)) continue;
      // The line is rebuilt without its old blanks: " Jump = W" set to "Up" becomes "Jump=Up". Its
      // Break is left as it was.
      lines[i].Body = name + "=" + update.Values[k].Value;
      present[k] = true;
    }
  }

  std::vector<Line> added;
  if (!sectionSeen) added.push_back({"[" + update.Section + "]", lineBreak});
  for (size_t k = 0; k < update.Values.size(); ++k)
    if (!present[k])
      added.push_back({update.Values[k].Key + "=" + update.Values[k].Value, lineBreak});
  if (added.empty()) return Join(lines);

  const size_t at = sectionSeen ? insertAfter + 1 : lines.size();
  // A last line without a break would otherwise run together with the first added one: "x=1" and
  // "y=2" would become "x=1y=2". The at > 0 test covers empty text, which has no line before the
  // insertion.
  if (at > 0 && lines[at - 1].Break.empty()) lines[at - 1].Break = lineBreak;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  return Join(lines);
}

bool ReadConfigText(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  text.clear();
  if (!std::filesystem::exists(path, ec)) return true;
  std::ifstream file(path, std::ios::binary);
  // A directory can sometimes be opened as a stream, so the file type is checked as well.
  if (!file || !std::filesystem::is_regular_file(path, ec)) {
    error = "Cannot read " + path + " (it is kept as it is)";
    return false;
  }
  std::stringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) {
    error = "Cannot read " + path + " (it is kept as it is)";
    return false;
  }
  text = bytes.str();
  return true;
}

bool UpdateConfigFile(const std::string& path, const std::vector<SectionValues>& updates,
                      std::string& error) {
  std::string text;
  if (!ReadConfigText(path, text, error)) return false;
  for (const SectionValues& update : updates)
    text = UpdateSection(text, update);
  return tv::ReplaceFile(path, text, error);
}

} // namespace config
