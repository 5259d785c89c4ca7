// Network reachability: whether the machine could reach the internet, without sending anything.
// On Linux it is reachable when an interface other than loopback has a route that is up
// (/proc/net/route); the answer is read at most once per frame. Tests force an answer.
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Network {
 public:
  /// How the internet can be reached now (desktop: by local network, or not at all).
  static NetworkReachability InternetReachability();
  /// Forces the answer for this world (tests, and an automation driver); nullopt reads the
  /// machine again.
  static void SetReachabilityOverride(std::optional<NetworkReachability> value);
  /// True when a routing table in the format of /proc/net/route has a route that is up on an
  /// interface other than loopback.
  static bool HasUsableRoute(std::string_view routeTable);
};

}  // namespace Engine
