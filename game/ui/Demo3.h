// Demo3: the tutorial pointer shows a drag from one point to another until the button is
// clicked.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/TutorialPointerDemo.h"

namespace Game::Scripts::Ui {

class Demo3 : public TutorialPointerDemo {
 public:
  /// Where the drag hint starts and ends (their world positions when the hint starts).
  Engine::Ref<Engine::Transform> startPoint;
  Engine::Ref<Engine::Transform> endPoint;

 protected:
  void ShowHint(Zenk::Tutorial::TutorialManager& pointer) override;
};

}  // namespace Game::Scripts::Ui
