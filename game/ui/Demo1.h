// Demo1: the tutorial pointer taps on a button until the button is clicked.
#pragma once

#include "game/ui/TutorialPointerDemo.h"

namespace Game::Scripts::Ui {

class Demo1 : public TutorialPointerDemo {
 protected:
  /// A tap hint at the button's position.
  void ShowHint(Zenk::Tutorial::TutorialManager& pointer) override;
};

}  // namespace Game::Scripts::Ui
