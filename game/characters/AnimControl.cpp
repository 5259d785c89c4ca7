/*
 * Turns animation states and outfits into records and plays them through the
 * SkeletonAnimController on the same object. Two switches look the record up; where they give
 * null, the character stays as it is. Loops go through SetAnimationState, and gestures through
 * PlayOnce, which comes back to SetAnimationState when the gesture ends. Start finds the
 * controller, and until one is found plays are dropped without a log line.
 */
#include "game/characters/AnimControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Scripts::Anim {

void AnimControl::Start() {
  auto* controller = gameObject()->GetComponent<Zenk::Animation::SkeletonAnimController>();
  skeletonAnimController_ = Engine::Ref<Zenk::Animation::SkeletonAnimController>(controller);
  skeletonGraphic_ =
      Engine::Ref<Engine::SkeletonGraphic>(gameObject()->GetComponent<Engine::SkeletonGraphic>());
  if (controller) controller->InitValue();
}

// The pointer leads to a field of this object, so it must not be kept beyond the object's life.
const AnimControl::SkeletonAnim* AnimControl::LoopedRecord(StateAnim state) const {
  switch (state) {
    case StateAnim::EXCITED: return &EXCITED;
    case StateAnim::SHAKE_HEAD: return &SHAKE_HEAD;
    case StateAnim::RUN: return &RUN;
    case StateAnim::JUMP: return &JUMP;
    case StateAnim::IDLE: return &IDLE;
    case StateAnim::HIGH_JUMP: return &HIGH_JUMP;
    case StateAnim::JUMP_WIN: return &JUMP_WIN;
    case StateAnim::HIDE: return &HIDE;
    case StateAnim::SAD_IDLE: return &SAD_IDLE;
    case StateAnim::WAIT_ANSWER: return &WAIT_ANSWER;
    case StateAnim::CHEER: return &CHEER;
    // This state has no record of its own name and shares the one AnimLaugh plays once.
    case StateAnim::WAG_TAIL: return &IDLE_LAUGH;
    case StateAnim::RUN_HAPPY: return &RUN_HAPPY;
    case StateAnim::MOVE_PUSH: return &MOVE_PUSH;
    case StateAnim::SIT_IDLE: return &SIT_IDLE;
    case StateAnim::WALK_SAD: return &WALK_SAD;
    default: return nullptr;  // CloudIn..ChickenNape, SIT_SAD, HAND_CLAP, MY_EYE
  }
}

const AnimControl::SkinAnim* AnimControl::SkinRecord(CharacterSkin skin) const {
  switch (skin) {
    case CharacterSkin::Default: return &defaultSkin;
    case CharacterSkin::Doctor: return &doctor;
    case CharacterSkin::Fireman: return &fireman;
    case CharacterSkin::Police: return &police;
    case CharacterSkin::Supermarket: return &supermarket;
    case CharacterSkin::Teacher: return &teacher;
    case CharacterSkin::TrainDriver: return &trainDriver;
  }
  // The switch has no default case, so a compiler with switch warnings on can point out an outfit
  // added without a record.
  return nullptr;
}

void AnimControl::SetCharacterSkin(CharacterSkin skin) {
  const SkinAnim* record = SkinRecord(skin);
  if (!record) return;
  // Dressing may come before Start (the same frame the character is made): find the
  // controller now; it initialises itself for the skin change.
  if (!skeletonAnimController_) {
    skeletonAnimController_ = Engine::Ref<Zenk::Animation::SkeletonAnimController>(
        gameObject()->GetComponent<Zenk::Animation::SkeletonAnimController>());
  }
  if (auto* c = skeletonAnimController_.Get()) c->SetSkin(record->skinName);
}

void AnimControl::SetAnimationState(StateAnim state) {
  if (const SkeletonAnim* record = LoopedRecord(state)) SetAnimationState(*record);
}

// A state set before Start is lost, unless SetCharacterSkin has already found the controller.
void AnimControl::SetAnimationState(const SkeletonAnim& anim) {
  if (auto* c = skeletonAnimController_.Get()) c->PlayAnimation(anim, true, false, {});
}

void AnimControl::PlayOnce(const SkeletonAnim& once, const SkeletonAnim& then) {
  auto* c = skeletonAnimController_.Get();
  if (!c) return;
  // The follow-up record is copied: it is scene data and may change before the gesture ends.
  c->PlayAnimation(once, false, false, Engine::Bind(this, [then](AnimControl* self) {
                     self->SetAnimationState(then);
                   }));
}

// MY_EYE, like SIT_SAD and HAND_CLAP, belongs to no looped state, so LoopedRecord never returns
// it.
void AnimControl::MyEye() { PlayOnce(MY_EYE, IDLE); }
void AnimControl::AnimSad() {
  Engine::Log::Info("sad");
  PlayOnce(SAD_IDLE, IDLE);
}
void AnimControl::AnimSitSad() { PlayOnce(SIT_SAD, SIT_IDLE); }
void AnimControl::AnimLaugh() { PlayOnce(IDLE_LAUGH, IDLE); }
void AnimControl::AnimThink() { PlayOnce(WAIT_ANSWER, IDLE); }
void AnimControl::JumpWin() { PlayOnce(JUMP_WIN, IDLE_LAUGH); }
void AnimControl::Cheer() { PlayOnce(CHEER, IDLE); }
void AnimControl::HandClap() { PlayOnce(HAND_CLAP, IDLE); }

}  // namespace Game::Scripts::Anim
