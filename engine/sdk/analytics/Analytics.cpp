#include "engine/sdk/analytics/Analytics.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine::Analytics {
namespace {
constexpr const char* kFileName = "analytics.jsonl";
}

const char* StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

AnalyticsService::AnalyticsService(World& world) : dir_(world.Config().dataDir) {
  if (!dir_.empty()) path_ = (std::filesystem::path(dir_) / kFileName).string();
  // A check takes at most one frame: it runs on its worker while the frame that started it goes
  // on, and the next frame begins only once it has answered. So what the game sees of it
  // depends on frames alone, and a headless run with a seed repeats exactly.
  world.AddSystem(
      Phase::Input,
      [this] {
        std::lock_guard lock(checkMutex_);
        if (checker_.joinable()) checker_.join();
      },
      SystemOrder::kInputDevices - 1);
}

AnalyticsService::~AnalyticsService() {
  std::lock_guard lock(checkMutex_);
  if (checker_.joinable()) checker_.join();
}

DependencyStatus AnalyticsService::Check() const {
  // A data directory that cannot be written (read-only, or missing) is no missing dependency:
  // the events then stay in memory, which CreateDefaultApp says once.
  if (dir_.empty()) return DependencyStatus::Available;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  return DependencyStatus::Available;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  std::lock_guard lock(checkMutex_);
  if (checker_.joinable()) checker_.join();  // one check at a time
  const DependencyStatus forced = forced_;
  const bool forcedSet = forcedSet_;
  checker_ = std::thread([this, forced, forcedSet, done = std::move(done)] {
    const DependencyStatus status = forcedSet ? forced : Check();
    if (!done) return;
    try {
      done(status);
    } catch (...) {
      Log::Error(fmt::format("Analytics: the dependency check's handler failed: {}",
                             CurrentExceptionText()));
    }
  });
}

bool AnalyticsService::CreateDefaultApp() {
  if (appCreated_) return true;
  if (!path_.empty()) {
    errno = 0;
    file_.open(path_, std::ios::app);
    if (!file_) {
      Log::Warning(fmt::format("Analytics: '{}' cannot be written ({}); events stay in memory",
                               path_, errno ? std::strerror(errno) : "unknown reason"));
    }
  }
  appCreated_ = true;
  return true;
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }

void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
  if (!collectionEnabled_) return;
  sent_.push_back(SentEvent{name, parameters, Time::FrameCount()});
  if (!file_.is_open()) {
    if (!appCreated_ && !path_.empty()) CreateDefaultApp();
    if (!file_.is_open()) return;
  }
  Json line{{"name", name}, {"frame", Time::FrameCount()}, {"time", Time::Now()}};
  if (!parameters.empty()) {
    Json params = Json::object();
    for (const auto& [key, value] : parameters) {
      std::visit([&params, &name = key](const auto& v) { params[name] = v; }, value);
    }
    line["parameters"] = std::move(params);
  }
  file_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

AnalyticsService& Service() { return World::Get().GetService<AnalyticsService>(); }

}  // namespace Engine::Analytics
