#include "game/characters/CharacterControl.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"

namespace Game::Scripts::Anim {

using Engine::Bind;
using Engine::TransformTweens;
using Engine::Tweens;
using Engine::Vec3;

void CharacterControl::Awake() {
  if (_moveStartToEndAwake) CharacterMoveEndPos(_duration, _delayTime);
}

Engine::Transform* CharacterControl::CharacterTransform() const {
  Engine::GameObject* go = _character.Get();
  return go ? go->transform() : nullptr;
}

void CharacterControl::SetState(StateAnim state) {
  if (auto* anim = _animControl.Get()) anim->SetAnimationState(state);
}

void CharacterControl::SetStateSoon(StateAnim state) {
  Tweens::DelayedCall(0.01f,
                      Bind(this, [state](CharacterControl* self) { self->SetState(state); }));
}

// [SECTION] States, gestures, sounds

void CharacterControl::CharacterRun() { SetState(StateAnim::RUN); }
void CharacterControl::CharacterWalkSad() { SetState(StateAnim::WALK_SAD); }
void CharacterControl::CharacterIdle() { SetState(StateAnim::IDLE); }
void CharacterControl::CharacterSit() { SetState(StateAnim::RUN); }
void CharacterControl::CharacterSit2() { SetState(StateAnim::SIT_IDLE); }
void CharacterControl::CharacterMovePush() { SetState(StateAnim::MOVE_PUSH); }

void CharacterControl::AnimSad() {
  if (auto* a = _animControl.Get()) a->AnimSad();
}
void CharacterControl::AnimSitSad() {
  if (auto* a = _animControl.Get()) a->AnimSitSad();
}
void CharacterControl::AnimLauch() {
  if (auto* a = _animControl.Get()) a->AnimLauch();
}
void CharacterControl::AnimThink() {
  if (auto* a = _animControl.Get()) a->AnimThink();
}
void CharacterControl::JumpWin() {
  if (auto* a = _animControl.Get()) a->JumpWin();
}
void CharacterControl::MyEYE() {
  if (auto* a = _animControl.Get()) a->MyEye();
}
void CharacterControl::Hand_Clap() {
  if (auto* a = _animControl.Get()) a->Hand_Clap();
}

void CharacterControl::PlayAudio(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!clip) return;
  Own::AudioManager::Ins()->PlayCustomAudio(clip);  // every game sound goes through the catalogue
}

void CharacterControl::Ahu() {
  PlayAudio(_ahu);
  if (auto* a = _animControl.Get()) a->Ahu();
}

void CharacterControl::AhuLoop() {
  PlayAudio(_ahu);
  SetState(StateAnim::AHU);
}

void CharacterControl::PlayThankVoice() { PlayAudio(_thankVoice); }

void CharacterControl::SetSkin(SkinAnim skinAnim) {
  if (auto* a = _animControl.Get()) a->SetCharacterSkin(skinAnim);
}

void CharacterControl::SetCharacterSkin(const AnimControl::SkeletonAnim& anim) {
  if (auto* a = _animControl.Get()) a->SetAnimationState(anim);
}

// [SECTION] Placement and look

void CharacterControl::ShowCharacter() {
  if (auto* go = _character.Get()) go->SetActive(true);
}

void CharacterControl::SetCharacterPos(Vec3 pos) {
  Engine::Log::Info(fmt::format("pois_({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z));
  if (auto* t = CharacterTransform()) t->SetPosition(pos);
  ShowCharacter();
}

void CharacterControl::SetSpawnPos() {
  Engine::Transform* t = CharacterTransform();
  if (t && _spawnPos) t->SetPosition(_spawnPos->Position());
}

void CharacterControl::SetScaleCharacter(float scale) {
  if (auto* a = _animControl.Get()) a->transform()->SetLocalScale(Vec3(scale));
}

void CharacterControl::CharacterTurnAround() {
  Engine::Transform* t = CharacterTransform();
  if (!t) return;
  const float x = t->LocalScale().x;
  if (x == 1.0f)
    t->SetLocalScale({-1, 1, 1});
  else if (x == -1.0f)
    t->SetLocalScale({1, 1, 1});
}

// [SECTION] Moves

void CharacterControl::CharacterMoveEndPos(float moveTime, float delayTime) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !_characterStartPos || !_characterEndPos) return;
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.AppendInterval(delayTime);
  s.AppendCallback(Bind(this, [](CharacterControl* self) {
    Engine::Transform* tr = self->CharacterTransform();
    if (!tr || !self->_characterStartPos) return;
    tr->SetPosition(self->_characterStartPos->Position());
    self->ShowCharacter();
    self->SetStateSoon(StateAnim::RUN);
  }));
  s.Append(TransformTweens::Move(t, _characterEndPos->Position(), moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMovePush(float moveTime) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !_characterStartPos || !_characterEndPos) return;
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.AppendCallback(Bind(this, [](CharacterControl* self) {
    Engine::Transform* tr = self->CharacterTransform();
    if (!tr || !self->_characterStartPos) return;
    tr->SetPosition(self->_characterStartPos->Position());
    self->ShowCharacter();
    Tweens::DelayedCall(0.01f, Bind(self, [](CharacterControl* c) { c->CharacterMovePush(); }));
  }));
  s.Append(TransformTweens::Move(t, _characterEndPos->Position(), moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMoveEndPos2(float moveTime, bool turnAround) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !_characterEndPos2) return;
  ShowCharacter();
  if (turnAround) CharacterTurnAround();
  SetStateSoon(StateAnim::RUN);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(TransformTweens::Move(t, _characterEndPos2->Position(), moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMoveCenter(float moveTime) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !_center) return;
  SetState(StateAnim::RUN);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(TransformTweens::MoveAxis(t, Engine::Axis::X, _center->Position().x, moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMovePushCenter(float moveTime) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !_center) return;
  SetState(StateAnim::MOVE_PUSH);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(TransformTweens::MoveAxis(t, Engine::Axis::X, _center->Position().x, moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMoveEndPos(Vec3 pos, float duration) {
  Engine::Transform* t = CharacterTransform();
  if (!t) return;
  if (pos.x < t->Position().x) t->SetLocalScale({-t->LocalScale().x, 1, 1});
  SetStateSoon(StateAnim::WALK_SAD);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(TransformTweens::Move(t, pos, duration, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterJumpEndPos(Engine::Transform* endPosJump, StateAnim endJumpAnim) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !endPosJump) return;
  SetState(StateAnim::JUMP);
  TransformTweens::Jump(t, endPosJump->Position(), 1.0f, 1, 1.0f, false)
      .OnComplete(
          Bind(this, [endJumpAnim](CharacterControl* self) { self->SetState(endJumpAnim); }));
}

void CharacterControl::TakeItem(Engine::Transform* item,
                                const Engine::Ref<Engine::GameObject>& hand) {
  if (!item || !hand) return;
  TransformTweens::Move(item, hand->transform()->Position(), 0.8f, false)
      .OnComplete([itemRef = Engine::Ref<Engine::Transform>(item), hand] {
        if (itemRef && hand) itemRef->gameObject()->SetParent(hand.Get(), true);
      });
}

void CharacterControl::TakeItemLeft(Engine::Transform* item) { TakeItem(item, _itemLeftHand); }
void CharacterControl::TakeItemRight(Engine::Transform* item) { TakeItem(item, _itemRightHand); }

// [SECTION] Thought bubble

void CharacterControl::KillBubbleTweens() {
  // The last call wins: a hide must not be undone by a show still growing.
  if (_bongNghi) Tweens::Kill(_bongNghi->transform());
}

void CharacterControl::SetUpAndShowQuestion(Engine::SpriteRef ansC) {
  if (!_bongNghi) return;
  KillBubbleTweens();
  if (_question) _question->SetSprite(std::move(ansC));
  Engine::Transform* t = _bongNghi->transform();
  t->SetLocalScale(Vec3(0));
  _bongNghi->SetActive(true);
  TransformTweens::Scale(t, Vec3(1.5f), 0.5f).SetEase(Engine::Ease::OutBack);
}

void CharacterControl::SetUpQuestion(Engine::SpriteRef ansC) {
  if (_question) _question->SetSprite(std::move(ansC));
}

void CharacterControl::ShowQuestion() {
  if (!_bongNghi) return;
  KillBubbleTweens();
  _bongNghi->SetActive(true);
  TransformTweens::Scale(_bongNghi->transform(), Vec3(1.5f), 0.5f).SetEase(Engine::Ease::OutBack);
}

void CharacterControl::HideQuestion() {
  if (!_bongNghi) return;
  KillBubbleTweens();
  _bongNghi->SetActive(false);
  _bongNghi->transform()->SetLocalScale(Vec3(0));
}

void CharacterControl::HideQUestionDOScale() {
  if (!_bongNghi) return;
  KillBubbleTweens();
  TransformTweens::Scale(_bongNghi->transform(), Vec3(0), 0.5f).SetEase(Engine::Ease::InBack);
}

void CharacterControl::BongNghi(Engine::SpriteRef sp) {
  if (!_bongNghi) return;
  KillBubbleTweens();
  if (auto* image = _bongNghi->GetComponent<Engine::Image>()) {
    image->SetSprite(std::move(sp));
    image->SetNativeSize();
  }
  Engine::Transform* t = _bongNghi->transform();
  t->SetLocalScale(Vec3(0));
  _bongNghi->SetActive(true);
  TransformTweens::Scale(t, Vec3(-1, 1, 1), 0.5f).SetEase(Engine::Ease::InBack);
}

// [SECTION] Collected item

void CharacterControl::ShowItemCollection() {
  if (_itemCollection) _itemCollection->gameObject()->SetActive(true);
}

void CharacterControl::HideItemCollection() {
  if (_itemCollection) _itemCollection->gameObject()->SetActive(false);
}

void CharacterControl::SetSpriteItemCollection(Engine::SpriteRef sp) {
  if (_itemCollection) _itemCollection->SetSprite(std::move(sp));
}

Vec3 CharacterControl::ItemCollectionPos() const {
  return _itemCollection ? _itemCollection->transform()->Position() : Vec3(0);
}

}  // namespace Game::Scripts::Anim
