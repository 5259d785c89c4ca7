/*
 * Drives several skeletons as one character: an animation request goes to each live figure, while
 * the facing is kept solely as the sign of the shared transform's x scale.
 */
#include "game/minigames/fireman/FireManDoubleCharacter.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Game::Scripts::FireMan {

void FireManDoubleCharacter::Start() {
  Anim::AnimControl::Start();
  for (const auto& figure : figures) {
    if (auto* c = figure.Get()) c->InitValue();
  }
}

void FireManDoubleCharacter::SetAnimationState(const SkeletonAnim& anim) {
  for (const auto& figure : figures) {
    if (auto* c = figure.Get()) {
      c->InitValue();  // once; a move may come before the figures' first frame
      c->PlayAnimation(anim, true, false, {});
    }
  }
}

void FireManDoubleCharacter::MoveLeft() {
  Face(false);
  SetAnimationState(runLeft);
}

void FireManDoubleCharacter::MoveRight() {
  Face(true);
  SetAnimationState(runRight);
}

void FireManDoubleCharacter::Face(bool right) {
  Engine::Vec3 s = transform()->LocalScale();
  // Taking abs first keeps the size and makes repeated turns harmless: -1.2 turned right gives
  // 1.2, turned left again -1.2.
  s.x = right ? std::abs(s.x) : -std::abs(s.x);
  transform()->SetLocalScale(s);
}

bool FireManDoubleCharacter::FacesRight() const { return transform()->LocalScale().x >= 0; }

}  // namespace Game::Scripts::FireMan
