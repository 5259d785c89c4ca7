/*
 * Decides whether a shelf slot takes an item. A drop is checked and placed right here, while a tap
 * goes to the shelf control, which holds the picked-up item.
 */
#include "game/minigames/order1/OrderGame1Target.h"

#include "engine/core/GameObject.h"
#include "game/minigames/order1/OrderGame1Drag.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"

namespace Game::Scripts::OrderGame1 {

void OrderGame1Target::Awake() { image_ = gameObject()->GetComponent<Engine::Image>(); }

// Matches by picture, not by index. A slot without a sprite accepts nothing, or an item that also
// has none would match it.
bool OrderGame1Target::Accepts(const OrderGame1Drag* item) const {
  const Engine::Image* mine = image_.Get();
  return item && silhouette_ && !filled_ && mine && mine->sprite() &&
         item->Picture() == mine->sprite();
}

void OrderGame1Target::OnDrop(Engine::PointerEventData& data) {
  Engine::GameObject* dragged = data.pointerDrag.Get();
  auto* item = dragged ? dragged->GetComponent<OrderGame1Drag>() : nullptr;
  // Not this item's place: the item's own end of the drag fails it.
  if (!Accepts(item)) return;
  item->PlaceOn(this);
}

void OrderGame1Target::OnPointerClick(Engine::PointerEventData&) {
  if (OrderGame1ShelvesState2Control* shelf = OrderGame1ShelvesState2Control::Instance()) {
    shelf->DropLiftedOn(this);
  }
}

}  // namespace Game::Scripts::OrderGame1
