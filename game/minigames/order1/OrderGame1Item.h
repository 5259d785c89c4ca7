// OrderGame1Item: one item of the first shelf. A tap on it is judged by the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1Item : public Engine::Behaviour {
 public:
  /// Its own image (taken when it wakes).
  Engine::Image* Picture() const { return image_.Get(); }
  /// The tap (relayed from the item's click): reports the item to OrderGame1Manager.
  void ItemClick();

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Image> image_;
};

}  // namespace Game::Scripts::OrderGame1
