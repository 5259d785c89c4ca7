// OrderGame2Item: one thing on the shelf. Its click (wired by the template) hands its picture
// to the game to judge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::Scripts::OrderGame2 {

class OrderGame2Item : public Engine::Behaviour {
 public:
  /// Its own image and rectangle, taken when it is created.
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::RectTransform> rect;

  void ItemClick();

 protected:
  void Awake() override;
};

}  // namespace Game::Scripts::OrderGame2
