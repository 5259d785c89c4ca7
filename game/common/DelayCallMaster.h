// DelayCallMaster: waiting routines for a host to run (host->StartCoroutine(...)). Nothing runs
// until a host starts the routine; stopping it, or deactivating or destroying the host, cancels
// what has not happened yet. A missing action is skipped; the waits still take place.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace Zenk::Common {

class DelayCallMaster {
 public:
  /// Waits `time` seconds (real time with the flag, else scaled), then calls `OnComplete`.
  static Engine::Routine WaitAndDoIE(float time, std::function<void()> OnComplete,
                                     bool isUsingUnscaleTime = false);
  /// Endless: action(0) at once, then action(1), action(2)... every `timeRate` seconds.
  static Engine::Routine RepeatCall(float timeRate, std::function<void(int)> action,
                                    bool isUsingUnscaleTime = false);
  /// Endless: one frame first, then action() every `timeRate` seconds.
  static Engine::Routine RepeatCall(float timeRate, std::function<void()> action,
                                    bool isUsingUnscaleTime = false);
  /// action(0) at once, then up to action(callTimes - 1) `timeRate` apart; ends one more
  /// `timeRate` after the last call. `callTimes` <= 0 ends at once.
  static Engine::Routine RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                    bool isUsingUnscaleTime = false);
  /// Calls `action` at the end of the frame, after drawing.
  static Engine::Routine WaitForEndOfFrame(std::function<void()> action);
  /// Calls `action` after `frame` frames; at once when `frame` <= 0.
  static Engine::Routine WaitForFrame(std::function<void()> action, int frame = 1);
};

}  // namespace Zenk::Common
