// CharacterControl: every person on screen. The one interface through which screens and
// mini-games dress a character, switch its animation state, play gestures that fall back to a
// resting loop, walk, run, push or jump it between markers placed in the scene, flip it, let it
// take items into its hands, and show its thought bubble and collected item.
//
// Facing: the sign of `_character`'s local scale x (+1 the drawn direction, -1 mirrored).
// Moves are tweens on `_character` with the tween library's default ease; they cannot be
// cancelled from here. Deferred steps reach the character only while it lives.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/characters/AnimControl.h"
#include "game/characters/CharacterTypes.h"

namespace Game::Scripts::Anim {

class CharacterControl : public Engine::Behaviour {
 public:
  using CharacterType = Anim::CharacterType;
  using SkinAnim = CharacterSkin;
  using StateAnim = Anim::StateAnim;

  // Scene data, in declaration order.
  Engine::Ref<Engine::GameObject> _bongNghi;  ///< the thought bubble (with a UI image)
  Engine::Ref<Engine::Image> _question;       ///< the picture inside the bubble
  Engine::Ref<AnimControl> _animControl;
  Engine::Ref<Engine::Transform> _characterStartPos, _characterEndPos, _characterEndPos2;
  Engine::Ref<Engine::GameObject> _character;  ///< the visual root that moves and flips
  Engine::Ref<Engine::Transform> _center;
  Engine::Ref<Engine::Transform> _spawnPos;
  bool _moveStartToEndAwake = false;
  float _delayTime = 0;
  float _duration = 1;
  std::shared_ptr<Engine::AudioClip> _ahu;
  CharacterType _type = CharacterType::Ruddle;
  int _id = 0;
  Engine::Ref<Engine::Image> _itemCollection;
  Engine::Ref<Engine::GameObject> _itemRightHand, _itemLeftHand;
  std::shared_ptr<Engine::AudioClip> _thankVoice;

  CharacterType Type() const { return _type; }
  Engine::Image* ItemCollection() const { return _itemCollection.Get(); }
  int ID() const { return _id; }
  void SetID(int id) { _id = id; }
  Engine::GameObject* Character() const { return _character.Get(); }
  void SetCharacter(Engine::GameObject* character) { _character = Engine::Ref(character); }

  // States.
  void CharacterRun();
  void CharacterWalkSad();
  void CharacterIdle();
  void CharacterSit();  ///< RUN: the seated loop is CharacterSit2
  void CharacterSit2();
  void CharacterMovePush();

  // Gestures and sounds.
  void AnimSad();
  void AnimSitSad();
  void AnimLauch();
  void AnimThink();
  void JumpWin();
  void MyEYE();
  void Hand_Clap();
  /// The cheer sound, then the cheer once and IDLE.
  void Ahu();
  /// The cheer sound, then the cheer looped.
  void AhuLoop();
  void PlayThankVoice();
  void SetSkin(SkinAnim skinAnim);
  /// Plays `anim` looped (despite the name).
  void SetCharacterSkin(const AnimControl::SkeletonAnim& anim);

  // Placement and look.
  void ShowCharacter();
  /// Logs "pois_" and the position, moves there (world) and shows the character.
  void SetCharacterPos(Engine::Vec3 pos);
  void SetSpawnPos();
  /// The body's (AnimControl's) local scale, not `_character`'s.
  void SetScaleCharacter(float scale);
  /// Flips between x scale 1 and -1; any other x scale is left alone.
  void CharacterTurnAround();

  // Moves.
  void CharacterMoveEndPos(float moveTime, float delayTime = 0);
  void CharacterMoveEndPos(Engine::Vec3 pos, float duration);
  void CharacterMoveEndPos2(float moveTime, bool turnAround);
  void CharacterMoveCenter(float moveTime);
  void CharacterMovePush(float moveTime);
  void CharacterMovePushCenter(float moveTime);
  void CharacterJumpEndPos(Engine::Transform* endPosJump, StateAnim endJumpAnim);
  void TakeItemLeft(Engine::Transform* item);
  void TakeItemRight(Engine::Transform* item);

  // Thought bubble.
  void SetUpAndShowQuestion(Engine::SpriteRef ansC);
  void SetUpQuestion(Engine::SpriteRef ansC);
  void ShowQuestion();
  void HideQuestion();
  void HideQUestionDOScale();
  void BongNghi(Engine::SpriteRef sp);

  // Collected item.
  void ShowItemCollection();
  void HideItemCollection();
  void SetSpriteItemCollection(Engine::SpriteRef sp);
  Engine::Vec3 ItemCollectionPos() const;

 protected:
  void Awake() override;

 private:
  void SetState(StateAnim state);
  /// Sets the state after 0.01 s of real time, while this character lives.
  void SetStateSoon(StateAnim state);
  Engine::Transform* CharacterTransform() const;
  void TakeItem(Engine::Transform* item, const Engine::Ref<Engine::GameObject>& hand);
  void PlayAudio(const std::shared_ptr<Engine::AudioClip>& clip);
  void KillBubbleTweens();
};

}  // namespace Game::Scripts::Anim
