#include "engine/core/Network.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

struct NetworkState : Service {
  explicit NetworkState(World&) {}
  std::optional<NetworkReachability> forced;
  int64_t readFrame = -1;
  NetworkReachability cached = NetworkReachability::NotReachable;
};

NetworkReachability ReadMachine() {
  std::ifstream file("/proc/net/route");
  if (!file) return NetworkReachability::NotReachable;
  std::ostringstream text;
  text << file.rdbuf();
  return Network::HasUsableRoute(text.str()) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable;
}

}  // namespace

bool Network::HasUsableRoute(std::string_view routeTable) {
  std::istringstream in{std::string(routeTable)};
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    if (iface == "lo") continue;
    unsigned value = 0;
    try {
      value = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
    } catch (const std::exception&) {
      continue;
    }
    if (value & kRouteUp) return true;
  }
  return false;
}

NetworkReachability Network::InternetReachability() {
  auto& state = World::Get().GetService<NetworkState>();
  if (state.forced) return *state.forced;
  if (state.readFrame != Time::FrameCount()) {
    state.cached = ReadMachine();
    state.readFrame = Time::FrameCount();
  }
  return state.cached;
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> value) {
  World::Get().GetService<NetworkState>().forced = value;
}

}  // namespace Engine
