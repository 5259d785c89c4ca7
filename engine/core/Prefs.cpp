#include "engine/core/Prefs.h"

#include <fcntl.h>   // Required for: open()
#include <unistd.h>  // Required for: write(), fsync(), close()

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "prefs.json";

// Moves (or copies) a damaged file out of the way under a name that is not taken yet.
std::string KeepAside(const fs::path& path, bool copy = false) {
  for (int n = 1;; ++n) {
    fs::path aside = path;
    aside += n == 1 ? ".damaged" : fmt::format(".damaged-{}", n);
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    if (copy) {
      fs::copy_file(path, aside, ec);
    } else {
      fs::rename(path, aside, ec);
    }
    return ec ? std::string() : aside.string();
  }
}

void ReportDamaged(const fs::path& path, const std::string& why) {
  const std::string aside = KeepAside(path);
  if (aside.empty()) {
    Log::Error(
        fmt::format("Settings file '{}' could not be read ({}); starting with empty settings",
                    path.string(), why));
  } else {
    Log::Error(
        fmt::format("Settings file '{}' is damaged ({}); kept as '{}', starting with empty "
                    "settings",
                    path.string(), why, aside));
  }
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
  if (!fs::exists(path, ec)) return state;

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReportDamaged(path, std::strerror(errno));
    return state;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  in.close();
  std::string error;
  std::optional<Json> json = ParseJson(buffer.str(), &error);
  if (!json || !json->is_object()) {
    ReportDamaged(path, json ? "not a JSON object" : error);
    return state;
  }
  std::string skipped;
  for (const auto& [key, value] : json->items()) {
    if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
        value.get<int64_t>() <= std::numeric_limits<int>::max()) {
      state.values[key] = value.get<int>();
    } else if (value.is_number()) {
      state.values[key] = value.get<float>();
    } else if (value.is_string()) {
      state.values[key] = value.get<std::string>();
    } else {
      skipped += fmt::format("{}'{}'", skipped.empty() ? "" : ", ", key);
    }
  }
  if (!skipped.empty()) {
    // The next save drops those values: keep a copy of the file as it was, and save the clean
    // settings when the game quits.
    const std::string aside = KeepAside(path, /*copy=*/true);
    state.dirty = true;
    Log::Error(
        fmt::format("Settings file '{}' is damaged: the values of {} are not numbers or "
                    "strings and were skipped{}",
                    path.string(), skipped,
                    aside.empty() ? std::string() : fmt::format("; kept as '{}'", aside)));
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
    std::visit([&json, &key](const auto& v) { json[key] = v; }, value);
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
  if (ok) state.dirty = false;
  if (!ok) {
    Log::Error(fmt::format("Settings could not be saved to '{}': {}", path.string(),
                           ec ? ec.message() : std::strerror(savedErrno)));
    fs::remove(temp, ec);
  }
  return ok;
}

}  // namespace Engine
