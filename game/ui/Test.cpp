/*
 * Subscribes in Start and unsubscribes in OnDestroy, keeping the control and the handle together
 * because removal needs both.
 */
#include "game/ui/Test.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Scripts::Ui {

void Test::Start() {
  ColliderControl* control = GetComponent<ColliderControl>();
  if (!control) {
    Engine::Log::Error(fmt::format(
        "Test: '{}' has no ColliderControl; add one (and a trigger collider) to hear entries",
        Name()));
    return;
  }
  colliderControl_ = control;
  handler_ = control->Event_TriggerEnter.Add(
      Engine::Bind(this, [](Test*, Engine::Collider2D&) { Engine::Log::Info(kLine); }));
}

void Test::OnDestroy() {
  // The control may have been destroyed before this component; its Ref is then empty and there is
  // no event to leave.
  if (ColliderControl* control = colliderControl_.Get()) {
    control->Event_TriggerEnter.Remove(handler_);
  }
  handler_ = {};
  colliderControl_.Reset();
}

}  // namespace Game::Scripts::Ui
