/*
 * Opens and closes the money bar and links the dealt notes to the counter. Opening runs in a fixed
 * order: deal, announce the price, clear the old tick, grow the bar, then pop the notes in once it
 * has its full size.
 */
#include "game/minigames/pilot/PilotGameOptionMoney.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/pilot/PilotGameState1Manager.h"

namespace Game::Scripts::Pilot {

using Engine::TransformTweens;

void PilotGameOptionMoney::ShowMoneyBar() {
  SetUp();
  HideTick();
  TransformTweens::Scale(transform(), Engine::Vec3(1), kOpenSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete(Engine::Bind(this, &PilotGameOptionMoney::ShowPrice));
}

void PilotGameOptionMoney::HideMoneyBar() {
  // Z stays at 1; just X and Y collapse.
  TransformTweens::Scale(transform(), Engine::Vec3(0, 0, 1), kCloseSeconds)
      .SetEase(Engine::Ease::OutBack);
}

// The deal comes first because the counter, on receiving the price, asks this bar for the slot of
// the right note. A null price means there is nothing to tap, so the counter is told to move on by
// itself.
void PilotGameOptionMoney::SetUp() {
  Engine::SpriteRef price = Deal();
  PilotGameState1Manager* counter = PilotGameState1Manager::Instance();
  if (!counter) return;
  if (price) {
    counter->SetCorrectMoney(price);
  } else {
    counter->PayWithoutNotes();  // no note to pay with (logged by the deal)
  }
}

void PilotGameOptionMoney::ShowPrice() { PopIn(); }

void PilotGameOptionMoney::ShowTick(Engine::Vec3 pos) {
  Engine::Transform* mark = tick.Get();
  if (!mark) return;
  mark->SetPosition(pos);
  TransformTweens::Scale(mark, Engine::Vec3(1), kTickSeconds).SetEase(Engine::Ease::OutBack);
}

void PilotGameOptionMoney::HideTick() {
  if (Engine::Transform* mark = tick.Get()) {
    // A tick still growing from ShowTick would otherwise scale itself back up after being hidden.
    Engine::Tweens::Kill(mark);
    mark->SetLocalScale(Engine::Vec3(0, 0, 1));
  }
}

}  // namespace Game::Scripts::Pilot
