// OrderGame1ShelvesControl: the first shelf of order game 1, sixteen items the child picks the
// wanted ones from. Its own scale opens it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1ShelvesControl : public Engine::Behaviour {
 public:
  // Scene data.
  /// The shelf's slots, each with an OrderGame1Item.
  std::vector<Engine::Ref<Engine::Image>> images;

  /// Shows `sprites[i]` on slot i, at full size and taking taps; a slot without a picture is
  /// hidden. Pictures beyond the slots are logged and left out.
  void SetUp(const std::vector<Engine::SpriteRef>& sprites);
};

}  // namespace Game::Scripts::OrderGame1
