/*
 * Fills the slots in order, with count_ as both the number taken and the next free index.
 */
#include "game/minigames/kit/CollectedRow.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/common/TweenManager.h"

namespace Game::Scripts::Kit {

void CollectedRow::Awake() { Clear(); }

int CollectedRow::Add(const Engine::SpriteRef& picture) {
  if (IsFull()) {
    Engine::Log::Error(
        fmt::format("CollectedRow: all {} slots are taken; the picture is left out", slots.size()));
    return -1;
  }
  const int k = count_++;
  // An unset slot still uses up its index, so Count goes up though nothing is shown.
  if (Engine::Image* slot = Slot(k)) {
    slot->SetSprite(picture);
    slot->gameObject()->SetActive(true);
    Zenk::Common::TweenManager::Instance()->ScaleToShow(slot->transform());
  }
  return k;
}

void CollectedRow::Clear() {
  count_ = 0;
  for (auto& slot : slots) {
    // The old sprite stays on the hidden image until Add replaces it.
    if (slot) slot->gameObject()->SetActive(false);
  }
}

Engine::Image* CollectedRow::Slot(int k) const {
  return k >= 0 && k < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(k)].Get()
                                                      : nullptr;
}

}  // namespace Game::Scripts::Kit
