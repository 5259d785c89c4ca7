// The engine log: info, warning and error lines, kept verbatim (rich-text colour tags
// included), sent to every sink. A console sink on standard error is on by default; tests read
// lines through a LogCapture. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error".
const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  int64_t frame = 0;  ///< the frame count when the line was written
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Adds a sink; the returned id removes it. Sinks are called under the log's lock, in the
  /// order they were added: a sink must not write to the log itself.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  /// Turns the standard-error console sink on or off (on by default).
  static void SetConsoleEnabled(bool enabled);

  /// Also writes every line to this file (replacing what it held); an empty path stops that.
  /// Returns false, with a warning on the console, when the file cannot be opened.
  static bool SetFile(const std::string& path);

  /// The frame number stamped on new lines; the world sets it every frame.
  static void SetFrame(int64_t frame);
};

/// Inside a catch block: what the exception being handled says ("unknown exception" for one that
/// is not a std::exception).
std::string CurrentExceptionText();

/// Records every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  /// The texts of the lines of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  /// True when a line of that level has exactly this text.
  bool Has(LogLevel level, std::string_view text) const;
  /// True when a line of that level contains this text.
  bool HasSubstring(LogLevel level, std::string_view part) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int sink_ = 0;
};

}  // namespace Engine
