/*
 * Keeps the Image found on its own object at waking and passes it to the manager on a tap, so the
 * verdict rests on the picture shown.
 */
#include "game/minigames/order1/OrderGame1Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/order1/OrderGame1Manager.h"

namespace Game::Scripts::OrderGame1 {

void OrderGame1Item::Awake() { image_ = gameObject()->GetComponent<Engine::Image>(); }

void OrderGame1Item::ItemClick() {
  if (OrderGame1Manager* game = OrderGame1Manager::Instance()) {
    game->CheckItem(image_.Get());
  } else {
    Engine::Log::Error("OrderGame1Item: no OrderGame1Manager to judge the tap");
  }
}

}  // namespace Game::Scripts::OrderGame1
