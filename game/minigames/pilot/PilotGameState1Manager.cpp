/*
 * Takes the current customer from choosing a destination to leaving the counter, as a chain of
 * delayed steps. SetCorrectMoney fixes the price, CheckMoney judges taps against it, and the right
 * note starts Paid, HandOverTicket and SendOff in that order. SendOff then calls the next customer
 * or asks the master for the cabin. currentCustomer_ is shared by these steps and has to be set
 * before a destination or ticket can reach anyone.
 */
#include "game/minigames/pilot/PilotGameState1Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameMaster.h"
#include "game/minigames/pilot/PilotGameOptionMoney.h"
#include "game/minigames/pilot/PilotGameTicketControl.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts::Pilot {

using Engine::Bind;
using Zenk::Common::TweenManager;

namespace {
// Used for each half of the wrong-note flash: 0.5 s to red and 0.5 s back to white, 1 s in total.
constexpr float kFlashSeconds = 0.5f;
}  // namespace

void PilotGameState1Manager::StartState1() {
  if (PilotGameCustomerGroupControl* group = characterGroup.Get()) {
    group->ShowCustomer();
  } else {
    Engine::Log::Error("PilotGameState1Manager: no customers to call");
  }
}

// The group calls this for the customer it has just picked; destination, ticket and walk-out apply
// to that one until the next pick.
void PilotGameState1Manager::SetCurrentCustomer(PilotGameCustomer* customer) {
  currentCustomer_ = Engine::Ref(customer);
}

// The map menu calls this with the tapped button's data, or with -1 and null pictures when it has
// no buttons. Without a current customer the choice is dropped.
void PilotGameState1Manager::SetIDMapCurrentCustomer(int id, Engine::SpriteRef map,
                                                     Engine::SpriteRef announcement) {
  PilotGameCustomer* customer = currentCustomer_.Get();
  if (!customer) return;
  customer->SetIDMap(id);
  customer->SetSpriteMap(std::move(map));
  customer->SetQuestionMap(std::move(announcement));
}

void PilotGameState1Manager::SetTicketIdCurrentCustomer(int id) {
  if (PilotGameCustomer* customer = currentCustomer_.Get()) customer->SetTicketId(id);
}

// Expects the notes to be dealt already, because the help looks up the bar's correct slot. The
// same picture goes into the seller's bubble and into correctMoney_, so what the child sees is
// what CheckMoney compares.
void PilotGameState1Manager::SetCorrectMoney(Engine::SpriteRef sprite) {
  correctMoney_ = std::move(sprite);
  if (Anim::CharacterControl* s = seller.Get()) s->SetUpAndShowQuestion(correctMoney_);
  Own::AudioManager::Ins()->PlayCustomAudio(payVoice);
  if (Kit::IdleHelp* help = idleHelp.Get()) {
    PilotGameOptionMoney* bar = PilotGameOptionMoney::Instance();
    Engine::Image* note = bar ? bar->Slot(bar->CorrectSlot()) : nullptr;
    help->prompt = payVoice;
    // The help targets the right note, while its callback bumps the seller's bubble to draw the
    // eye to the price.
    help->onHelp = Bind(this, &PilotGameState1Manager::BumpPrice);
    help->Arm(note ? note->gameObject() : nullptr);
  }
}

void PilotGameState1Manager::BumpPrice() {
  Anim::CharacterControl* s = seller.Get();
  if (s && s->question) TweenManager::Instance()->ScaleConfirm(s->question->transform());
}

// Notes are compared by sprite, not by slot. While no price is set, any note counts as wrong.
void PilotGameState1Manager::CheckMoney(Engine::Image* money) {
  if (clickedMoney_ || !money) return;
  PilotGameOptionMoney* bar = PilotGameOptionMoney::Instance();
  if (!correctMoney_ || money->sprite() != correctMoney_) {
    // A wrong note wiggles and flashes red, and the child may try again at once.
    TweenManager* tweens = TweenManager::Instance();
    tweens->ShakeFail(money->transform());
    Engine::Tweens::Kill(money);  // a flash still running starts over
    tweens->TweenColorImage(money, Engine::Color(1, 0, 0, 1), kFlashSeconds)
        .OnComplete(Bind(money, [](Engine::Image* note) {
          TweenManager::Instance()->TweenColorImage(note, Engine::Color::White(), kFlashSeconds);
        }));
    return;
  }
  // Closes the notes until HandOverTicket. A second accepted tap would start another chain, giving
  // a second ticket and counting the customer twice.
  clickedMoney_ = true;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  if (Anim::CharacterControl* s = seller.Get()) s->HideQuestion();
  auto* rect = Engine::RectTransform::Of(money->gameObject());
  Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
      money->gameObject()->Parent(), MasterManager::MiniStar,
      rect ? rect->AnchorMax() : Engine::Vec2{0.5f, 0.5f},
      rect ? rect->AnchoredPosition() : Engine::Vec2{0, 0});
  // The tick needs a world position, unlike the stars above, which are placed by anchor and
  // offset.
  if (bar) bar->ShowTick(money->transform()->Position());
  Paid();
}

// Joins the normal chain at Paid, without stars or a tick as no note was tapped, so a customer who
// cannot pay still gets a ticket and leaves.
void PilotGameState1Manager::PayWithoutNotes() {
  clickedMoney_ = true;
  if (Anim::CharacterControl* s = seller.Get()) s->HideQuestion();
  Paid();
}

// The second delay is started inside the first, so the two add up: the ticket comes
// kHideBarSeconds + kTicketSeconds after payment.
void PilotGameState1Manager::Paid() {
  TweenManager::Instance()->TweenDelay(
      kHideBarSeconds,
      Bind(this,
           [](PilotGameState1Manager* self) {
             if (auto* bar = PilotGameOptionMoney::Instance()) bar->HideMoneyBar();
             TweenManager::Instance()->TweenDelay(
                 kTicketSeconds, Bind(self, &PilotGameState1Manager::HandOverTicket), true);
           }),
      true);
}

void PilotGameState1Manager::HandOverTicket() {
  // Reopened here, after the bar was told to close, so that the next customer's notes can be
  // judged.
  clickedMoney_ = false;
  if (PilotGameTicketControl* tickets = ticketControl.Get()) {
    tickets->TakeTicket(currentCustomer_.Get());
  } else {
    Engine::Log::Error("PilotGameState1Manager: no tickets to hand out");
  }
  // Scheduled even when there are no tickets, so the customer still leaves and the game goes on.
  TweenManager::Instance()->TweenDelay(kLeaveSeconds, Bind(this, &PilotGameState1Manager::SendOff),
                                       true);
}

void PilotGameState1Manager::SendOff() {
  if (PilotGameCustomer* customer = currentCustomer_.Get()) {
    customer->CharacterOut(true, kWalkOutSeconds);
  }
  // Counted even if the customer object is gone; otherwise the total could fall short and the
  // cabin would not be reached from here.
  ++countCustomer_;
  TweenManager* tweens = TweenManager::Instance();
  // The count has already gone up, so with three customers the first two departures (1 and 2) call
  // the next one and the third (3) leads to the cabin.
  if (countCustomer_ >= kCustomers) {
    tweens->TweenDelay(kCabinSeconds,
                       Bind(this,
                            [](PilotGameState1Manager* self) {
                              // Master and group are looked up when the delay ends, not when it
                              // starts, so the check reflects what exists at that moment.
                              PilotGameMaster* game = PilotGameMaster::Instance();
                              PilotGameCustomerGroupControl* group = self->characterGroup.Get();
                              if (game && group) game->ShowState2(group->gameObject());
                            }),
                       true);
  } else {
    tweens->TweenDelay(
        kNextCustomerSeconds,
        Bind(this,
             [](PilotGameState1Manager* self) {
               // If the group has run out early, its ShowCustomer asks for the cabin itself, so
               // this branch does not need to test for that.
               if (PilotGameCustomerGroupControl* group = self->characterGroup.Get()) {
                 group->ShowCustomer();
               }
             }),
        true);
  }
}

}  // namespace Game::Scripts::Pilot
