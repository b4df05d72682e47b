/*
 * Filters log lines and hands them to stderr and to registered sinks. The static helpers and the
 * channels all end in Log::Write, which reads one process-wide state guarded by a mutex.
 * LogCapture is a sink with a lifetime: it registers itself, gathers lines and restores the stderr
 * setting when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool info = true;
  bool toStderr = true;
};
// Built on first use, so logging works even from other static initializers.
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelTag(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Info && !s.info) return;
    if (s.toStderr) {
      std::fprintf(stderr, "%s%.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
    }
    // Sinks are copied and then called without the lock, so a sink may itself log or add and
    // remove sinks without deadlocking.
    sinks = s.sinks;
  }
  const std::string line(message);
  for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::SetInfoEnabled(bool on) {
  std::lock_guard lock(State().mutex);
  State().info = on;
}
bool Log::InfoEnabled() {
  std::lock_guard lock(State().mutex);
  return State().info;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  // Ids are not reused, and the map's ordering runs sinks in the order they were added.
  const int id = State().nextId++;
  State().sinks[id] = std::move(sink);
  return id;
}
void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}
void Log::SetStderrEnabled(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

void LogChannel::Info(std::string_view m) const {
  if (showInfo_) Log::Info(prefix_ + std::string(m));
}
void LogChannel::Warning(std::string_view m) const { Log::Warning(prefix_ + std::string(m)); }
void LogChannel::Error(std::string_view m) const { Log::Error(prefix_ + std::string(m)); }

LogCapture::LogCapture(bool quiet) {
  {
    // This scope must close before AddSink, which locks the same non-recursive mutex.
    std::lock_guard lock(State().mutex);
    restoreStderr_ = State().toStderr;
    if (quiet) State().toStderr = false;
  }
  sink_ = Log::AddSink([this](LogLevel l, const std::string& line) { lines_.emplace_back(l, line); });
}
LogCapture::~LogCapture() {
  Log::RemoveSink(sink_);
  Log::SetStderrEnabled(restoreStderr_);
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
size_t LogCapture::Count(std::string_view text) const {
  size_t n = 0;
  // Counts matching lines, not occurrences within a line.
  for (auto& [l, line] : lines_) n += line.find(text) != std::string::npos;
  return n;
}
std::string LogCapture::Joined() const {
  std::string out;
  for (auto& [l, line] : lines_) out += line + "\n";
  return out;
}

}  // namespace engine
