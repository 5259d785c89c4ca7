#include "engine/core/Prefs.h"

#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: fstat()
#include <unistd.h>    // Required for: read(), write(), fsync(), close()

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "prefs.json";

// A settings file is a few hundred bytes; anything much larger is not one of ours, and is
// refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Moves (or copies) a damaged file out of the way under a name that is not taken yet. Empty,
// with `why` set, when it cannot.
std::string KeepAside(const fs::path& path, std::string& why, bool copy = false) {
  for (int n = 1;; ++n) {
    fs::path aside = path;
    aside += n == 1 ? ".damaged" : fmt::format(".damaged-{}", n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (copy) {
      fs::copy_file(path, aside, ec);
    } else {
      fs::rename(path, aside, ec);
    }
    if (ec) why = ec.message();
    return ec ? std::string() : aside.string();
  }
}

void ReportDamaged(const fs::path& path, const std::string& why) {
  std::string asideError;
  const std::string aside = KeepAside(path, asideError);
  if (aside.empty()) {
    Log::Error(
        fmt::format("Settings file '{}' is damaged ({}) and cannot be kept aside ({}); starting "
                    "with empty settings",
                    path.string(), why, asideError));
  } else {
    Log::Error(
        fmt::format("Settings file '{}' is damaged ({}); kept as '{}', starting with empty "
                    "settings",
                    path.string(), why, aside));
  }
}

// The whole file, or nothing with `why` set: only a regular file of at most kMaxFileBytes is
// read (a named pipe or a device in its place would block or never end).
std::optional<std::string> ReadSettingsFile(const fs::path& path, std::string& why) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) {
    why = ec.message();
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    why = "not a regular file";
    return std::nullopt;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) why = std::strerror(errno);
  if (ok && !S_ISREG(info.st_mode)) {
    why = "not a regular file";
    ok = false;
  }
  if (ok && static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
    why = fmt::format("{} bytes, more than a settings file ever holds", info.st_size);
    ok = false;
  }
  // Read at most one byte more than the limit: a file growing meanwhile is refused too.
  char buffer[4096];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      text.append(buffer, static_cast<size_t>(n));
      if (text.size() > kMaxFileBytes) {
        why = "more than a settings file ever holds";
        ok = false;
      }
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return text;
}

// A JSON number as a stored value: whole numbers that fit an int are ints, other numbers that
// fit a float are floats. A number out of those ranges is not converted (nothing).
std::optional<World::PrefsState::Value> NumberValue(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(n);
  }
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

void AddName(std::string& list, const std::string& key) {
  list += fmt::format("{}'{}'", list.empty() ? "" : ", ", key);
}

World::PrefsState& Loaded() {
  World& world = World::Get();
  World::PrefsState& state = world.prefs;
  if (state.loaded) return state;
  state.loaded = true;
  const std::string file = Prefs::FilePath();
  if (file.empty()) return state;
  const fs::path path(file);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return state;

  std::string why;
  const std::optional<std::string> text = ReadSettingsFile(path, why);
  if (!text) {
    ReportDamaged(path, why);
    return state;
  }
  std::string error;
  std::optional<Json> json = ParseJson(*text, &error);
  if (!json || !json->is_object()) {
    ReportDamaged(path, json ? "not a JSON object" : error);
    return state;
  }
  std::string skipped, outOfRange;
  for (const auto& [key, value] : json->items()) {
    if (value.is_number()) {
      if (std::optional<World::PrefsState::Value> number = NumberValue(value)) {
        state.values[key] = std::move(*number);
      } else {
        AddName(outOfRange, key);
      }
    } else if (value.is_string()) {
      state.values[key] = value.get<std::string>();
    } else {
      AddName(skipped, key);
    }
  }
  if (!skipped.empty() || !outOfRange.empty()) {
    // The next save drops those values: keep a copy of the file as it was, and save the clean
    // settings when the game quits.
    std::string asideError;
    const std::string aside = KeepAside(path, asideError, /*copy=*/true);
    state.dirty = true;
    std::string what;
    if (!skipped.empty()) {
      what = fmt::format("the values of {} are not numbers or strings", skipped);
    }
    if (!outOfRange.empty()) {
      what += fmt::format("{}the values of {} are out of range", what.empty() ? "" : " and ",
                          outOfRange);
    }
    Log::Error(fmt::format("Settings file '{}' is damaged: {} and were skipped{}", path.string(),
                           what,
                           aside.empty() ? fmt::format("; it cannot be kept aside ({})", asideError)
                                         : fmt::format("; kept as '{}'", aside)));
  }
  return state;
}

template <class T>
const T* Find(std::string_view key) {
  auto& values = Loaded().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a directory (EINVAL); they need no sync of it.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return ok;
}

}  // namespace

std::string Prefs::FilePath() {
  const std::string& dir = World::Get().app.dataPath;
  return dir.empty() ? std::string() : (fs::path(dir) / kFileName).string();
}

namespace {
void Put(std::string_view key, World::PrefsState::Value value) {
  World::PrefsState& state = Loaded();
  state.values.insert_or_assign(std::string(key), std::move(value));
  state.dirty = true;
}
}  // namespace

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

int Prefs::GetInt(std::string_view key, int fallback) {
  const int* v = Find<int>(key);
  return v ? *v : fallback;
}
float Prefs::GetFloat(std::string_view key, float fallback) {
  const float* v = Find<float>(key);
  return v ? *v : fallback;
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) {
  auto& values = Loaded().values;
  return values.find(key) != values.end();
}

void Prefs::DeleteKey(std::string_view key) {
  auto& values = Loaded().values;
  if (auto it = values.find(key); it != values.end()) {
    values.erase(it);
    World::Get().prefs.dirty = true;
  }
}

void Prefs::DeleteAll() {
  World::PrefsState& state = Loaded();
  state.dirty = state.dirty || !state.values.empty();
  state.values.clear();
}

bool Prefs::Save() {
  World::PrefsState& state = Loaded();
  const std::string file = FilePath();
  if (file.empty()) return true;  // in memory only
  Json json = Json::object();
  for (const auto& [key, value] : state.values) {
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
      Log::Warning(fmt::format("Setting '{}' is not a finite number and is not saved", key));
      continue;
    }
    std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
  }
  const std::string text = json.dump(2) + "\n";

  const fs::path path(file);
  const fs::path temp = fs::path(file + ".tmp");
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::remove(temp, ec);  // a stale temporary file, even a read-only one, must not block saving
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  // The rename is only durable once the directory entry is on disk too.
  if (ok && !SyncDirectory(path.parent_path())) {
    Log::Warning(fmt::format("Settings saved to '{}', but its directory could not be synced: {}",
                             path.string(), std::strerror(errno)));
  }
  if (ok) state.dirty = false;
  if (!ok) {
    Log::Error(fmt::format("Settings could not be saved to '{}': {}", path.string(),
                           ec ? ec.message() : std::strerror(savedErrno)));
    fs::remove(temp, ec);
  }
  return ok;
}

}  // namespace Engine
