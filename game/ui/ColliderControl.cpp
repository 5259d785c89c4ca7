/*
 * Turns the physics callback into an event, handing on the same collider.
 */
#include "game/ui/ColliderControl.h"

namespace Game::Scripts::Ui {

void ColliderControl::OnTriggerEnter2D(Engine::Collider2D& other) {
  if (!Event_TriggerEnter.Empty()) Event_TriggerEnter.Invoke(other);
}

}  // namespace Game::Scripts::Ui
