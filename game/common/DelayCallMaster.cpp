/*
 * Wraps an action in a routine that suspends on an engine wait and calls it before or after that
 * wait. The timed variants get their wait from Seconds, which picks real or scaled time by the
 * flag. The loops make a new wait each round, after the action has returned.
 */
#include "game/common/DelayCallMaster.h"

namespace Zenk::Common {

using Engine::Routine;
using Engine::Wait;

namespace {
Wait Seconds(float time, bool unscaled) {
  return unscaled ? Wait::SecondsRealtime(time) : Wait::Seconds(time);
}
}  // namespace

Routine DelayCallMaster::WaitAndDoIE(float time, std::function<void()> OnComplete,
                                     bool isUsingUnscaleTime) {
  co_yield Seconds(time, isUsingUnscaleTime);
  if (OnComplete) OnComplete();
}

Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void(int)> action,
                                    bool isUsingUnscaleTime) {
  for (int n = 0;; ++n) {
    if (action) action(n);
    co_yield Seconds(timeRate, isUsingUnscaleTime);
  }
}

Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void()> action,
                                    bool isUsingUnscaleTime) {
  // Keeps the first call out of the routine's opening step; the overloads that pass an index call
  // there at once.
  co_yield Wait::NextFrame();
  for (;;) {
    if (action) action();
    co_yield Seconds(timeRate, isUsingUnscaleTime);
  }
}

Routine DelayCallMaster::RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                    bool isUsingUnscaleTime) {
  // With callTimes 3 and timeRate 2, the calls come at about 0, 2 and 4 seconds and the routine
  // ends at about 6.
  for (int n = 0; n < callTimes; ++n) {
    if (action) action(n);
    co_yield Seconds(timeRate, isUsingUnscaleTime);
  }
}

Routine DelayCallMaster::WaitForEndOfFrame(std::function<void()> action) {
  co_yield Wait::EndOfFrame();
  if (action) action();
}

Routine DelayCallMaster::WaitForFrame(std::function<void()> action, int frame) {
  if (frame > 0) co_yield Wait::Frames(frame);
  if (action) action();
}

}  // namespace Zenk::Common
