// Reading a level source: lines of "keyword argument ... key=value ...", "#" comments, and the
// messages that point back at a file and line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace databuild::level {

struct Statement {
  int Line = 0;
  std::string Word;
  std::vector<std::string> Words;                           // arguments without "="
  std::vector<std::pair<std::string, std::string>> Options; // key=value, in order
};

std::vector<Statement> SplitStatements(std::string_view source);

// Collects messages; Check throws them all at once as one CompileError.
class Diagnostics {
public:
  explicit Diagnostics(std::string file) : file_(std::move(file)) {}
  void Error(int line, const std::string& message);
  bool Any() const { return !messages_.empty(); }
  void Check() const; // throws CompileError when any message was recorded
  const std::string& File() const { return file_; }

private:
  std::string file_;
  std::vector<std::string> messages_;
};

// A number range "a..b" (or one number a, meaning a..a).
struct Range {
  float Lo = 0, Hi = 0;
};

bool ParseFloat(std::string_view text, float& out);
bool ParseInt(std::string_view text, int& out);
bool ParseRange(std::string_view text, Range& out);

// One statement's arguments: the first `positional` words in their order, then bare flag words
// (solid, flip, ...) and key=value options in any order. Finish reports whatever was left unread.
class Args {
public:
  Args(const Statement& s, Diagnostics& d, size_t positional)
      : s_(s), d_(d), positional_(positional) {}

  size_t Count() const { return s_.Words.size(); }
  // Positional argument i; records an error (naming `what`) when missing or not a number.
  std::string Word(size_t i, const char* what);
  float Float(size_t i, const char* what);
  int Int(size_t i, const char* what);
  // A bare flag word after the positional ones: consumed when present.
  bool Flag(const char* name);
  // key=value options.
  std::string Text(const char* key, const std::string& fallback);
  float Float(const char* key, float fallback);
  int Int(const char* key, int fallback);
  Range RangeOpt(const char* key, Range fallback);
  // Errors for unread options and flags.
  void Finish();

  void Error(const std::string& message) { d_.Error(s_.Line, message); }
  int Line() const { return s_.Line; }

private:
  const std::string* Find(const char* key);
  const Statement& s_;
  Diagnostics& d_;
  size_t positional_;
  std::vector<std::string> usedKeys_;
  std::vector<std::string> usedFlags_;
};

} // namespace databuild::level
