/*
 * Sends each log line to stderr, an optional file and the registered sinks, all from one shared
 * state. Write stamps the line with the current frame and delivers it under the state's mutex, so
 * every output gets lines in the same order. LogCapture is one such sink: it collects lines from
 * construction to destruction and answers queries about them under a mutex of its own.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <exception>

namespace Engine {
namespace {

// The mutex guards everything but frame, which is atomic and is read and set without the lock.
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool console = true;
  std::atomic<int64_t> frame{0};
  std::FILE* file = nullptr;
};

LogState& State() {
  static LogState state;  // function-local: usable from static initialisers and at exit
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  LogLine line{level, std::string(text), s.frame.load(std::memory_order_relaxed)};
  // Held while the sinks run, so a sink must not call Write, AddSink or RemoveSink: the mutex is
  // not recursive.
  std::lock_guard lock(s.mutex);
  if (s.console) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  }
  if (s.file) {
    std::fprintf(s.file, "%lld [%s] %s\n", static_cast<long long>(line.frame), LogLevelName(level),
                 line.text.c_str());
    // Flushed per line, so lines already written survive a crash of the process.
    std::fflush(s.file);
  }
  for (auto& [id, sink] : s.sinks) sink(line);
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "w");
  // Goes straight to stderr, because Write would lock the mutex already held here.
  if (!s.file)
    std::fprintf(stderr, "[warning] the log file '%s' cannot be written\n", path.c_str());
  return s.file != nullptr;
}

std::string CurrentExceptionText() {
  try {
    // Rethrows the exception being handled, so call this only from within a catch block; with none
    // active, the program terminates.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Ids count up and are not reused, so an old id cannot remove a later sink.
  const int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}

void Log::SetFrame(int64_t frame) { State().frame.store(frame, std::memory_order_relaxed); }

LogCapture::LogCapture() {
  // The sink keeps a pointer to this object, which must stay at its address while registered.
  sink_ = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

// RemoveSink waits for a Write in progress, so no sink call can reach the members once they are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const LogLine& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const LogLine& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

bool LogCapture::HasSubstring(LogLevel level, std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const LogLine& l : lines_)
    if (l.level == level && l.text.find(part) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const LogLine& l : lines_) n += l.level == level ? 1 : 0;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace Engine
