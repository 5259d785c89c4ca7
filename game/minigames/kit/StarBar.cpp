/*
 * Lights slots in order, with one counter serving as both the number lit and the index of the
 * next.
 */
#include "game/minigames/kit/StarBar.h"

#include "game/common/TweenManager.h"

namespace Game::Scripts::Kit {

int StarBar::LightNext() {
  if (IsFull()) return -1;
  // The counter moves on even if the slot's image is missing, so a gap does not block the bar.
  const int k = lit_++;
  if (Engine::Image* slot = slots[static_cast<size_t>(k)].Get()) {
    if (litSprite) slot->SetSprite(litSprite);
    Zenk::Common::TweenManager::Instance()->ScaleConfirm(slot->transform());
  }
  return k;
}

Engine::Image* StarBar::NextSlot() const {
  return IsFull() ? nullptr : slots[static_cast<size_t>(lit_)].Get();
}

}  // namespace Game::Scripts::Kit
