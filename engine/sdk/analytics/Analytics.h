// The analytics SDK on desktop: a local event sink. The dependency check completes on a worker
// thread, as a mobile SDK's does; events are appended as JSON lines to analytics.jsonl in the
// data directory. Nothing personal is recorded: an event is its name, its parameters, the frame
// and the game time.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/World.h"

namespace Engine::Analytics {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableOther,
};

/// "Available", "UnavailablePermission"...
const char* StatusName(DependencyStatus status);

using ParameterValue = std::variant<int64_t, double, std::string>;
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

struct SentEvent {
  std::string name;
  Parameters parameters;
  int64_t frame = 0;
};

class AnalyticsService : public Service {
 public:
  explicit AnalyticsService(World& world);
  ~AnalyticsService() override;  // waits for a check still running

  /// Checks the service's dependencies on a worker thread (on the desktop there are none to
  /// miss: a data directory that cannot be written keeps the events in memory) and calls `done`
  /// there with the status, before the next frame begins. Only one check runs at a
  /// time; a second call while one runs gets its answer when that one ends.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  /// Creates the default app instance: opens the event file (when it cannot, one warning says
  /// why and events stay in memory).
  bool CreateDefaultApp();
  void SetAnalyticsCollectionEnabled(bool enabled);
  bool CollectionEnabled() const { return collectionEnabled_; }

  /// Records an event when collection is on (main thread). Events while it is off are dropped,
  /// as the mobile SDK drops them.
  void LogEvent(const std::string& name, const Parameters& parameters = {});

  /// Every event recorded this run, in order.
  const std::vector<SentEvent>& Sent() const { return sent_; }
  /// Where events go; empty when the world keeps no data directory (events stay in memory).
  const std::string& FilePath() const { return path_; }

  /// Tests: make the next checks report this status instead of checking the directory.
  void ForceStatusForTests(DependencyStatus status) { forced_ = status, forcedSet_ = true; }

 private:
  DependencyStatus Check() const;

  std::string dir_;
  std::string path_;
  std::ofstream file_;
  bool appCreated_ = false;
  bool collectionEnabled_ = false;
  std::vector<SentEvent> sent_;
  std::mutex checkMutex_;
  std::thread checker_;
  DependencyStatus forced_ = DependencyStatus::Available;
  bool forcedSet_ = false;
};

/// The world's analytics service.
AnalyticsService& Service();

}  // namespace Engine::Analytics
