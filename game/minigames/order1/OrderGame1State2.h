// OrderGame1State2: the root of order game 1's placing phase. When the phase shows, a drag hint
// (the hand pointer) slides from the first item's home to its silhouette; it stops after a
// while or at the first drag or pick-up, whichever comes first.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/common/SceneInstance.h"
#include "game/guidance/TutorialManager.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1State2 : public Engine::Behaviour {
 public:
  static OrderGame1State2* Instance() {
    return Zenk::Common::SceneInstance<OrderGame1State2>::Get();
  }

  // Scene data.
  /// The drag hint's start and end.
  Engine::Ref<Engine::Transform> startTutorial, stopTutorial;
  /// How long the hint shows at most (real seconds).
  float hintSeconds = 15.0f;
  /// Runs once when the hint ends (by its time or by the child); bind it weakly.
  std::function<void()> onHintEnd;

  /// Starts the hint (once per phase).
  void StartHint();
  /// Ends the hint if it shows.
  void StopHint();
  bool IsHinting() const { return hinting_; }

 protected:
  void OnDisable() override;

 private:
  bool hinting_ = false;
  bool hinted_ = false;
  Engine::Ref<Zenk::Tutorial::TutorialManager> pointer_;
};

}  // namespace Game::Scripts::OrderGame1
