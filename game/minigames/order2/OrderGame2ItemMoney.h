// OrderGame2ItemMoney: one note slot of the money bar. Its click (wired by the template) hands
// its note to the game to judge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::OrderGame2 {

class OrderGame2ItemMoney : public Engine::Behaviour {
 public:
  /// Its own image, taken when it is created.
  Engine::Ref<Engine::Image> image;

  void ItemClick();

 protected:
  void Awake() override { image = Engine::Ref(GetComponent<Engine::Image>()); }
};

}  // namespace Game::Scripts::OrderGame2
