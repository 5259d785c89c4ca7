/*
 * Keeps one platform per world in a service that starts with a fallback refusing everything, so
 * Get has an object to return even when no backend has installed one.
 */
#include "engine/core/Platform.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

/// The platform of a world no backend gave one: nothing is reachable or opened.
class NoPlatform final : public Platform {
 public:
  NetworkReachability InternetReachability() override { return NetworkReachability::NotReachable; }
  bool LaunchApp(const std::string& appId) override {
    Log::Error(fmt::format("Platform: no backend can start '{}'", appId));
    return false;
  }
  bool OpenUrl(const std::string& url) override {
    Log::Error(fmt::format("Platform: no backend can open '{}'", url));
    return false;
  }
};

struct PlatformState final : Service {
  explicit PlatformState(World&) : platform(std::make_shared<NoPlatform>()) {}
  std::shared_ptr<Platform> platform;
};

}  // namespace

Platform& Platform::Get() { return *World::Get().GetService<PlatformState>().platform; }

// Drops the world's share of the previous platform, so a reference from an earlier Get must not be
// used after this. Passing null brings the fallback back.
void Platform::Install(std::shared_ptr<Platform> platform) {
  auto& state = World::Get().GetService<PlatformState>();
  state.platform = platform ? std::move(platform) : std::make_shared<NoPlatform>();
}

}  // namespace Engine
