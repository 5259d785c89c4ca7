// StarBar: a bar of slots that light up one by one as the child scores (the firefighter's eight
// stars). Each lit slot shows the lit picture with a little pop.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Kit {

class StarBar : public Engine::Behaviour {
 public:
  static constexpr float kPopSeconds = 0.3f;

  // Scene data.
  /// The slots, in the order they fill.
  std::vector<Engine::Ref<Engine::Image>> slots;
  /// The picture of a lit slot (an unlit one keeps the picture the scene gave it).
  Engine::SpriteRef litSprite;

  /// Lights the next slot and returns its index; -1 when every slot is lit already.
  int LightNext();
  /// The slot the next LightNext lights (null when full): where a flying star should land.
  Engine::Image* NextSlot() const;
  int LitCount() const { return lit_; }
  bool IsFull() const { return lit_ >= static_cast<int>(slots.size()); }

 private:
  int lit_ = 0;
};

}  // namespace Game::Scripts::Kit
