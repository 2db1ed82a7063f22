// The engine log (debug.log): one line per call, flushed at once so a crash keeps every line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tv::detail {

class Log {
public:
  ~Log();
  void SetPath(const std::string& path);
  // The first enable starts the file afresh and writes the lines kept so far.
  void Enable(bool on);
  void Write(const std::string& line);
  const std::string& Path() const { return path_; }

private:
  void Open();
  void Emit(const std::string& line);

  static constexpr size_t kMaxPendingLines = 4096; // kept until the file is first enabled

  std::string path_;
  std::FILE* file_ = nullptr;
  bool enabled_ = false;
  bool everEnabled_ = false;
  std::vector<std::string> pending_;
};

} // namespace tv::detail
