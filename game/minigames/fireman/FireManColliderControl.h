// FireManColliderControl: the catching trigger carried by the firefighter pair (the rescue
// sheet). It is the kit's trigger relay: every trigger body that runs into the sheet is passed
// on through Event_TriggerEnter, which the game's manager listens to.
#pragma once

#include "game/ui/ColliderControl.h"

namespace Game::Scripts::FireMan {

class FireManColliderControl : public Ui::ColliderControl {
 public:
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

}  // namespace Game::Scripts::FireMan
