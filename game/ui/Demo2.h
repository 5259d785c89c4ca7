// Demo2: a button glides back and forth between two points, `secondsEachWay` each way, and the
// tutorial pointer follows it until it is clicked. The button starts gliding when the demo is
// first enabled and glides on for as long as the demo lives.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ui/TutorialPointerDemo.h"

namespace Game::Scripts::Ui {

class Demo2 : public TutorialPointerDemo {
 public:
  /// The two ends of the button's way (their world positions, read every frame).
  Engine::Ref<Engine::Transform> startPoint;
  Engine::Ref<Engine::Transform> endPoint;
  float secondsEachWay = 2.0f;

 protected:
  /// Sets the button gliding from `startPoint` (unless it glides already); a following hint
  /// on it.
  void ShowHint(Zenk::Tutorial::TutorialManager& pointer) override;

 private:
  void MoveButton(float t);
  Engine::Tween glide_;
};

}  // namespace Game::Scripts::Ui
