/*
 * Runs the game from the walk-in through the toys and fires to the reward. The sheet's trigger
 * leads through CheckCollider, Caught and AwardCatch, while an uncaught toy comes to MissToy. Both
 * routes raise totalItem_ before the next step is chosen, since CheckScore weighs it against
 * toyCount to pick another toy or the fires. Steps are joined by tween callbacks, so a path that
 * gets no callback must move the game on itself.
 */
#include "game/minigames/fireman/FireManManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/common/RandomMaster.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/services/GAManager.h"

namespace Game::Scripts::FireMan {

void FireManManager::Awake() {
  if (FireManColliderControl* sheet = collider.Get()) {
    triggerHandle_ =
        sheet->Event_TriggerEnter.Add(Engine::Bind(this, &FireManManager::CheckCollider));
  }
}

void FireManManager::OnDestroy() {
  if (FireManColliderControl* sheet = collider.Get())
    sheet->Event_TriggerEnter.Remove(triggerHandle_);
  triggerHandle_ = {};
}

void FireManManager::Start() {
  Kit::RefreshBanner();
  if (Kit::IdleHelp* help = idleHelp.Get()) help->waitSeconds = definition.helpSeconds;
  if (!character) Engine::Log::Error("FireManManager: no firefighter pair to move");
  Engine::Tweens::DelayedCall(definition.startDelaySeconds,
                              Engine::Bind(this, &FireManManager::WalkIn));
}

void FireManManager::WalkIn() {
  Own::AudioManager::Ins()->PlayCustomAudio(startVoice);
  FireManDoubleCharacterDrag* pair = character.Get();
  Engine::Transform* start = startPosTutorial.Get();
  if (!pair || !start) return;
  const Engine::Transform* parent = pair->transform()->Parent();
  // The start point's world x is turned into the pair's parent space; without a parent, local and
  // world positions are the same.
  const float x = parent ? parent->InverseTransformPoint(start->Position()).x : start->Position().x;
  pair->RunTo(x, definition.walkInSeconds, Engine::Bind(this, [](FireManManager* self) {
                // The drag hint, unless the child has already begun.
                FireManDoubleCharacterDrag* p = self->character.Get();
                Kit::IdleHelp* help = self->idleHelp.Get();
                if (!p || !p->FirstTimeDrag() || !help || !self->startPosTutorial ||
                    !self->endPosTutorial) {
                  return;
                }
                help->prompt = self->startVoice;
                help->ArmDrag(self->startPosTutorial->gameObject(),
                              self->endPosTutorial->gameObject());
              }));
}

void FireManManager::StartGame() {
  if (started_) return;
  started_ = true;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  GetItem();
}

void FireManManager::GetItem() {
  FireManListToy* list = toys.Get();
  if (list && list->GetItem()) return;
  if (!list) Engine::Log::Error("FireManManager: no toys to bring out");
  // No toy to bring out: it counts as missed, so the game still reaches the fires.
  AddCountItem();
  // Each failed try adds one to the total, so the recursion ends: with toyCount 4 and two toys
  // used up, the total goes to 3, then 4, and CheckScore moves on to the fires.
  if (totalItem_ < definition.toyCount) {
    GetItem();
  } else {
    CheckScore();
  }
}

void FireManManager::CheckCollider(Engine::Collider2D& col) {
  FireManToy* toy = col.gameObject()->GetComponent<FireManToy>();
  if (!toy) return;                        // only toys are caught
  Engine::Tweens::Kill(toy->transform());  // its jump is abandoned: no miss
  // Off, so that the sheet cannot catch and count the same toy twice on its way to the drop-off.
  col.SetEnabled(false);
  Own::AudioManager::Ins()->PlayDropSFX();
  toy->ToyJump(endPos.Get(), definition.catchJumpSeconds, definition.catchJumpPower,
               Engine::Bind(this, [ref = Engine::Ref<FireManToy>(toy)](FireManManager* self) {
                 self->Caught(ref.Get());
               }));
  // ToyJump returns at once on a null target and drops the callback, so Caught is run directly.
  if (!endPos) {
    Engine::Log::Error("FireManManager: no drop-off point for caught toys");
    Caught(toy);
  }
}

void FireManManager::Caught(FireManToy* toy) {
  // Goes from -1 to 0 on the first star, which makes it the slot index; a miss leaves it alone, so
  // stars fill the slots without gaps.
  ++countStar_;
  ++totalItem_;
  Own::AudioManager::Ins()->PlayRandomCorrectAudio();
  Engine::Tweens::DelayedCall(
      definition.catchStarDelaySeconds,
      Engine::Bind(this, [ref = Engine::Ref<FireManToy>(toy)](FireManManager* self) {
        self->AwardCatch(ref.Get());
      }));
}

void FireManManager::AwardCatch(FireManToy* toy) {
  if (Zenk::Common::RandomMaster::RandomRate(definition.secondPraiseRate)) {
    Own::AudioManager::Ins()->PlayRandomCorrectAudio();
  }
  if (toy) {
    Engine::TransformTweens::Scale(toy->transform(), Engine::Vec3(0), definition.toyShrinkSeconds);
  }
  SetUpStar();
  if (FireManStarBar* bar = starBar.Get()) {
    // The toy may have been destroyed during the delay; the star then leaves from the manager's
    // own position. CheckScore follows when it lands.
    bar->CollectStar(star.Get(), countStar_, toy ? toy->transform() : transform());
  } else {
    Engine::Log::Error("FireManManager: no star bar; the game goes on without stars");
    CheckScore();
  }
}

void FireManManager::MissToy(FireManToy* toy) {
  if (!toy) return;
  // A toy shrinking on the ground must not be caught: CheckCollider would kill the shrink tween,
  // whose callback brings the next toy, and the toy would count again.
  if (Engine::Collider2D* body = toy->collider.Get()) body->SetEnabled(false);
  AddCountItem();
  Engine::TransformTweens::Scale(toy->transform(), Engine::Vec3(0), definition.toyShrinkSeconds)
      .OnComplete(Engine::Bind(this, [](FireManManager* self) {
        if (self->totalItem_ < self->definition.toyCount) {
          self->GetItem();
        } else {
          self->CheckScore();
        }
      }));
}

void FireManManager::SetUpStar() {
  Engine::Image* flying = star.Get();
  if (!flying) return;
  // Landing the old star hides this same image, so it has to happen before the reset and SetActive
  // below, or the new star would fly unseen.
  Engine::Tweens::Kill(flying->transform(), true);  // one still in flight lands first
  flying->transform()->SetLocalScale(Engine::Vec3(0));
  flying->transform()->SetLocalEulerAngles({0, 0, 0});
  flying->gameObject()->SetActive(true);
}

void FireManManager::HideFire(Engine::Transform* pos) {
  ++countStar_;
  SetUpStar();
  if (FireManStarBar* bar = starBar.Get()) bar->CollectStar(star.Get(), countStar_, pos);
}

void FireManManager::AddCountItem() {
  ++totalItem_;
  if (GAManager* analytics = GAManager::Instance()) {
    analytics->FireMan_StarCollect(countStar_, totalItem_);
  }
  // Equality makes the ending start once: with 4 toys and 4 fires it is set off at 8, and a later
  // call gives 9 and returns.
  if (totalItem_ != ItemCount()) return;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  if (FireManDoubleCharacterDrag* pair = character.Get()) pair->ClapHand();
  Engine::Tweens::DelayedCall(definition.winDelaySeconds, Engine::Bind(this, [](FireManManager*) {
                                Kit::WinGame(Anim::CharacterSkin::Fireman, "FireManManager");
                              }));
}

void FireManManager::CheckScore() {
  if (FireManStarBar* bar = starBar.Get()) {
    bar->CheckScore();
    return;
  }
  Engine::Tweens::DelayedCall(
      definition.nextItemDelaySeconds, Engine::Bind(this, [](FireManManager* self) {
        self->totalItem_ < self->definition.toyCount ? self->GetItem() : self->AddListenerFire();
      }));
}

void FireManManager::AddListenerFire() {
  FireManFireControl* hose = fireControl.Get();
  // A fire's star also ends in CheckScore when it lands, which leads back here during the fire
  // phase.
  if (hose && hose->Armed()) return;  // armed once, when the fire phase starts
  // The toys are done: the pair no longer takes presses, so it never covers a fire's tap.
  if (FireManDoubleCharacterDrag* pair = character.Get()) pair->Lock();
  const int fires = hose ? hose->AddEventTriggerFire() : 0;
  if (fires >= definition.fireCount) return;
  Engine::Log::Error(fmt::format(
      "FireManManager: the scene has {} of the {} fires; the missing ones count as put out", fires,
      definition.fireCount));
  // Stands in for absent fires so the total can still reach ItemCount: with 3 of 4 fires, one call
  // takes it from 4 to 5 and the three real fires bring it to 8.
  for (int k = fires; k < definition.fireCount; ++k) AddCountItem();
}

}  // namespace Game::Scripts::FireMan
