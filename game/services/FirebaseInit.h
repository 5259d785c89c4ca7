// FirebaseInit: on an object of the start scene. It fixes the app-wide settings (120 frames
// per second, the screen never sleeps, one touch only), starts the analytics service's
// dependency check and loads "MENU" directly once the service is ready. A failed check writes
// its error line and loads "MENU" all the same: the game does not depend on analytics.
//
// The check completes on a worker thread. Its handler touches only a shared state block (never
// this component, which may be gone by then) and the thread-safe log; creating the app and
// switching collection on happen on the main thread when it sees the answer.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class FirebaseInit : public Engine::Behaviour {
 public:
  /// The analytics service is ready.
  bool IsDone() const { return state_->isDone.load(); }

 protected:
  void Start() override;

 private:
  struct State {
    std::atomic<bool> isDone{false};
    std::atomic<bool> available{false};  // written by the check's thread
    std::atomic<bool> failed{false};     // written by the check's thread
  };

  void InitFirebase();
  static Engine::Routine WaitInitDone(std::shared_ptr<State> state, std::function<bool()> answered);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};
