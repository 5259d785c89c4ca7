/*
 * Fills the first shelf slot by slot from the dealt list, hiding the slots left over.
 */
#include "game/minigames/order1/OrderGame1ShelvesControl.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Game::Scripts::OrderGame1 {

void OrderGame1ShelvesControl::SetUp(const std::vector<Engine::SpriteRef>& sprites) {
  for (size_t k = 0; k < images.size(); ++k) {
    Engine::Image* slot = images[k].Get();
    if (!slot) continue;
    const bool shown = k < sprites.size() && sprites[k];
    slot->SetSprite(shown ? sprites[k] : nullptr);
    // Collecting an item turns its raycastTarget off and shrinks it to zero, so both are restored
    // here; otherwise a reused slot would be invisible and deaf to taps.
    slot->raycastTarget = shown;
    slot->transform()->SetLocalScale(Engine::Vec3(1));
    slot->gameObject()->SetActive(shown);
  }
  if (sprites.size() > images.size()) {
    Engine::Log::Error(
        fmt::format("OrderGame1ShelvesControl: {} items for {} slots; the rest are "
                    "left out",
                    sprites.size(), images.size()));
  }
}

}  // namespace Game::Scripts::OrderGame1
