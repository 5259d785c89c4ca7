/*
 * Registers one command that forces the game to see no network, or lifts that override again.
 */
#include "app/automation/NetworkCommand.h"

#include <optional>

#include "app/automation/Automation.h"
#include "engine/core/Network.h"

namespace App {

void RegisterNetworkCommand(Automation& automation) {
  automation.Register("network", [](const Engine::Json& args) {
    const auto it = args.find("available");
    // A missing or non-boolean value, such as 1, is refused before the override is touched.
    if (it == args.end() || !it->is_boolean()) {
      throw CommandError("network takes \"available\": true or false");
    }
    const bool available = it->get<bool>();
    Engine::Network::SetReachabilityOverride(
        available ? std::nullopt : std::optional(Engine::NetworkReachability::NotReachable));
    return Engine::Json{{"available", available}};
  });
}

}  // namespace App
