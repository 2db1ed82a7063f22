// The engine log. Lines written before the log file is first enabled are kept (up to a limit)
// and written when it is, so start-up lines are not lost; after the log is switched off, lines
// are dropped.
#include "log.h"

namespace tv::detail {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::SetPath(const std::string& path) {
  if (path == path_) return;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_ = path;
  if (enabled_) Open();
}

void Log::Enable(bool on) {
  enabled_ = on;
  if (!on) return;
  if (!file_) Open();
  if (everEnabled_) return;
  everEnabled_ = true;
  for (const std::string& line : pending_)
    Emit(line);
  pending_.clear();
  pending_.shrink_to_fit();
}

void Log::Write(const std::string& line) {
  if (!everEnabled_) {
    if (pending_.size() < kMaxPendingLines) pending_.push_back(line);
    return;
  }
  if (enabled_) Emit(line);
}

void Log::Open() {
  if (path_.empty()) return;
  // Each run starts its log afresh; the file is opened once and appended to line by line.
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) std::fprintf(stderr, "cannot open the log file %s\n", path_.c_str());
}

void Log::Emit(const std::string& line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

} // namespace tv::detail
