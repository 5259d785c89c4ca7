/*
 * Passes the button's position at that moment, not the button itself.
 */
#include "game/ui/Demo1.h"

#include "engine/core/Transform.h"

namespace Game::Scripts::Ui {

void Demo1::ShowHint(Zenk::Tutorial::TutorialManager& pointer) {
  pointer.StartPointer(button->transform()->Position());
}

}  // namespace Game::Scripts::Ui
