/*
 * Passes a clicked shelf thing's image to the game manager, which judges it by its sprite; without
 * a manager nothing happens.
 */
#include "game/minigames/order2/OrderGame2Item.h"

#include "game/minigames/order2/OrderGame2Manager.h"

namespace Game::Scripts::OrderGame2 {

void OrderGame2Item::Awake() {
  image = Engine::Ref(GetComponent<Engine::Image>());
  rect = Engine::Ref(Engine::RectTransform::Of(gameObject()));
}

void OrderGame2Item::ItemClick() {
  if (OrderGame2Manager* game = OrderGame2Manager::Instance()) game->CheckItem(image.Get());
}

}  // namespace Game::Scripts::OrderGame2
