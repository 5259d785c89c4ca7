/*
 * Runs a one-time pointer hint between two markers. StartHint starts the pointer and a timer; the
 * timer, an outside call to StopHint or OnDisable ends it. Whichever comes first clears hinting_,
 * and the later ones do nothing.
 */
#include "game/minigames/order1/OrderGame1State2.h"

#include "engine/core/Log.h"
#include "game/common/TweenManager.h"
#include "game/guidance/TutorialManager.h"

namespace Game::Scripts::OrderGame1 {

using Zenk::Tutorial::TutorialManager;

void OrderGame1State2::StartHint() {
  if (hinted_) return;
  hinted_ = true;
  Engine::Transform* from = startTutorial.Get();
  Engine::Transform* to = stopTutorial.Get();
  TutorialManager* pointer = TutorialManager::Instance();
  if (!from || !to || !pointer) {
    Engine::Log::Error("OrderGame1State2: no drag hint (its markers or the pointer are missing)");
    // The end is reported here too, so a caller waiting for onHintEnd still gets it.
    if (onHintEnd) onHintEnd();
    return;
  }
  hinting_ = true;
  pointer_ = Engine::Ref(pointer);
  pointer->StartPointer(from->Position(), to->Position(), true);
  Zenk::Common::TweenManager::Instance()->TweenDelay(
      hintSeconds, Engine::Bind(this, &OrderGame1State2::StopHint), true);
}

void OrderGame1State2::StopHint() {
  if (!hinting_) return;
  hinting_ = false;
  if (TutorialManager* pointer = pointer_.Get()) pointer->Stop();
  if (onHintEnd) onHintEnd();
}

// Stops the pointer without running onHintEnd.
void OrderGame1State2::OnDisable() {
  if (!hinting_) return;
  hinting_ = false;
  if (TutorialManager* pointer = pointer_.Get()) pointer->Stop();
}

}  // namespace Game::Scripts::OrderGame1
