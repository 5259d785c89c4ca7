/*
 * Passes a clicked note's image to the manager's payment check; without a manager nothing happens.
 */
#include "game/minigames/order2/OrderGame2ItemMoney.h"

#include "game/minigames/order2/OrderGame2Manager.h"

namespace Game::Scripts::OrderGame2 {

void OrderGame2ItemMoney::ItemClick() {
  if (OrderGame2Manager* game = OrderGame2Manager::Instance()) game->CheckItemMoney(image.Get());
}

}  // namespace Game::Scripts::OrderGame2
