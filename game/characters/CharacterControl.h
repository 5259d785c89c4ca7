// CharacterControl: every person on screen. The one interface through which screens and
// mini-games dress a character, switch its animation state, play gestures that fall back to a
// resting loop, walk, run, push or jump it between markers placed in the scene, flip it, let it
// take items into its hands, and show its thought bubble and collected item.
//
// Facing: the sign of `character`'s local scale x (+1 the drawn direction, -1 mirrored).
// Moves are tweens on `character` with the tween library's default ease; they cannot be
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
  Engine::Ref<Engine::GameObject> thoughtBubble;  ///< the thought bubble (with a UI image)
  Engine::Ref<Engine::Image> question;            ///< the picture inside the bubble
  Engine::Ref<AnimControl> animControl;
  Engine::Ref<Engine::Transform> characterStartPos, characterEndPos, characterEndPos2;
  Engine::Ref<Engine::GameObject> character;  ///< the visual root that moves and flips
  Engine::Ref<Engine::Transform> center;
  Engine::Ref<Engine::Transform> spawnPos;
  bool moveStartToEndAwake = false;
  float delayTime = 0;
  float duration = 1;
  std::shared_ptr<Engine::AudioClip> cheerVoice;
  CharacterType type = CharacterType::Ruddle;
  int id = 0;
  Engine::Ref<Engine::Image> itemCollection;
  Engine::Ref<Engine::GameObject> itemRightHand, itemLeftHand;
  std::shared_ptr<Engine::AudioClip> thankVoice;

  CharacterType Type() const { return type; }
  Engine::Image* ItemCollection() const { return itemCollection.Get(); }
  int ID() const { return id; }
  void SetID(int value) { id = value; }
  Engine::GameObject* Character() const { return character.Get(); }
  void SetCharacter(Engine::GameObject* body) { character = Engine::Ref(body); }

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
  void AnimLaugh();
  void AnimThink();
  void JumpWin();
  void MyEye();
  void HandClap();
  /// The cheer sound, then the cheer once and IDLE.
  void Cheer();
  /// The cheer sound, then the cheer looped.
  void CheerLoop();
  void PlayThankVoice();
  void SetSkin(SkinAnim skinAnim);
  /// Plays `anim` looped (despite the name).
  void SetCharacterSkin(const AnimControl::SkeletonAnim& anim);

  // Placement and look.
  void ShowCharacter();
  /// Logs "pois_" and the position, moves there (world) and shows the character.
  void SetCharacterPos(Engine::Vec3 pos);
  void SetSpawnPos();
  /// The body's (AnimControl's) local scale, not `character`'s.
  void SetScaleCharacter(float scale);
  /// Flips between x scale 1 and -1; any other x scale is left alone.
  void CharacterTurnAround();

  // Moves.
  void CharacterMoveEndPos(float moveTime, float delay = 0);
  void CharacterMoveEndPos(Engine::Vec3 pos, float seconds);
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
  void HideQuestionDOScale();
  void ShowThoughtBubble(Engine::SpriteRef sp);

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
