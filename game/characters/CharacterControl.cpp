/*
 * Turns simple calls into animation states, sounds and tweens on one character. States and
 * gestures are forwarded to `animControl`, while position and facing are written to the transform
 * of `character`, so the body animates while its root travels. A marker move starts a sequence
 * targeted at that transform, sets a travelling state and appends IDLE as the last step. Steps
 * that run later are bound to this object or hold Refs, and look the character up again instead of
 * keeping a raw pointer. The calls that show or hide the bubble share its transform and kill its
 * running tween first.
 */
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

// Two float arguments select the marker overload, not the one taking a position. With the default
// field values the walk starts without delay and takes 1 second.
void CharacterControl::Awake() {
  if (moveStartToEndAwake) CharacterMoveEndPos(duration, delayTime);
}

// Gives null when there is no character, so callers test the result before they move or flip
// anything.
Engine::Transform* CharacterControl::CharacterTransform() const {
  Engine::GameObject* go = character.Get();
  return go ? go->transform() : nullptr;
}

// Without an `animControl` the state is dropped silently, and a move that called this still
// travels.
void CharacterControl::SetState(StateAnim state) {
  if (auto* anim = animControl.Get()) anim->SetAnimationState(state);
}

// The moves that may have just activated the character use this, so the state arrives shortly
// after activation and not within the same call. `state` is captured by value because the lambda
// runs after this function has returned.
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
  if (auto* a = animControl.Get()) a->AnimSad();
}
void CharacterControl::AnimSitSad() {
  if (auto* a = animControl.Get()) a->AnimSitSad();
}
void CharacterControl::AnimLaugh() {
  if (auto* a = animControl.Get()) a->AnimLaugh();
}
void CharacterControl::AnimThink() {
  if (auto* a = animControl.Get()) a->AnimThink();
}
void CharacterControl::JumpWin() {
  if (auto* a = animControl.Get()) a->JumpWin();
}
void CharacterControl::MyEye() {
  if (auto* a = animControl.Get()) a->MyEye();
}
void CharacterControl::HandClap() {
  if (auto* a = animControl.Get()) a->HandClap();
}

// An empty clip is skipped, so a character without a recorded voice still plays the gesture that
// goes with it.
void CharacterControl::PlayAudio(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!clip) return;
  Own::AudioManager::Ins()->PlayCustomAudio(clip);  // every game sound goes through the catalogue
}

void CharacterControl::Cheer() {
  PlayAudio(cheerVoice);
  if (auto* a = animControl.Get()) a->Cheer();
}

void CharacterControl::CheerLoop() {
  PlayAudio(cheerVoice);
  SetState(StateAnim::CHEER);
}

void CharacterControl::PlayThankVoice() { PlayAudio(thankVoice); }

void CharacterControl::SetSkin(SkinAnim skinAnim) {
  if (auto* a = animControl.Get()) a->SetCharacterSkin(skinAnim);
}

void CharacterControl::SetCharacterSkin(const AnimControl::SkeletonAnim& anim) {
  if (auto* a = animControl.Get()) a->SetAnimationState(anim);
}

// [SECTION] Placement and look

void CharacterControl::ShowCharacter() {
  if (auto* go = character.Get()) go->SetActive(true);
}

void CharacterControl::SetCharacterPos(Vec3 pos) {
  Engine::Log::Info(fmt::format("pois_({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z));
  if (auto* t = CharacterTransform()) t->SetPosition(pos);
  ShowCharacter();
}

// Unlike SetCharacterPos, this leaves a hidden character hidden.
void CharacterControl::SetSpawnPos() {
  Engine::Transform* t = CharacterTransform();
  if (t && spawnPos) t->SetPosition(spawnPos->Position());
}

// Size goes on the body because facing is kept in the x scale of `character`. Scaling that root to
// 0.5, for example, would make CharacterTurnAround ignore it.
void CharacterControl::SetScaleCharacter(float scale) {
  if (auto* a = animControl.Get()) a->transform()->SetLocalScale(Vec3(scale));
}

// The exact float comparison works because the values written here are exactly 1 and -1. A flip
// also resets the y and z scale to 1.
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

void CharacterControl::CharacterMoveEndPos(float moveTime, float delay) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !characterStartPos || !characterEndPos) return;
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.AppendInterval(delay);
  // The jump to the start marker waits for the delay, so until then the character stays where it
  // was. With a delay of 2 and a move time of 3, it is placed and shown at 2 s, RUN follows at
  // about 2.01 s and IDLE comes at 5 s.
  s.AppendCallback(Bind(this, [](CharacterControl* self) {
    Engine::Transform* tr = self->CharacterTransform();
    if (!tr || !self->characterStartPos) return;
    tr->SetPosition(self->characterStartPos->Position());
    self->ShowCharacter();
    self->SetStateSoon(StateAnim::RUN);
  }));
  // The end marker's position is read now, when the move is queued, so shifting the marker during
  // the delay does not change the destination. The start marker is read in the callback.
  s.Append(TransformTweens::Move(t, characterEndPos->Position(), moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMovePush(float moveTime) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !characterStartPos || !characterEndPos) return;
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.AppendCallback(Bind(this, [](CharacterControl* self) {
    Engine::Transform* tr = self->CharacterTransform();
    if (!tr || !self->characterStartPos) return;
    tr->SetPosition(self->characterStartPos->Position());
    self->ShowCharacter();
    // The call without arguments picks the overload that sets the MOVE_PUSH state, so this does
    // not start a second move. It is deferred for the same reason as in SetStateSoon.
    Tweens::DelayedCall(0.01f, Bind(self, [](CharacterControl* c) { c->CharacterMovePush(); }));
  }));
  s.Append(TransformTweens::Move(t, characterEndPos->Position(), moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

// Starts from wherever the character stands, with no jump to a start marker. The marker check
// comes before showing and turning, so a missing `characterEndPos2` changes nothing.
void CharacterControl::CharacterMoveEndPos2(float moveTime, bool turnAround) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !characterEndPos2) return;
  ShowCharacter();
  if (turnAround) CharacterTurnAround();
  SetStateSoon(StateAnim::RUN);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(TransformTweens::Move(t, characterEndPos2->Position(), moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMoveCenter(float moveTime) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !center) return;
  SetState(StateAnim::RUN);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  // Tweens the x axis alone, so the character keeps its own height and depth even if the `center`
  // marker lies elsewhere on them.
  s.Append(TransformTweens::MoveAxis(t, Engine::Axis::X, center->Position().x, moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

// The same path as CharacterMoveCenter, but in the pushing state.
void CharacterControl::CharacterMovePushCenter(float moveTime) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !center) return;
  SetState(StateAnim::MOVE_PUSH);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(TransformTweens::MoveAxis(t, Engine::Axis::X, center->Position().x, moveTime, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

void CharacterControl::CharacterMoveEndPos(Vec3 pos, float seconds) {
  Engine::Transform* t = CharacterTransform();
  if (!t) return;
  if (pos.x < t->Position().x) t->SetLocalScale({-t->LocalScale().x, 1, 1});
  SetStateSoon(StateAnim::WALK_SAD);
  Engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(TransformTweens::Move(t, pos, seconds, false));
  s.AppendCallback(Bind(this, [](CharacterControl* self) { self->SetState(StateAnim::IDLE); }));
}

// `endJumpAnim` is applied on completion, which lets the caller choose what follows the landing,
// for instance SIT_IDLE on a seat.
void CharacterControl::CharacterJumpEndPos(Engine::Transform* endPosJump, StateAnim endJumpAnim) {
  Engine::Transform* t = CharacterTransform();
  if (!t || !endPosJump) return;
  SetState(StateAnim::JUMP);
  TransformTweens::Jump(t, endPosJump->Position(), 1.0f, 1, 1.0f, false)
      .OnComplete(
          Bind(this, [endJumpAnim](CharacterControl* self) { self->SetState(endJumpAnim); }));
}

// The item flies to where the hand is at the moment of the call and does not follow it during the
// 0.8 s. Parenting on arrival is what makes it move with the hand afterwards.
void CharacterControl::TakeItem(Engine::Transform* item,
                                const Engine::Ref<Engine::GameObject>& hand) {
  if (!item || !hand) return;
  TransformTweens::Move(item, hand->transform()->Position(), 0.8f, false)
      .OnComplete([itemRef = Engine::Ref<Engine::Transform>(item), hand] {
        // Both are captured as Refs and tested here, since either may have been destroyed during
        // the flight.
        if (itemRef && hand) itemRef->gameObject()->SetParent(hand.Get(), true);
      });
}

void CharacterControl::TakeItemLeft(Engine::Transform* item) { TakeItem(item, itemLeftHand); }
void CharacterControl::TakeItemRight(Engine::Transform* item) { TakeItem(item, itemRightHand); }

// [SECTION] Thought bubble

void CharacterControl::KillBubbleTweens() {
  // The last call wins: a hide must not be undone by a show still growing.
  if (thoughtBubble) Tweens::Kill(thoughtBubble->transform());
}

// The scale is set to 0 before activation, so the bubble does not appear at its old size. It then
// grows to 1.5, overshooting a little because of the OutBack ease.
void CharacterControl::SetUpAndShowQuestion(Engine::SpriteRef ansC) {
  if (!thoughtBubble) return;
  KillBubbleTweens();
  if (question) question->SetSprite(std::move(ansC));
  Engine::Transform* t = thoughtBubble->transform();
  t->SetLocalScale(Vec3(0));
  thoughtBubble->SetActive(true);
  TransformTweens::Scale(t, Vec3(1.5f), 0.5f).SetEase(Engine::Ease::OutBack);
}

// Swaps the picture without touching the bubble, so it can be prepared while hidden and revealed
// later with ShowQuestion.
void CharacterControl::SetUpQuestion(Engine::SpriteRef ansC) {
  if (question) question->SetSprite(std::move(ansC));
}

// Grows from the current scale, not from 0. After a completed hide that is 0, while a hide cut
// short at 0.6 resumes from 0.6.
void CharacterControl::ShowQuestion() {
  if (!thoughtBubble) return;
  KillBubbleTweens();
  thoughtBubble->SetActive(true);
  TransformTweens::Scale(thoughtBubble->transform(), Vec3(1.5f), 0.5f)
      .SetEase(Engine::Ease::OutBack);
}

void CharacterControl::HideQuestion() {
  if (!thoughtBubble) return;
  KillBubbleTweens();
  thoughtBubble->SetActive(false);
  // Leaves the scale at 0 so that the next ShowQuestion has something to grow from.
  thoughtBubble->transform()->SetLocalScale(Vec3(0));
}

// Shrinks the bubble but leaves its object active at scale 0, unlike HideQuestion.
void CharacterControl::HideQuestionDOScale() {
  if (!thoughtBubble) return;
  KillBubbleTweens();
  TransformTweens::Scale(thoughtBubble->transform(), Vec3(0), 0.5f).SetEase(Engine::Ease::InBack);
}

// Puts the sprite on the bubble's own image, not on `question`, and leaves `question` as it is.
void CharacterControl::ShowThoughtBubble(Engine::SpriteRef sp) {
  if (!thoughtBubble) return;
  KillBubbleTweens();
  if (auto* image = thoughtBubble->GetComponent<Engine::Image>()) {
    image->SetSprite(std::move(sp));
    image->SetNativeSize();
  }
  Engine::Transform* t = thoughtBubble->transform();
  t->SetLocalScale(Vec3(0));
  thoughtBubble->SetActive(true);
  // The x scale ends at -1, so the bubble is shown mirrored and at size 1, not at the 1.5 of the
  // question calls.
  TransformTweens::Scale(t, Vec3(-1, 1, 1), 0.5f).SetEase(Engine::Ease::InBack);
}

// [SECTION] Collected item

void CharacterControl::ShowItemCollection() {
  if (itemCollection) itemCollection->gameObject()->SetActive(true);
}

void CharacterControl::HideItemCollection() {
  if (itemCollection) itemCollection->gameObject()->SetActive(false);
}

void CharacterControl::SetSpriteItemCollection(Engine::SpriteRef sp) {
  if (itemCollection) itemCollection->SetSprite(std::move(sp));
}

// Gives the origin when there is no item image, which a caller cannot tell from an image that
// really is there.
Vec3 CharacterControl::ItemCollectionPos() const {
  return itemCollection ? itemCollection->transform()->Position() : Vec3(0);
}

}  // namespace Game::Scripts::Anim
