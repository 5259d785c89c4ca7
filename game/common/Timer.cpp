/*
 * Runs the countdown as a coroutine on the host, with the handle, flags and remaining seconds
 * shared between it and the public methods. Start always stops the previous run first, so one
 * countdown is active at a time.
 */
#include "game/common/Timer.h"

namespace Zenk::Common {

using Engine::Wait;

Timer::Timer(Engine::Behaviour* host) : host_(host) {}

Timer::~Timer() {
  if (routine_ && host_) host_->StopCoroutine(routine_);
}

void Timer::Start(int time, bool isUsingUnScaleTime) {
  Stop(false);
  if (!host_) return;
  routine_ = host_->StartCoroutine(Countdown(time, isUsingUnScaleTime));
}

void Timer::Stop(bool callDone) {
  IsRunning = false;
  currentTime_ = 0;
  if (routine_ && host_) host_->StopCoroutine(routine_);
  routine_ = {};
  if (callDone) OnDone.Invoke();
}

Engine::Routine Timer::Countdown(int time, bool unscaled) {
  PauseClock = false;
  IsRunning = true;
  OnStart.Invoke();
  currentTime_ = time;
  OnTimeChange.Invoke(currentTime_);
  for (;;) {
    // Tested before the wait, so Start(2) reports 2, 1, 0 and then finishes.
    if (currentTime_ <= 0) {
      IsRunning = false;
      // Cleared before OnDone, so a handler that calls Start does not stop the routine it is
      // running in.
      routine_ = {};
      OnDone.Invoke();
      co_return;
    }
    while (PauseClock) co_yield Wait::NextFrame();
    co_yield unscaled ? Wait::SecondsRealtime(1) : Wait::Seconds(1);
    --currentTime_;
    OnTimeChange.Invoke(currentTime_);
  }
}

}  // namespace Zenk::Common
