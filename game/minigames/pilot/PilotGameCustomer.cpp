/*
 * Takes one passenger through the counter and the cabin, leaving the movement to its
 * CharacterControl and the timing to delays. The cabin part needs its data first: SetSpriteMap
 * before ShowThoughtBubble, SetQuestionMap and SetJumpPos before a tap. QuestionClick judges the
 * tap and holds characterClicked_ until the answer has played out, 2 s for a wrong tap and 5 s for
 * a right one.
 */
#include "game/minigames/pilot/PilotGameCustomer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/common/TweenManager.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameMapControl.h"
#include "game/minigames/pilot/PilotGameQuestion.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"

namespace Game::Scripts::Pilot {

using Anim::CharacterControl;
using Zenk::Common::TweenManager;

namespace {
constexpr float kBubbleSeconds = 0.5f;
}  // namespace

void PilotGameCustomer::Awake() {
  // A reference set in the scene wins, and the search on the same object is the fallback. When
  // both fail, the methods below just leave the character out.
  if (!characterControl) characterControl = Engine::Ref(GetComponent<CharacterControl>());
  if (!characterControl) {
    Engine::Log::Error("PilotGameCustomer: \"" + gameObject()->Name() +
                       "\" has no CharacterControl");
  }
}

void PilotGameCustomer::ShowCustomer() {
  Engine::Sequence s = Engine::Tweens::NewSequence();
  s.AppendCallback(Engine::Bind(this, [](PilotGameCustomer* self) {
    if (CharacterControl* c = self->characterControl.Get()) c->CharacterMoveEndPos(kWalkInSeconds);
  }));
  // The time counts from the start of the sequence, so the menu comes 0.5 s after the 2 s walk has
  // ended.
  s.InsertCallback(kMenuDelaySeconds, Engine::Bind(this, [](PilotGameCustomer*) {
                     if (PilotGameMapControl* menu = PilotGameMapControl::Instance()) {
                       menu->ShowMenuMap();
                     } else {
                       Engine::Log::Error("PilotGameCustomer: no map menu to show");
                     }
                   }));
  s.SetTarget(this);
}

void PilotGameCustomer::CharacterOut(bool turnAround, float duration) {
  CharacterControl* c = characterControl.Get();
  if (!c) return;
  if (turnAround) c->CharacterTurnAround();
  c->CharacterMoveEndPos2(duration, false);
}

void PilotGameCustomer::TakeItem(bool isLeft, Engine::Transform* item) {
  CharacterControl* c = characterControl.Get();
  if (!c) return;
  if (isLeft) {
    c->TakeItemLeft(item);
  } else {
    c->TakeItemRight(item);
  }
}

void PilotGameCustomer::CharacterSitIdle() {
  Engine::Log::Info("sit idle");
  if (CharacterControl* c = characterControl.Get()) {
    c->ShowCharacter();
    c->CharacterSit2();
  }
}

void PilotGameCustomer::SetCharacterPos(Engine::Vec3 pos) {
  TweenManager::Instance()->TweenDelay(
      0.1f,
      Engine::Bind(this,
                   [pos](PilotGameCustomer* self) {
                     if (CharacterControl* c = self->characterControl.Get()) {
                       c->SetCharacterPos(pos);
                     }
                   }),
      true);
}

void PilotGameCustomer::ShowThoughtBubble() {
  if (PilotGameQuestion* bubble = question.Get()) {
    Engine::Transform* t = bubble->transform();
    bubble->gameObject()->SetActive(true);
    // The bubble starts at zero size, so it grows from nothing even if it was shown before.
    t->SetLocalScale(Engine::Vec3(0, 0, 1));
    Engine::TransformTweens::Scale(t, Engine::Vec3(1), kBubbleSeconds)
        .SetEase(Engine::Ease::OutBack);
  }
  if (CharacterControl* c = characterControl.Get()) c->ShowThoughtBubble(spriteMap_);
}

void PilotGameCustomer::QuestionClick() {
  if (characterClicked_) return;
  characterClicked_ = true;
  CharacterControl* c = characterControl.Get();
  PilotGameState2Manager* cabin = PilotGameState2Manager::Instance();
  auto* tweens = TweenManager::Instance();
  // The null check on questionMap_ matters: without it, a passenger with no picture would match a
  // cabin with no announcement and count as right.
  if (cabin && questionMap_ && questionMap_ == cabin->CurrentQuestion()) {
    cabin->StopHelp();
    if (c) c->CharacterJumpEndPos(endPosJump_.Get(), CharacterControl::StateAnim::IDLE);
    // characterClicked_ stays set on this path until Leave clears it: 1 s jump + 2 s run + 2 s
    // wait = 5 s after the tap.
    tweens->TweenDelay(kJumpSeconds, Engine::Bind(this, &PilotGameCustomer::Leave), true);
    return;
  }
  if (c) c->AnimSitSad();
  tweens->TweenDelay(
      kSadSeconds,
      Engine::Bind(this, [](PilotGameCustomer* self) { self->characterClicked_ = false; }), true);
}

void PilotGameCustomer::Leave() {
  if (CharacterControl* c = characterControl.Get()) c->CharacterMoveEndPos2(kRunOutSeconds, false);
  // The group hears of the passenger when its run is over, 3 s after the tap, and the block on
  // further taps lasts 2 s beyond that.
  TweenManager::Instance()->TweenDelay(
      kRunOutSeconds,
      Engine::Bind(this,
                   [](PilotGameCustomer* self) {
                     if (auto* group = PilotGameCustomerGroupControl::Instance()) {
                       group->CheckCharacterDrive(self);
                     }
                     TweenManager::Instance()->TweenDelay(
                         kLeaveBlockSeconds,
                         Engine::Bind(self,
                                      [](PilotGameCustomer* me) { me->characterClicked_ = false; }),
                         true);
                   }),
      true);
}

}  // namespace Game::Scripts::Pilot
