// Reading a level source: statements, numbers, ranges and the messages that name file and line.
#include "levels/source.h"

#include "levels/compiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace databuild::level {
namespace {

constexpr size_t kMaxMessages = 25; // more than this at once only buries the first one

// A carriage return counts as space, so a file with Windows line ends reads the same as one with
// plain newlines.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

// Cuts the source into lines and each line into tokens at white space. Blank and comment lines
// yield no statement but are still counted, so Line matches an editor's count from 1.
std::vector<Statement> SplitStatements(std::string_view source) {
  std::vector<Statement> out;
  int lineNo = 0;
  size_t pos = 0;
  // pos equals the size for an empty source or after a final newline; substr accepts that position
  // and gives an empty line.
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // The comment is cut before the line is split, so a # ends the line even inside a word or
    // value.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    Statement s;
    s.Line = lineNo;
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsSpace(line[i]))
        ++i;
      if (i >= line.size()) break;
      size_t j = i;
      while (j < line.size() && !IsSpace(line[j]))
        ++j;
      const std::string token(line.substr(i, j - i));
      i = j;
      // The first token is the keyword, even with an = in it. Later tokens split at their first =,
      // so a=b=c gives key a and value b=c, while =5 has no key and stays a plain word.
      if (s.Word.empty()) {
        s.Word = token;
      } else if (const size_t eq = token.find('='); eq != std::string::npos && eq > 0) {
        s.Options.emplace_back(token.substr(0, eq), token.substr(eq + 1));
      } else {
        s.Words.push_back(token);
      }
    }
    if (!s.Word.empty()) out.push_back(std::move(s));
    if (end == source.size()) break;
  }
  return out;
}

void Diagnostics::Error(int line, const std::string& message) {
  messages_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
}

// Messages past the 25th are only counted: 30 of them give 25 lines and then (5 more).
void Diagnostics::Check() const {
  if (messages_.empty()) return;
  std::ostringstream all;
  for (size_t i = 0; i < messages_.size() && i < kMaxMessages; ++i)
    all << (i ? "\n" : "") << messages_[i];
  if (messages_.size() > kMaxMessages) all << "\n(" << messages_.size() - kMaxMessages << " more)";
  throw CompileError(all.str());
}

// from_chars takes no leading plus sign, so one is removed first. It does read inf and nan, which
// isfinite refuses. Reading has to reach the end of the text, so 5m fails. out changes only on
// success, which lets callers keep a fallback in it.
bool ParseFloat(std::string_view text, float& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// A number outside the range of int is refused, not wrapped, and 2.5 fails because reading stops
// at the point.
bool ParseInt(std::string_view text, int& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ParseRange(std::string_view text, Range& out) {
  const size_t dots = text.find("..");
  if (dots == std::string_view::npos) {
    float v = 0;
    if (!ParseFloat(text, v)) return false;
    out = {v, v};
    return true;
  }
  Range r;
  // 2..6 gives Lo 2 and Hi 6. An open end as in 2.. leaves an empty text, which ParseFloat
  // refuses.
  if (!ParseFloat(text.substr(0, dots), r.Lo) || !ParseFloat(text.substr(dots + 2), r.Hi))
    return false;
  if (r.Hi < r.Lo) return false;
  out = r;
  return true;
}

// A word at or past positional_ counts as missing even when it is there, since those places belong
// to flags.
std::string Args::Word(size_t i, const char* what) {
  if (i >= positional_ || i >= s_.Words.size()) {
    Error(s_.Word + ": " + what + " is missing");
    return {};
  }
  return s_.Words[i];
}

// Word has already reported a missing argument, so the empty text is not parsed. Either failure
// returns 0 and the handler carries on, which lets one run collect further messages.
float Args::Float(size_t i, const char* what) {
  const std::string w = Word(i, what);
  float v = 0;
  if (!w.empty() && !ParseFloat(w, v))
    Error(s_.Word + ": " + what + " \"" + w + "\" is not a number");
  return v;
}

int Args::Int(size_t i, const char* what) {
  const std::string w = Word(i, what);
  int v = 0;
  if (!w.empty() && !ParseInt(w, v))
    Error(s_.Word + ": " + what + " \"" + w + "\" is not a whole number");
  return v;
}

// The search starts past the positional words, so a name that happens to spell a flag is not taken
// for one.
bool Args::Flag(const char* name) {
  for (size_t i = positional_; i < s_.Words.size(); ++i) {
    if (s_.Words[i] != name) continue;
    usedFlags_.push_back(name);
    return true;
  }
  return false;
}

// Returns the first option with this key, or null. The pointer reaches into the statement's own
// options. The key is marked as used before its value is parsed, so a malformed value is not
// reported again as an unknown option.
const std::string* Args::Find(const char* key) {
  for (const auto& [k, v] : s_.Options) {
    if (k != key) continue;
    usedKeys_.push_back(key);
    return &v;
  }
  return nullptr;
}

std::string Args::Text(const char* key, const std::string& fallback) {
  const std::string* v = Find(key);
  return v ? *v : fallback;
}

float Args::Float(const char* key, float fallback) {
  const std::string* v = Find(key);
  if (!v) return fallback;
  float out = fallback;
  if (!ParseFloat(*v, out)) Error(s_.Word + ": " + key + "=" + *v + " is not a number");
  return out;
}

int Args::Int(const char* key, int fallback) {
  const std::string* v = Find(key);
  if (!v) return fallback;
  int out = fallback;
  if (!ParseInt(*v, out)) Error(s_.Word + ": " + key + "=" + *v + " is not a whole number");
  return out;
}

Range Args::RangeOpt(const char* key, Range fallback) {
  const std::string* v = Find(key);
  if (!v) return fallback;
  Range out = fallback;
  if (!ParseRange(*v, out))
    Error(s_.Word + ": " + key + "=" + *v + " is not a number or a range low..high");
  return out;
}

// Has to come after the last read: an option or flag counts as unknown simply because nothing has
// asked for it yet.
void Args::Finish() {
  for (const auto& [k, v] : s_.Options)
    if (std::find(usedKeys_.begin(), usedKeys_.end(), k) == usedKeys_.end())
      Error(s_.Word + ": unknown option " + k + "=" + v);
  for (size_t i = positional_; i < s_.Words.size(); ++i)
    if (std::find(usedFlags_.begin(), usedFlags_.end(), s_.Words[i]) == usedFlags_.end())
      Error(s_.Word + ": unexpected \"" + s_.Words[i] + "\"");
}

} // namespace databuild::level
