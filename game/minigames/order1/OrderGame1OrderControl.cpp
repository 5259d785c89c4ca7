/*
 * Puts the wanted pictures on the order card and turns its button into the manager's ShowShelves
 * call; done_ lets one press through for each SetUp.
 */
#include "game/minigames/order1/OrderGame1OrderControl.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/minigames/order1/OrderGame1Manager.h"
#include "game/services/GAManager.h"

namespace Game::Scripts::OrderGame1 {

void OrderGame1OrderControl::SetUp(const std::vector<Engine::SpriteRef>& sprites) {
  done_ = false;
  for (size_t k = 0; k < orderItem.size(); ++k) {
    Engine::Image* picture = orderItem[k].Get();
    if (!picture) continue;
    // The bounds test comes first so sprites[k] is never read past its end. Three sprites on four
    // pictures leave the last one hidden.
    const bool shown = k < sprites.size() && sprites[k];
    picture->SetSprite(shown ? sprites[k] : nullptr);
    picture->gameObject()->SetActive(shown);
  }
  if (sprites.size() > orderItem.size()) {
    Engine::Log::Error("OrderGame1OrderControl: more wanted items than pictures on the card");
  }
}

void OrderGame1OrderControl::DoneButtonClick() {
  if (done_) return;  // the card is closing already
  done_ = true;
  GAManager::Instance()->OrderGame1_ClickCart();
  Own::AudioManager::Ins()->PlayButtonAud();
  if (OrderGame1Manager* game = OrderGame1Manager::Instance()) {
    game->ShowShelves();
  } else {
    Engine::Log::Error("OrderGame1OrderControl: no OrderGame1Manager to open the shelf");
  }
}

}  // namespace Game::Scripts::OrderGame1
