// InternetManager: whether the device reports a network connection, and waiting until it does.
// The answer is the platform's (Engine::Network): no request is sent anywhere. Every wait checks
// one shared condition once per frame; a wait that starts while a connection is reported calls
// back at its first check (the next frame: a wait never ends in the step that began it).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zenk::Common {

class InternetManager {
 public:
  /// True when the platform reports that the device can reach a network, by mobile data or a
  /// local network.
  static bool IsInternetAvailable();
  /// Starts IEWaitInternet(callback) on `host` (a host that cannot run routines is logged and
  /// nothing waits).
  static Engine::RoutineHandle WaitInternet(Engine::Behaviour* host,
                                            std::function<void()> callback);
  /// Waits (checking once per frame) until a connection is reported, then runs `callback` (when
  /// given) and ends.
  static Engine::Routine IEWaitInternet(std::function<void()> callback);
  /// The one wait condition every wait shares, made on first use.
  static const std::function<bool()>& WaitCondition();
};

}  // namespace Zenk::Common
