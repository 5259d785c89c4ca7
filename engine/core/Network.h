// Network reachability: whether the device could reach the internet, without sending anything.
// The answer is the platform's (engine/core/Platform.h: on the desktop, whether a network route
// is up; headless, always reachable), asked at most once per frame. Tests and the automation
// front end force an answer.
#pragma once

#include <optional>

namespace Engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Network {
 public:
  /// How the internet can be reached now.
  static NetworkReachability InternetReachability();
  /// Forces the answer for this world (tests, and an automation driver); nullopt asks the
  /// platform again.
  static void SetReachabilityOverride(std::optional<NetworkReachability> value);
};

}  // namespace Engine
