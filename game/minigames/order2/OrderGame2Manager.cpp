/*
 * Runs the shop game's visits as a chain of delayed callbacks. Begin deals the shelf once;
 * StartGame draws a wanted picture and later fades to the shelf, where CheckItem judges taps. A
 * right tap leads through Round3 back to the counter, CheckItemMoney judges the notes there, and
 * AddScore starts the next visit or the win. question_ carries the wanted picture through the
 * whole visit, while isClicked_ and paid_ let each right answer count once.
 */
#include "game/minigames/order2/OrderGame2Manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"
#include "game/minigames/order2/OrderGame2State1Manager.h"
#include "game/minigames/order2/OrderGame2State2Manager.h"
#include "game/services/AdsManager.h"
#include "game/services/GAManager.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts::OrderGame2 {

using Engine::Bind;
using Engine::Image;
using Engine::SpriteRef;
using Zenk::Common::TweenManager;

namespace {

constexpr const char* kWho = "OrderGame2Manager";

/// A picture to deal: not empty, and not the grey panel of a picture that is missing.
bool Usable(const SpriteRef& picture) {
  // The null test has to come first, as it guards the two calls after it.
  return picture && !picture->Empty() && !picture->IsPlaceholder();
}

}  // namespace

void OrderGame2Manager::Awake() {
  if (OrderGame2State1Manager* counter = state1.Get()) counter->gameObject()->SetActive(true);
  if (OrderGame2State2Manager* shelf = state2.Get()) shelf->gameObject()->SetActive(false);
}

bool OrderGame2Manager::AdShowing() {
  AdsManager* ads = AdsManager::Initialized() ? AdsManager::Instance() : nullptr;
  return ads && ads->IsAdShowing();
}

void OrderGame2Manager::Start() {
  started_ = true;
  if (!AdShowing()) Begin();  // otherwise Update begins once the advert has closed
}

void OrderGame2Manager::Update() {
  // Begin sets begun_, so this check starts the game once, on the first update without an advert.
  if (started_ && !begun_ && !AdShowing()) Begin();
}

void OrderGame2Manager::Begin() {
  begun_ = true;
  Kit::RefreshBanner();
  if (GAManager* analytics = GAManager::Instance()) analytics->OrderGame2_Start();
  if (Kit::IdleHelp* help = idleHelp.Get()) help->waitSeconds = definition.helpSeconds;
  // The deal must come before the first visit: StartGame takes an empty shelf list as the end of
  // the game.
  SetUpSprite();
  StartGame();
}

// Keeps the first of equal sprites: a pool of A, B, A and a missing one gives A, B.
std::vector<SpriteRef> OrderGame2Manager::WorkingList() const {
  std::vector<SpriteRef> working;
  for (const SpriteRef& picture : allSprites) {
    if (Usable(picture) && std::find(working.begin(), working.end(), picture) == working.end()) {
      working.push_back(picture);
    }
  }
  return working;
}

void OrderGame2Manager::SetUpSprite() {
  OrderGame2State2Manager* shelf = state2.Get();
  OrderGame2ShelvesControl* slots = shelf ? shelf->shelves.Get() : nullptr;
  // The shelf's own slots set how many pictures are dealt. Without a shelf this is 0, nothing is
  // dealt and StartGame goes straight to Win.
  const size_t wanted = slots ? slots->images.size() : 0;
  // The pool is cleaned first: a picture shows at most once on the shelf, and a missing one
  // never shows as a grey panel.
  const size_t given = allSprites.size();
  // Must happen before the dealing, because TakeSprite does not look for repeats itself.
  allSprites = WorkingList();
  if (allSprites.size() != given) {
    Engine::Log::Error(fmt::format(
        "{}: the item pool has {} entries of which {} are usable and different; the others are "
        "left out",
        kWho, given, allSprites.size()));
  }
  if (allSprites.size() < wanted) {
    Engine::Log::Error(fmt::format(
        "{}: the item pool holds {} different pictures; the shelf has {} places, the rest stay "
        "empty",
        kWho, allSprites.size(), wanted));
  }
  activeSprite_.clear();
  // Stops at a full shelf or an empty pool: 10 pictures for 12 places deal 10.
  while (activeSprite_.size() < wanted && TakeSprite()) {
  }
  if (shelf) {
    shelf->SetUpAll(activeSprite_);
  } else {
    Engine::Log::Error(fmt::format("{}: no shelf scene to fill", kWho));
  }
}

bool OrderGame2Manager::TakeSprite() {
  if (allSprites.empty()) return false;
  const int k = Engine::Random::Range(0, static_cast<int>(allSprites.size()));
  activeSprite_.push_back(allSprites[static_cast<size_t>(k)]);
  // Removing the drawn picture from the pool keeps it from being dealt twice.
  allSprites.erase(allSprites.begin() + k);
  return true;
}

void OrderGame2Manager::StartGame() {
  // Each found thing leaves the list, so with 3 pictures and 4 visits the fourth call ends the
  // game here.
  if (activeSprite_.empty()) {
    // Nothing left on the shelf to ask for: the child has served all there was.
    Engine::Log::Error(
        fmt::format("{}: the shelf has nothing left to ask for; the game ends", kWho));
    Win();
    return;
  }
  isClicked_ = false;
  SetUpQuestion();
  if (OrderGame2State1Manager* counter = state1.Get()) counter->CharacterOrder();
  Engine::Sequence s = Engine::Tweens::NewSequence();
  // Both times count from the start of the sequence: the fade at 5 s, the assistant at 5 + 1 = 6
  // s.
  s.InsertCallback(kShelfSeconds, Bind(this, &OrderGame2Manager::ShowState2));
  s.InsertCallback(kShelfSeconds + kAssistantSeconds, Bind(this, [](OrderGame2Manager* self) {
                     if (OrderGame2State2Manager* shelf = self->state2.Get()) {
                       shelf->CharacterOrder();
                     }
                   }));
  s.SetTarget(this);
}

// The drawn picture stays in activeSprite_ until CheckItem removes it on the right tap, so a found
// thing is not asked for again.
void OrderGame2Manager::SetUpQuestion() {
  const int k = Engine::Random::Range(0, static_cast<int>(activeSprite_.size()));
  question_ = activeSprite_[static_cast<size_t>(k)];
  if (OrderGame2State1Manager* counter = state1.Get()) counter->SetUp(question_);
  if (OrderGame2State2Manager* shelf = state2.Get()) shelf->SetUpQuestion(question_);
}

void OrderGame2Manager::DeactivateAll() {
  if (OrderGame2State1Manager* counter = state1.Get()) counter->gameObject()->SetActive(false);
  if (OrderGame2State2Manager* shelf = state2.Get()) shelf->gameObject()->SetActive(false);
}

void OrderGame2Manager::ShowState2() {
  if (GAManager* analytics = GAManager::Instance()) analytics->OrderGame2_EndState1();
  auto swap = Bind(this, [](OrderGame2Manager* self) {
    self->DeactivateAll();
    if (OrderGame2State2Manager* shelf = self->state2.Get()) shelf->gameObject()->SetActive(true);
  });
  auto after = Bind(this, &OrderGame2Manager::AwaitShelfTap);
  if (Kit::PhaseSwitch* fade = phaseSwitch.Get()) {
    fade->Switch(swap, after);
  } else {
    Engine::Log::Error(fmt::format("{}: no fade; the shelf comes at once", kWho));
    // Same order as with the fade: the shelf becomes active before the help is armed on one of its
    // things.
    swap();
    after();
  }
}

void OrderGame2Manager::ShowState1() {
  auto swap = Bind(this, [](OrderGame2Manager* self) {
    self->DeactivateAll();
    if (OrderGame2State1Manager* counter = self->state1.Get()) {
      // Done before the counter is switched on, so it does not come back with the seller's bubble
      // showing.
      counter->HideSellerQuestion();
      counter->gameObject()->SetActive(true);
    }
  });
  if (Kit::PhaseSwitch* fade = phaseSwitch.Get()) {
    fade->Switch(swap);
  } else {
    Engine::Log::Error(fmt::format("{}: no fade; the counter comes at once", kWho));
    swap();
  }
}

Image* OrderGame2Manager::WantedOnShelf() const {
  OrderGame2State2Manager* shelf = state2.Get();
  OrderGame2ShelvesControl* slots = shelf ? shelf->shelves.Get() : nullptr;
  return slots ? slots->SlotOf(question_) : nullptr;
}

void OrderGame2Manager::AwaitShelfTap() {
  // If the thing has already been found, arming the help now would point at a finished shelf.
  if (isClicked_) return;
  if (Kit::IdleHelp* help = idleHelp.Get()) {
    OrderGame2State1Manager* counter = state1.Get();
    help->prompt = counter ? counter->customerVoice : nullptr;
    // The money bar uses the same help, so a callback set for it must not run at the shelf.
    help->onHelp = nullptr;
    Image* wanted = WantedOnShelf();
    help->Arm(wanted ? wanted->gameObject() : nullptr);
  }
}

void OrderGame2Manager::CheckItem(Image* image) {
  // Without a question, an image that has no sprite would compare equal and count as right.
  if (isClicked_ || !image || !question_) return;
  if (image->sprite() != question_) {
    TweenManager::Instance()->ShakeFail(image->transform());
    Own::AudioManager::Ins()->PlayFailAud();
    ++countFail_;
    // Tested for equality because the count is never reset: with 3, the third miss calls the
    // reminder and the fourth does not call it again. A setting of 0 never calls it, since the
    // count is already 1 here.
    if (countFail_ == definition.failsBeforeReminder) {
      if (OrderGame2State2Manager* shelf = state2.Get()) shelf->ShowTutorial();
    }
    return;
  }
  // Set before the delays below, so a second tap meanwhile cannot start another way back.
  isClicked_ = true;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  Own::AudioManager::Ins()->PlayCollectAud();
  // question_ itself stays set, because Round3 still needs it to show the thing on the counter.
  std::erase(activeSprite_, question_);
  // The effect gets the thing's parent, so it needs the thing's own anchor and offset to appear on
  // it. Without a rectangle it falls back to the parent's middle.
  auto* rect = Engine::RectTransform::Of(image->gameObject());
  Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
      image->gameObject()->Parent(), MasterManager::StarFx,
      rect ? rect->AnchorMax() : Engine::Vec2{0.5f, 0.5f},
      rect ? rect->AnchoredPosition() : Engine::Vec2{0, 0});
  // The steps do not overlap: the tick fills from 0.2 to 0.5 s, the thing shrinks from 0.6 to 1.1
  // s and Round3 follows at 1.5 s.
  TweenManager* tweens = TweenManager::Instance();
  tweens->TweenDelay(kTickDelaySeconds,
                     Bind(image,
                          [](Image* found) {
                            if (OrderGame2Manager* game = OrderGame2Manager::Instance()) {
                              game->ShowTick(found->transform()->Position());
                            }
                          }),
                     true);
  tweens->TweenDelay(kShrinkDelaySeconds,
                     Bind(image,
                          [](Image* found) {
                            Engine::TransformTweens::Scale(found->transform(),
                                                           Engine::Vec3(0, 0, 1), kShrinkSeconds)
                                .SetEase(Engine::Ease::OutBack);
                          }),
                     true);
  tweens->TweenDelay(kRound3Seconds, Bind(this, &OrderGame2Manager::Round3), true);
}

void OrderGame2Manager::Round3() {
  HideTick();
  ShowState1();
  if (OrderGame2State1Manager* counter = state1.Get()) counter->HideCustomerQuestion();
  TweenManager::Instance()->TweenDelay(kPaymentSetUpSeconds,
                                       Bind(this,
                                            [](OrderGame2Manager* self) {
                                              if (auto* counter = self->state1.Get()) {
                                                counter->ShowItemCollection(self->question_);
                                              }
                                            }),
                                       true);
}

// Setting a price also reopens note taps, so a call after the right note was tapped would let it
// count again.
void OrderGame2Manager::SetCorrectPrice(SpriteRef price) {
  correctPrice_ = std::move(price);
  paid_ = false;  // a new bar: its right note counts once
}

void OrderGame2Manager::CheckItemMoney(Image* image) {
  if (paid_ || !image) return;
  // With no price set, each note is wrong; otherwise an image without a sprite would match the
  // empty price.
  if (!correctPrice_ || image->sprite() != correctPrice_) {
    Own::AudioManager::Ins()->PlayFailAud();
    TweenManager::Instance()->ShakeFail(image->transform());
    return;
  }
  paid_ = true;
  Own::AudioManager::Ins()->PlayCustomAudio(moneyAudio);
  if (OrderGame2State1Manager* counter = state1.Get()) counter->CorrectMoney(image->gameObject());
}

void OrderGame2Manager::AddScore() {
  ++score_;
  // With 4 visits, scores 1 to 3 lead to another visit and 4 wins. A call beyond that must not
  // start a new visit after the win.
  if (score_ > definition.visits) return;
  if (score_ == definition.visits) {
    Win();
    return;
  }
  TweenManager::Instance()->TweenDelay(kNextSeconds, Bind(this, &OrderGame2Manager::StartGame),
                                       true);
}

void OrderGame2Manager::Win() {
  // AddScore and an empty shelf in StartGame both lead here; the flag keeps the reward to one.
  if (won_) return;
  won_ = true;
  TweenManager::Instance()->TweenDelay(
      kNextSeconds,
      Bind(this, [](OrderGame2Manager*) { Kit::WinGame(Anim::CharacterSkin::Supermarket, kWho); }),
      true);
}

void OrderGame2Manager::ShowTick(Engine::Vec3 pos) {
  Image* mark = tick.Get();
  if (!mark) return;
  // Emptied before it moves, so an old mark is not seen jumping to the new place.
  mark->SetFillAmount(0);
  mark->transform()->SetPosition(pos);
  TweenManager::Instance()->TweenFillImageTime(mark, 1, kTickSeconds);
}

// Only the fill goes back to 0; the mark stays active and in place until ShowTick moves it.
void OrderGame2Manager::HideTick() {
  if (Image* mark = tick.Get()) TweenManager::Instance()->TweenFillImageTime(mark, 0, kTickSeconds);
}

}  // namespace Game::Scripts::OrderGame2
