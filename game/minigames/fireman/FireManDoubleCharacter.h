// FireManDoubleCharacter: the two firefighters who hold the rescue sheet, one figure for the
// game. Its animation records play on both skeletons at once, and the pair turns to face the
// way it runs (by mirroring, so it faces right whatever the run animations are called).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/characters/AnimControl.h"

namespace Game::Scripts::FireMan {

class FireManDoubleCharacter : public Anim::AnimControl {
 public:
  // Scene data: the six records of the pair.
  SkeletonAnim cheer, clapHand, runRight, runLeft, doubleIdle, idleSad;
  /// The two figures' skeleton controllers.
  std::vector<Engine::Ref<Zenk::Animation::SkeletonAnimController>> figures;

  /// Plays the record looped on every figure.
  void SetAnimationState(const SkeletonAnim& anim) override;
  using Anim::AnimControl::SetAnimationState;

  void ClapHand() { SetAnimationState(clapHand); }
  /// Runs towards smaller x: plays the run and faces left.
  void MoveLeft();
  /// Runs towards larger x: plays the run and faces right.
  void MoveRight();
  /// Stands still holding the sheet.
  void Idle() { SetAnimationState(doubleIdle); }

  /// Turns the pair to face right (true) or left (the figures are drawn facing right).
  void Face(bool right);
  bool FacesRight() const;

 protected:
  void Start() override;
};

}  // namespace Game::Scripts::FireMan
