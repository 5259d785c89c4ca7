/*
 * Reduces the platform's reachability to a yes or no, and lets a routine sleep on that answer
 * before running a callback.
 */
#include "game/common/InternetManager.h"

#include "engine/core/Log.h"
#include "engine/core/Network.h"

namespace Zenk::Common {

bool InternetManager::IsInternetAvailable() {
  return Engine::Network::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

const std::function<bool()>& InternetManager::WaitCondition() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // between calls.
  static const std::function<bool()> ieWaitInternet = [] { return IsInternetAvailable(); };
  return ieWaitInternet;
}

Engine::Routine InternetManager::IEWaitInternet(std::function<void()> callback) {
  co_yield Engine::Wait::Until(WaitCondition());
  if (callback) callback();
}

Engine::RoutineHandle InternetManager::WaitInternet(Engine::Behaviour* host,
                                                    std::function<void()> callback) {
  if (!host) {
    Engine::Log::Error("InternetManager: WaitInternet needs a host; nothing waits");
    return {};
  }
  return host->StartCoroutine(IEWaitInternet(std::move(callback)));
}

}  // namespace Zenk::Common
