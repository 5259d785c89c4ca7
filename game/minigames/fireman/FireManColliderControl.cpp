/*
 * Hands each 2D trigger entry unchanged to the base class's handler.
 */
#include "game/minigames/fireman/FireManColliderControl.h"

namespace Game::Scripts::FireMan {

void FireManColliderControl::OnTriggerEnter2D(Engine::Collider2D& other) {
  Ui::ColliderControl::OnTriggerEnter2D(other);
}

}  // namespace Game::Scripts::FireMan
