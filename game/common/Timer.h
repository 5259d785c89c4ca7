// Timer: a whole-second countdown run as a routine on a host behaviour. Deactivating or
// destroying the host ends the countdown without OnDone; destroying the timer stops it too.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Zenk::Common {

class Timer {
 public:
  explicit Timer(Engine::Behaviour* host);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  Engine::Event<> OnStart;
  /// The remaining whole seconds: at the start, then after every second.
  Engine::Event<int> OnTimeChange;
  Engine::Event<> OnDone;
  /// While true the countdown holds between seconds.
  bool PauseClock = false;
  bool IsRunning = false;

  /// Stops any countdown (without OnDone), then counts down `time` seconds on the host.
  void Start(int time, bool isUsingUnScaleTime);
  /// Idle again with 0 seconds left; raises OnDone when asked, running or not.
  void Stop(bool callDone = false);
  int CurrentTime() const { return currentTime_; }

 private:
  // The routine reaches the timer through `this`: safe because ~Timer stops it, and a dead
  // host has stopped it already.
  Engine::Routine Countdown(int time, bool unscaled);

  Engine::Ref<Engine::Behaviour> host_;
  Engine::RoutineHandle routine_;
  int currentTime_ = 0;
};

}  // namespace Zenk::Common
