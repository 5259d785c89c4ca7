// CollectedRow: the row of things the child has gathered so far (the shop's items taken from
// the shelf). Each one pops into the next free slot.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Kit {

class CollectedRow : public Engine::Behaviour {
 public:
  // Scene data.
  /// The slots, left to right; each hidden until it holds something.
  std::vector<Engine::Ref<Engine::Image>> slots;

  /// Puts `picture` into the next free slot with a pop; its index, or -1 (logged) when full.
  int Add(const Engine::SpriteRef& picture);
  /// Empties every slot.
  void Clear();
  int Count() const { return count_; }
  bool IsFull() const { return count_ >= static_cast<int>(slots.size()); }
  /// The slot `k` (null outside the row).
  Engine::Image* Slot(int k) const;

 protected:
  void Awake() override;

 private:
  int count_ = 0;
};

}  // namespace Game::Scripts::Kit
