// AnimControl: one per character body. Maps the game's animation states and outfits to the
// named skeletal animations and skins of its records and plays them through the
// SkeletonAnimController on the same object. One-shot gestures play once, then a resting loop.
// A base class: the firefighter's double character extends it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/SkeletonAnimController.h"

namespace Game::Scripts::Anim {

class AnimControl : public Engine::Behaviour {
 public:
  using SkeletonAnim = Zenk::Animation::SkeletonAnimController::SkeletonAnim;
  using SkinAnim = Zenk::Animation::SkeletonAnimController::SkinAnim;

  // The nineteen animation records (scene data).
  SkeletonAnim RUN, JUMP, IDLE, EXCITED, SHAKE_HEAD, HIGH_JUMP, HIDE, SAD_IDLE, WAIT_ANSWER,
      JUMP_WIN, CHEER, IDLE_LAUGH, RUN_HAPPY, MOVE_PUSH, SIT_IDLE, SIT_SAD, HAND_CLAP, MY_EYE,
      WALK_SAD;
  // The seven outfit records (scene data).
  SkinAnim defaultSkin, doctor, fireman, police, supermarket, teacher, trainDriver;

  /// Dresses the character; a value outside the outfits does nothing.
  virtual void SetCharacterSkin(CharacterSkin skin);
  /// Plays the state's looped animation; states without one do nothing.
  virtual void SetAnimationState(StateAnim state);
  /// Plays the record looped.
  virtual void SetAnimationState(const SkeletonAnim& anim);

  // One-shot gestures: once, then the follow-up looped.
  void MyEye();       ///< MY_EYE, then IDLE
  void AnimSad();     ///< SAD_IDLE, then IDLE; logs "sad"
  void AnimSitSad();  ///< SIT_SAD, then SIT_IDLE
  void AnimLaugh();   ///< IDLE_LAUGH, then IDLE
  void AnimThink();   ///< WAIT_ANSWER, then IDLE
  void JumpWin();     ///< JUMP_WIN, then IDLE_LAUGH
  void Cheer();       ///< CHEER, then IDLE
  void HandClap();    ///< HAND_CLAP, then IDLE

  /// The record a state plays looped, or null.
  const SkeletonAnim* LoopedRecord(StateAnim state) const;
  /// The record of an outfit, or null outside the table.
  const SkinAnim* SkinRecord(CharacterSkin skin) const;

  Zenk::Animation::SkeletonAnimController* Controller() const {
    return skeletonAnimController_.Get();
  }
  Engine::SkeletonGraphic* Graphic() const { return skeletonGraphic_.Get(); }

 protected:
  void Start() override;
  void PlayOnce(const SkeletonAnim& once, const SkeletonAnim& then);

  Engine::Ref<Zenk::Animation::SkeletonAnimController> skeletonAnimController_;
  Engine::Ref<Engine::SkeletonGraphic> skeletonGraphic_;
};

}  // namespace Game::Scripts::Anim
