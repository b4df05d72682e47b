#pragma once
// Log: plain lines with a prefix naming their component. Information lines can be switched off
// (globally, or per channel through its showLog flag); warnings and errors always pass.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Information lines are on by default.
  static void SetInfoEnabled(bool on);
  static bool InfoEnabled();

  // Sinks receive every line that passes. The default sink writes to stderr; tests swap it.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetStderrEnabled(bool on);
};

// A component's log: its prefix ("[GuiController] ") and its own switch for information lines.
class LogChannel {
 public:
  explicit LogChannel(std::string prefix = {}, bool showInfo = true) : prefix_(std::move(prefix)), showInfo_(showInfo) {}
  void Info(std::string_view message) const;
  void Warning(std::string_view message) const;
  void Error(std::string_view message) const;
  void SetShowInfo(bool on) { showInfo_ = on; }
  bool ShowInfo() const { return showInfo_; }
  const std::string& Prefix() const { return prefix_; }

 private:
  std::string prefix_;
  bool showInfo_;
};

// Collects lines while alive (tests).
class LogCapture {
 public:
  LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  std::string Joined() const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines_;
  int sink_;
  bool restoreStderr_;
};

}  // namespace engine
