// FireManToy: one toy in the burning house. It jumps out of its window towards a landing point;
// its collider (a trigger body) is what the pair's sheet catches.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"

namespace Game::Scripts::FireMan {

class FireManToy : public Engine::Behaviour {
 public:
  // Scene data.
  /// The toy's trigger body (on its own object).
  Engine::Ref<Engine::Collider2D> collider;

  /// One jump arc `jumpPower` reference px high over `duration` seconds, from where the toy is
  /// to the world position of `pos`; then `onComplete`. The jump is a tween of the toy's
  /// transform, so killing that transform's tweens abandons it (and onComplete never runs).
  void ToyJump(Engine::Transform* pos, float duration, float jumpPower,
               std::function<void()> onComplete = {});
};

}  // namespace Game::Scripts::FireMan
