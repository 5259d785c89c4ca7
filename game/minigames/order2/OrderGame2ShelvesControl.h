// OrderGame2ShelvesControl: the shelf's twelve slots, each a picture with its OrderGame2Item.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::OrderGame2 {

class OrderGame2ShelvesControl : public Engine::Behaviour {
 public:
  // Scene data.
  /// The slots, left to right and top to bottom.
  std::vector<Engine::Ref<Engine::Image>> images;

  /// Slot k shows `sprites[k]` at full size; a slot without a picture is hidden. More pictures
  /// than slots are logged and left off.
  void SetUp(const std::vector<Engine::SpriteRef>& sprites);
  /// The slot showing `picture` (null: none).
  Engine::Image* SlotOf(const Engine::SpriteRef& picture) const;
};

}  // namespace Game::Scripts::OrderGame2
