/*
 * Runs the counter scene of a visit as a chain of timed steps. SetUp draws the customer and has to
 * come first, CharacterOrder brings it in, ShowItemCollection lays out the payment and OpenBar
 * reveals it. CorrectMoney, or PayWithoutNotes when there is no price, then leads through Paid and
 * CustomerCollectItem to the score. The steps share customer_ and itemCollection, and the delayed
 * ones fetch them again when they run, since either may be gone by then.
 */
#include "game/minigames/order2/OrderGame2State1Manager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/minigames/order2/OptionMoneyController.h"
#include "game/minigames/order2/OrderGame2Manager.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts::OrderGame2 {

using Anim::CharacterControl;
using Engine::Bind;
using Engine::TransformTweens;
using Zenk::Common::TweenManager;

namespace {
constexpr const char* kWho = "OrderGame2State1Manager";
}  // namespace

void OrderGame2State1Manager::SetUp(Engine::SpriteRef question) {
  // Empty references are dropped first, so the draw below can't land on one and the customer can
  // be used without a check.
  std::erase_if(listCharacter, [](const auto& c) { return !c; });
  if (listCharacter.empty()) {
    // More visits than customers: those already served come again rather than nobody.
    Engine::Log::Error(
        fmt::format("{}: no customer left to serve; the served ones come again", kWho));
    // listCharacter is empty here, so the swap also empties served_ and a new round begins. With
    // four customers this happens on the fifth visit. A served customer may be gone by now, hence
    // the second sweep.
    listCharacter.swap(served_);
    std::erase_if(listCharacter, [](const auto& c) { return !c; });
  }
  if (listCharacter.empty()) {
    Engine::Log::Error(fmt::format("{}: the counter has no customers", kWho));
    customer_ = nullptr;
    return;
  }
  const int k = Engine::Random::Range(0, static_cast<int>(listCharacter.size()));
  customer_ = listCharacter[static_cast<size_t>(k)];
  listCharacter.erase(listCharacter.begin() + k);
  served_.push_back(customer_);
  CharacterControl* c = customer_.Get();
  c->gameObject()->SetActive(true);
  c->HideQuestion();
  c->SetUpQuestion(std::move(question));
}

void OrderGame2State1Manager::CharacterOrder() {
  CharacterControl* c = customer_.Get();
  if (!c) return;
  c->HideItemCollection();
  c->CharacterMoveEndPos(kWalkInSeconds, 0);
  // The delay is 0.1 s longer than the walk, so the order comes just after the customer has
  // arrived.
  TweenManager::Instance()->TweenDelay(
      kOrderSeconds,
      Bind(this,
           [](OrderGame2State1Manager* self) {
             Own::AudioManager::Ins()->PlayCustomAudio(self->customerVoice);
             if (CharacterControl* now = self->customer_.Get()) {
               now->ShowQuestion();
             }
           }),
      true);
}

void OrderGame2State1Manager::HideSellerQuestion() {
  if (CharacterControl* s = seller.Get()) s->HideQuestion();
}

void OrderGame2State1Manager::HideCustomerQuestion() {
  if (CharacterControl* c = customer_.Get()) c->HideQuestion();
}

void OrderGame2State1Manager::ShowItemCollection(Engine::SpriteRef question) {
  OptionMoneyController* bar = optionMoney.Get();
  // Without a bar there is no price either, so both cases end in PayWithoutNotes below.
  Engine::SpriteRef price = bar ? bar->SetUp() : nullptr;
  if (bar) {
    bar->transform()->SetLocalScale(Engine::Vec3(0, 0, 1));
    bar->gameObject()->SetActive(true);
  } else {
    Engine::Log::Error(fmt::format("{}: no money bar", kWho));
  }
  if (Engine::Image* item = itemCollection.Get()) {
    item->SetSprite(std::move(question));
    // The last visit's hand-over moved this picture to the customer, so its tweens are ended and
    // its scale and place set anew. The zero scale keeps it unseen until OpenBar grows it.
    Engine::Tweens::Kill(item->transform());
    item->transform()->SetLocalScale(Engine::Vec3(0, 0, 1));
    if (itemCollectionPos) item->transform()->SetPosition(itemCollectionPos->Position());
    item->gameObject()->SetActive(true);
  }
  ShowRound3();
  // This has to follow the SetSprite above, since Paid copies the picture from the counter to the
  // customer's hand.
  if (!price) PayWithoutNotes();
}

void OrderGame2State1Manager::ShowRound3() {
  TweenManager::Instance()->TweenDelay(kShowRound3Seconds,
                                       Bind(this, &OrderGame2State1Manager::OpenBar), true);
}

void OrderGame2State1Manager::OpenBar() {
  OrderGame2Manager* game = OrderGame2Manager::Instance();
  OptionMoneyController* bar = optionMoney.Get();
  // Without a price, or once paid, the price and the bar are not brought up. The thing below still
  // grows in, because it is handed over either way.
  if (game && !game->IsPaid() && game->CorrectPrice()) {
    if (CharacterControl* s = seller.Get()) s->SetUpAndShowQuestion(game->CorrectPrice());
    Own::AudioManager::Ins()->PlayCustomAudio(payVoice);
    if (bar) {
      bar->ShowPrice();
      TransformTweens::Scale(bar->transform(), Engine::Vec3(1), kBarSeconds)
          .SetEase(Engine::Ease::OutBack);
    }
    if (Kit::IdleHelp* help = idleHelp.Get()) {
      Engine::Image* note = bar ? bar->Slot(bar->CorrectSlot()) : nullptr;
      help->prompt = payVoice;
      help->onHelp = Bind(this, &OrderGame2State1Manager::BumpPrice);
      help->Arm(note ? note->gameObject() : nullptr);
    }
  }
  if (Engine::Image* item = itemCollection.Get()) {
    TransformTweens::Scale(item->transform(), Engine::Vec3(1), kItemSeconds)
        .SetEase(Engine::Ease::OutBack);
  }
}

void OrderGame2State1Manager::BumpPrice() {
  CharacterControl* s = seller.Get();
  if (s && s->question) TweenManager::Instance()->ScaleConfirm(s->question->transform());
}

void OrderGame2State1Manager::HideRound3() {
  TweenManager::Instance()->TweenDelay(
      kHideRound3Seconds,
      Bind(this,
           [](OrderGame2State1Manager* self) {
             if (OptionMoneyController* bar = self->optionMoney.Get()) {
               bar->StopRotateOutline();
               TransformTweens::Scale(bar->transform(), Engine::Vec3(0, 0, 1), kBarSeconds)
                   .SetEase(Engine::Ease::InBack);
             }
           }),
      true);
}

void OrderGame2State1Manager::HideItemCollection() {
  // The shrink started by HideRound3 ends at 3.0 + 0.5 = 3.5 s, so at 3.8 s the bar is switched
  // off already closed.
  TweenManager::Instance()->TweenDelay(
      kBarGoneSeconds,
      Bind(this,
           [](OrderGame2State1Manager* self) {
             if (OptionMoneyController* bar = self->optionMoney.Get()) {
               bar->gameObject()->SetActive(false);
             }
           }),
      true);
}

void OrderGame2State1Manager::CorrectMoney(Engine::GameObject* note) {
  // The three calls after this one each start their own timer from the same moment. CorrectMoney
  // should run once per visit, as each run leads to its own AddScore.
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  HideRound3();
  HideItemCollection();
  Paid();
  // The visit is already moving on here, so without a note just the flight and the stars are left
  // out.
  if (!note) return;
  Engine::Vec3 till = pricePos ? pricePos->Position() : note->transform()->Position();
  TransformTweens::Move(note->transform(), till, kNoteFlightSeconds, false)
      .OnComplete(Bind(note, [](Engine::GameObject* paid) {
        auto* rect = Engine::RectTransform::Of(paid);
        // The stars take the note's own anchors within its parent, so they burst where it landed.
        // Without a rect they burst in the middle of the parent.
        Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
            paid->Parent(), MasterManager::StarFx,
            rect ? rect->AnchorMax() : Engine::Vec2{0.5f, 0.5f},
            rect ? rect->AnchoredPosition() : Engine::Vec2{0, 0});
      }));
}

void OrderGame2State1Manager::PayWithoutNotes() {
  Engine::Log::Error(fmt::format("{}: no note to pay with; the customer takes the thing", kWho));
  // The closing shrink is left out. The timers count from the set-up here: the thing grows in from
  // 3 to 3.7 s and is handed over from 5 s.
  HideItemCollection();
  Paid();
}

void OrderGame2State1Manager::Paid() {
  // The customer's hand holds the thing from now on (shown when it takes it).
  CharacterControl* c = customer_.Get();
  Engine::Image* item = itemCollection.Get();
  if (c && item) c->SetSpriteItemCollection(item->sprite());
  TweenManager::Instance()->TweenDelay(
      kCollectSeconds, Bind(this, &OrderGame2State1Manager::CustomerCollectItem), true);
}

void OrderGame2State1Manager::CustomerCollectItem() {
  CharacterControl* c = customer_.Get();
  Engine::Image* item = itemCollection.Get();
  if (c && item) {
    TransformTweens::Move(item->transform(), c->ItemCollectionPos(), kHandOverSeconds, false);
  }
  TweenManager* tweens = TweenManager::Instance();
  // The thanks come 0.1 s before the 1 s move ends. At that point the customer's own copy of the
  // thing takes over from the counter picture.
  tweens->TweenDelay(
      kThanksSeconds,
      Bind(this,
           [](OrderGame2State1Manager* self) {
             if (CharacterControl* now = self->customer_.Get()) {
               now->PlayThankVoice();
               now->ShowItemCollection();
             }
             if (Engine::Image* shown = self->itemCollection.Get()) {
               shown->gameObject()->SetActive(false);
             }
             TweenManager* later = TweenManager::Instance();
             later->TweenDelay(kLeaveSeconds,
                               Bind(self,
                                    [](OrderGame2State1Manager* me) {
                                      if (CharacterControl* out = me->customer_.Get()) {
                                        out->CharacterMoveEndPos2(kWalkOutSeconds, true);
                                      }
                                    }),
                               true);
             // Both delays count from the thanks, so this step comes 1 s after the walk out began.
             later->TweenDelay(kGoneSeconds,
                               Bind(self,
                                    [](OrderGame2State1Manager* me) {
                                      if (CharacterControl* out = me->customer_.Get()) {
                                        out->CharacterTurnAround();
                                        out->gameObject()->SetActive(false);
                                      }
                                      me->HideSellerQuestion();
                                      // This stands outside the customer check, so a visit without
                                      // a customer is scored too.
                                      if (OrderGame2Manager* game = OrderGame2Manager::Instance()) {
                                        game->AddScore();
                                      }
                                    }),
                               true);
           }),
      true);
}

}  // namespace Game::Scripts::OrderGame2
