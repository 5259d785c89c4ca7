/*
 * Fills the shelf's slots from a list of pictures and finds the slot that shows a given one.
 */
#include "game/minigames/order2/OrderGame2ShelvesControl.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::OrderGame2 {

void OrderGame2ShelvesControl::SetUp(const std::vector<Engine::SpriteRef>& sprites) {
  if (sprites.size() > images.size()) {
    Engine::Log::Error(fmt::format(
        "OrderGame2ShelvesControl: {} pictures for {} places; the last ones are left off",
        sprites.size(), images.size()));
  }
  for (size_t k = 0; k < images.size(); ++k) {
    Engine::Image* slot = images[k].Get();
    if (!slot) continue;
    // An empty entry in the list hides its slot, just as a missing one does.
    const bool shown = k < sprites.size() && sprites[k];
    slot->gameObject()->SetActive(shown);
    // A tween still running on the slot would overwrite the scale and angle set below, so it is
    // ended first.
    Engine::Tweens::Kill(slot->transform());
    slot->transform()->SetLocalScale(Engine::Vec3(1));
    slot->transform()->SetLocalEulerAngles(Engine::Vec3(0));
    slot->SetSprite(shown ? sprites[k] : nullptr);
  }
}

Engine::Image* OrderGame2ShelvesControl::SlotOf(const Engine::SpriteRef& picture) const {
  if (!picture) return nullptr;
  for (const auto& slot : images) {
    // Hidden slots don't count; if two show the same picture, the first wins.
    if (slot && slot->gameObject()->ActiveSelf() && slot->sprite() == picture) return slot.Get();
  }
  return nullptr;
}

}  // namespace Game::Scripts::OrderGame2
