#include "game/minigames/fireman/FireManToy.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Game::Scripts::FireMan {

void FireManToy::ToyJump(Engine::Transform* pos, float duration, float jumpPower,
                         std::function<void()> onComplete) {
  if (!pos) return;
  // The jump's height is in the toy's parent's units (reference px), as the landing point is.
  const Engine::Transform* parent = transform()->Parent();
  const Engine::Vec3 to = parent ? parent->InverseTransformPoint(pos->Position()) : pos->Position();
  Engine::Sequence jump =
      Engine::TransformTweens::Jump(transform(), to, jumpPower, 1, duration, true);
  if (onComplete) jump.OnComplete(std::move(onComplete));
}

}  // namespace Game::Scripts::FireMan
