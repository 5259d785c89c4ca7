/*
 * Answers from state kept per world: a forced value wins, otherwise the platform is asked on the
 * first call in a frame and its answer serves until the frame count changes.
 */
#include "engine/core/Network.h"

#include <cstdint>

#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct NetworkState : Service {
  explicit NetworkState(World&) {}
  std::optional<NetworkReachability> forced;
  // Differs from frame 0, so a first call in that frame still asks the platform.
  int64_t readFrame = -1;
  NetworkReachability cached = NetworkReachability::NotReachable;
};

}  // namespace

NetworkReachability Network::InternetReachability() {
  auto& state = World::Get().GetService<NetworkState>();
  if (state.forced) return *state.forced;
  if (state.readFrame != Time::FrameCount()) {
    state.cached = Platform::Get().InternetReachability();
    state.readFrame = Time::FrameCount();
  }
  return state.cached;
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> value) {
  World::Get().GetService<NetworkState>().forced = value;
}

}  // namespace Engine
