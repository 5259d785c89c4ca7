/*
 * Runs the game as a chain of timed steps: the deal and the card, the picking, the fade, the
 * placing, then the change of level. SetUpSprite deals from one pool and gives the same
 * correctSprites_ to the card, the list and the placing shelf; later steps measure progress
 * against that list's size. Input arrives through ShowShelves, CheckItem and AddScore, while
 * delays and tweens carry the rest. The flags shelfOpen_, isClicked_, switching_, placing_ and
 * finished_ decide which calls count at a given moment, so the point where each is set matters.
 */
#include "game/minigames/order1/OrderGame1Manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/minigames/order1/OrderGame1Drag.h"
#include "game/minigames/order1/OrderGame1OrderControl.h"
#include "game/minigames/order1/OrderGame1ShelvesControl.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"
#include "game/minigames/order1/OrderGame1State2.h"
#include "game/minigames/order1/OrderGame1Target.h"
#include "game/services/AdsManager.h"
#include "game/services/GAManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts::OrderGame1 {

using Engine::GameObject;
using Engine::Image;
using Engine::SpriteRef;
using Zenk::Common::LoadSceneManager;
using Zenk::Common::TweenManager;

namespace {

constexpr const char* kNextScene = "Gameplay";

/// A picture to deal: not empty, and not the grey panel of a picture that is missing.
bool Usable(const SpriteRef& picture) {
  // The null test must stay first, since the other two calls go through the pointer.
  return picture && !picture->Empty() && !picture->IsPlaceholder();
}

bool Contains(const std::vector<SpriteRef>& list, const SpriteRef& picture) {
  return std::find(list.begin(), list.end(), picture) != list.end();
}

/// Takes a picture at random out of `list`.
SpriteRef TakeAtRandom(std::vector<SpriteRef>& list) {
  // The list must not be empty, or there is no index to pick; the callers test that in their loop
  // conditions. Erasing the picked entry keeps a deal free of repeats.
  const int k = Engine::Random::Range(0, static_cast<int>(list.size()));
  SpriteRef picked = list[static_cast<size_t>(k)];
  list.erase(list.begin() + k);
  return picked;
}

Engine::Transform* TransformOf(Engine::Component* c) { return c ? c->transform() : nullptr; }

}  // namespace

void OrderGame1Manager::Start() {
  Kit::RefreshBanner();
  if (Kit::IdleHelp* help = idleHelp.Get()) help->waitSeconds = definition.helpSeconds;
  if (OrderGame1State2* phase = state2.Get()) {
    phase->hintSeconds = definition.hintSeconds;
    // ArmPlaceHelp refuses to arm while the hint runs, so the end of the hint has to call it
    // again.
    phase->onHintEnd = Engine::Bind(this, &OrderGame1Manager::ArmPlaceHelp);
  }
  StartGame();
}

void OrderGame1Manager::StartGame() {
  // Card, shelf and list are hidden by a zero scale rather than switched off, so the later scale
  // tweens are enough to bring them in.
  if (Engine::Transform* card = TransformOf(orderControl.Get())) card->SetLocalScale({0, 0, 1});
  if (Engine::Transform* shelf = TransformOf(shelvesControl.Get())) {
    shelf->SetLocalScale({0, 0, 1});
  }
  if (Engine::Transform* list = TransformOf(shoppingList.Get())) list->SetLocalScale({0, 0, 1});
  if (OrderGame1State2* phase = state2.Get()) phase->gameObject()->SetActive(false);
  if (GameObject* shelfPhase = state1.Get()) shelfPhase->SetActive(true);
  if (Image* mark = tick.Get()) mark->SetFillAmount(0);

  Engine::Sequence s = Engine::Tweens::NewSequence();
  s.AppendInterval(definition.startDelaySeconds);
  s.AppendCallback(Engine::Bind(this, [](OrderGame1Manager* self) {
    if (Anim::CharacterControl* shopper = self->characterControl.Get()) {
      shopper->CharacterMovePush(self->definition.walkSeconds);
    }
    // The deal comes before the card's tween in the sequence, so the card already has its pictures
    // when it grows.
    self->SetUpSprite();
  }));
  if (Engine::Transform* card = TransformOf(orderControl.Get())) {
    s.Append(Engine::TransformTweens::Scale(card, Engine::Vec3(1), definition.popSeconds)
                 .SetEase(Engine::Ease::OutBack));
  }
  s.AppendCallback(Engine::Bind(this, [](OrderGame1Manager* self) {
    // An empty list means the pool held no usable picture. No tap could then be right and the
    // count in RemoveItem would never run, so the game has to end from here.
    if (self->correctSprites_.empty()) {
      Engine::Log::Error("OrderGame1Manager: nothing to shop for; order game 2 follows at once");
      self->finished_ = true;
      self->Finish();
      return;
    }
    Own::AudioManager::Ins()->PlayCustomAudio(self->findVoice);
    self->ArmCardHelp();
  }));
  s.SetTarget(this);
}

std::vector<SpriteRef> OrderGame1Manager::WorkingList() const {
  std::vector<SpriteRef> working;
  for (const SpriteRef& picture : allSprites) {
    // The first copy of a picture is kept: a pool of A, A, empty, B gives A, B.
    if (Usable(picture) && !Contains(working, picture)) working.push_back(picture);
  }
  return working;
}

void OrderGame1Manager::TakeSprite() {
  std::vector<SpriteRef> working = WorkingList();
  const size_t needed = kShelfItems + kOtherItems;
  // The second test also reports a pool that is large enough but has blanks or repeats: 30 entries
  // with 29 usable are logged although 28 suffice. The deal goes on either way.
  if (working.size() < needed || working.size() != allSprites.size()) {
    Engine::Log::Error(fmt::format(
        "OrderGame1Manager: the item pool holds {} pictures, {} of them different and usable; "
        "the two shelves need {} different ones (each shelf is dealt without repeats as far as "
        "the pool goes)",
        allSprites.size(), working.size(), needed));
  }
  activeSprites_.clear();
  activeSpritesState2_.clear();
  // The first shelf is served before the second, so 20 usable pictures split into 16 and 4. Both
  // loops draw from the same shrinking list, which keeps the two shelves apart.
  for (int k = 0; k < kShelfItems && !working.empty(); ++k) {
    activeSprites_.push_back(TakeAtRandom(working));
  }
  for (int k = 0; k < kOtherItems && !working.empty(); ++k) {
    activeSpritesState2_.push_back(TakeAtRandom(working));
  }
  // Dealt pictures leave the pool.
  std::erase_if(allSprites, [&](const SpriteRef& p) {
    // Matching by picture removes the repeats of a dealt picture from the pool as well.
    return Contains(activeSprites_, p) || Contains(activeSpritesState2_, p);
  });
}

void OrderGame1Manager::SetUpSprite() {
  TakeSprite();
  // The wanted items are drawn from a copy, so activeSprites_ stays whole for the first shelf, and
  // what is left in the copy is exactly the unwanted items.
  std::vector<SpriteRef> working;
  for (const SpriteRef& picture : activeSprites_) {
    if (picture) working.push_back(picture);
  }
  correctSprites_.clear();
  // Fewer than four pictures give a shorter wanted list, which is why progress is compared with
  // correctSprites_.size() and not with kWanted.
  for (int k = 0; k < kWanted && !working.empty(); ++k) {
    correctSprites_.push_back(TakeAtRandom(working));
  }
  // A short pool: the second shelf borrows first-shelf items that are not wanted (each shelf
  // still shows every picture once).
  while (activeSpritesState2_.size() < static_cast<size_t>(kOtherItems) && !working.empty()) {
    // With 20 usable pictures the second shelf starts with 4; after 4 wanted ones are drawn, 12
    // remain here and 8 of them are borrowed to reach 12.
    activeSpritesState2_.push_back(TakeAtRandom(working));
  }

  if (OrderGame1OrderControl* card = orderControl.Get()) card->SetUp(correctSprites_);
  if (Kit::TickRow* list = shoppingList.Get()) list->SetIcons(correctSprites_);
  if (OrderGame1ShelvesControl* shelf = shelvesControl.Get()) shelf->SetUp(activeSprites_);
  if (OrderGame1ShelvesState2Control* placing = shelvesControlState2.Get()) {
    for (const auto& item : placing->itemPickDrag) {
      if (!item) continue;
      if (auto* drag = item->gameObject()->GetComponent<OrderGame1Drag>()) {
        drag->hopSeconds = definition.hopSeconds;
        drag->hopHeight = definition.hopHeight;
        drag->liftScale = definition.liftScale;
      }
    }
    placing->SetUp(activeSpritesState2_, correctSprites_);
  }
}

void OrderGame1Manager::ShowShelves() {
  if (shelfOpen_ || placing_) return;
  // The help was waiting on the card's button, which is about to shrink away.
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  Engine::Sequence s = Engine::Tweens::NewSequence();
  if (Engine::Transform* card = TransformOf(orderControl.Get())) {
    s.Append(Engine::TransformTweens::Scale(card, Engine::Vec3(0), definition.popSeconds)
                 .SetEase(Engine::Ease::InBack));
  }
  // Set once the card is gone and before the shelf grows, so taps count from the moment the shelf
  // begins to appear. ArmShelfHelp at the end of the sequence also depends on it.
  s.AppendCallback(Engine::Bind(this, [](OrderGame1Manager* self) { self->shelfOpen_ = true; }));
  if (Engine::Transform* shelf = TransformOf(shelvesControl.Get())) {
    s.Append(Engine::TransformTweens::Scale(shelf, Engine::Vec3(1), definition.popSeconds)
                 .SetEase(Engine::Ease::OutBack));
  }
  if (Engine::Transform* list = TransformOf(shoppingList.Get())) {
    s.Join(Engine::TransformTweens::Scale(list, Engine::Vec3(1), definition.popSeconds)
               .SetEase(Engine::Ease::OutBack));
  }
  s.AppendCallback(Engine::Bind(this, &OrderGame1Manager::ArmShelfHelp));
  s.SetTarget(this);
}

Image* OrderGame1Manager::ShelfSlotOf(const SpriteRef& picture) const {
  const OrderGame1ShelvesControl* shelf = shelvesControl.Get();
  // An empty picture is turned away because hidden slots hold an empty sprite and would otherwise
  // match it.
  if (!shelf || !picture) return nullptr;
  for (const auto& slot : shelf->images) {
    if (slot && slot->sprite() == picture) return slot.Get();
  }
  return nullptr;
}

void OrderGame1Manager::CheckItem(Image* item) {
  // A right pick holds isClicked_ until its item has shrunk, so picks are collected one at a time.
  // A wrong tap does not set it and leaves the shelf open to the next tap.
  if (!item || isClicked_ || !shelfOpen_ || placing_) return;
  const SpriteRef& picture = item->sprite();
  if (picture && Contains(correctSprites_, picture) && !Contains(collected_, picture)) {
    Right(item);
  } else {
    Wrong(item);
  }
}

void OrderGame1Manager::Right(Image* item) {
  // Released at the end of the shrink in RemoveItem; with the default timings that is 0.5 s of
  // delay plus 0.4 s of shrinking.
  isClicked_ = true;
  // Recorded at once rather than after the shrink, so CheckItem and ArmShelfHelp already treat the
  // picture as found.
  collected_.push_back(item->sprite());
  item->raycastTarget = false;  // taken off the shelf
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  Own::AudioManager::Ins()->PlayCollectAud();
  ShowTick(item->transform()->Position());
  if (Kit::TickRow* list = shoppingList.Get()) list->Tick(list->IndexOf(item->sprite()));
  TweenManager::Instance()->TweenDelay(
      definition.removeDelaySeconds,
      Engine::Bind(this, [go = Engine::Ref(item->gameObject())](
                             OrderGame1Manager* self) { self->RemoveItem(go.Get()); }),
      true);
}

void OrderGame1Manager::Wrong(Image* item) {
  Own::AudioManager::Ins()->PlayFailAud();
  TweenManager::Instance()->ShakeFail(item->transform());
}

void OrderGame1Manager::ShowTick(Engine::Vec3 pos) {
  Image* mark = tick.Get();
  if (!mark) return;
  // One tick image serves all items, so it is emptied before it moves; otherwise the last mark
  // could show at the new place.
  mark->SetFillAmount(0);
  mark->transform()->SetPosition(pos);
  TweenManager::Instance()->TweenFillImageTime(mark, 1, definition.tickSeconds);
}

void OrderGame1Manager::HideTick() {
  if (Image* mark = tick.Get()) {
    TweenManager::Instance()->TweenFillImageTime(mark, 0, definition.tickSeconds);
  }
}

void OrderGame1Manager::RemoveItem(GameObject* item) {
  if (!item) {
    // Without this release CheckItem would go on ignoring taps.
    isClicked_ = false;
    return;
  }
  ++countItem_;
  HideTick();
  auto* image = item->GetComponent<Image>();
  // The picture is copied now and captured by value, because the cart receives it only after the
  // shrink.
  const SpriteRef picture = image ? image->sprite() : nullptr;
  Engine::Transform* t = item->transform();
  Engine::TransformTweens::Scale(t, Engine::Vec3(0), definition.shrinkSeconds)
      .SetEase(Engine::Ease::InBack)
      .SetTarget(t)
      .OnComplete(Engine::Bind(this, [picture](OrderGame1Manager* self) {
        self->isClicked_ = false;
        if (Kit::CollectedRow* cart = self->itemCollect.Get()) cart->Add(picture);
        // With four wanted items the fourth shrink gives 4 >= 4 and starts the phase change; up to
        // then the help is armed for the next item.
        if (self->countItem_ >= static_cast<int>(self->correctSprites_.size())) {
          GAManager::Instance()->OrderGame1_EndState1();
          TweenManager::Instance()->TweenDelay(self->definition.nextStateDelaySeconds,
                                               Engine::Bind(self, &OrderGame1Manager::NextState),
                                               true);
        } else {
          self->ArmShelfHelp();
        }
      }));
}

void OrderGame1Manager::NextState() {
  if (switching_ || placing_) return;
  // Nothing sets switching_ back, so the change happens once. Clearing shelfOpen_ makes CheckItem
  // ignore taps during the walk and the fade.
  switching_ = true;
  shelfOpen_ = false;
  Engine::Sequence s = Engine::Tweens::NewSequence();
  s.AppendCallback(Engine::Bind(this, [](OrderGame1Manager* self) {
    if (Anim::CharacterControl* shopper = self->characterControl.Get()) {
      shopper->CharacterMovePushCenter(self->definition.walkSeconds);
    }
  }));
  // The walk is started from a callback, which the sequence does not wait for, so an interval of
  // the same length holds back the fade.
  s.AppendInterval(definition.walkSeconds);
  s.AppendCallback(Engine::Bind(this, [](OrderGame1Manager* self) {
    if (Kit::PhaseSwitch* fade = self->phaseSwitch.Get()) {
      fade->fadeInSeconds = self->definition.fadeInSeconds;
      fade->holdSeconds = self->definition.holdSeconds;
      fade->fadeOutSeconds = self->definition.fadeOutSeconds;
      // The durations are set before Switch is called. SwapPhases runs under the mask and
      // PlacingShown after it clears; the branch without a fade keeps that order.
      fade->Switch(Engine::Bind(self, &OrderGame1Manager::SwapPhases),
                   Engine::Bind(self, &OrderGame1Manager::PlacingShown));
    } else {
      Engine::Log::Error("OrderGame1Manager: no phase switch; the placing shelf comes at once");
      self->SwapPhases();
      self->PlacingShown();
    }
  }));
  s.SetTarget(this);
}

void OrderGame1Manager::SwapPhases() {
  if (Kit::CollectedRow* cart = itemCollect.Get()) cart->Clear();
  if (Image* mark = tick.Get()) mark->SetFillAmount(0);
  if (GameObject* shelfPhase = state1.Get()) shelfPhase->SetActive(false);
  if (Anim::CharacterControl* shopper = characterControl.Get()) {
    shopper->CharacterMovePush(definition.walkSeconds);
  }
  // From here CheckItem, ShowShelves and ArmShelfHelp turn calls away, and ArmPlaceHelp may arm.
  placing_ = true;
  if (OrderGame1State2* phase = state2.Get()) {
    phase->gameObject()->SetActive(true);
  } else {
    Engine::Log::Error("OrderGame1Manager: no placing phase; order game 2 follows");
    // The fade still calls PlacingShown afterwards; finished_ makes it return before the voice and
    // the hint.
    finished_ = true;
    Finish();
  }
}

void OrderGame1Manager::PlacingShown() {
  if (finished_) return;
  Own::AudioManager::Ins()->PlayCustomAudio(placeVoice);
  if (OrderGame1State2* phase = state2.Get()) phase->StartHint();
}

void OrderGame1Manager::ArmCardHelp() {
  Kit::IdleHelp* help = idleHelp.Get();
  OrderGame1OrderControl* card = orderControl.Get();
  if (!help || !card || shelfOpen_) return;
  help->prompt = findVoice;
  help->Arm(card->doneButton.Get());
}

void OrderGame1Manager::ArmShelfHelp() {
  Kit::IdleHelp* help = idleHelp.Get();
  if (!help || !shelfOpen_ || placing_) return;
  for (const SpriteRef& wanted : correctSprites_) {
    // Wanted items are tried in card order: with the first and third collected, the help points at
    // the second. The return below ends the search at the first one still missing.
    if (Contains(collected_, wanted)) continue;
    if (Image* slot = ShelfSlotOf(wanted)) {
      help->prompt = findVoice;
      help->Arm(slot->gameObject());
    }
    return;
  }
}

void OrderGame1Manager::ArmPlaceHelp() {
  Kit::IdleHelp* help = idleHelp.Get();
  OrderGame1ShelvesState2Control* placing = shelvesControlState2.Get();
  if (!help || !placing || !placing_ || finished_) return;
  if (OrderGame1State2* phase = state2.Get(); phase && phase->IsHinting()) return;
  // When all items are placed this is -1, for which both look-ups return null, and the test below
  // leaves the help unarmed.
  const int next = placing->FirstUnplaced();
  OrderGame1Drag* item = placing->Item(next);
  OrderGame1Target* place = placing->SilhouetteOf(next);
  if (!item || !place) return;
  help->prompt = placeVoice;
  help->ArmDrag(item->gameObject(), place->gameObject());
}

void OrderGame1Manager::AddScore() {
  if (finished_) return;
  ++score_;
  // With four wanted items, scores 1 to 3 arm the help for the next item and 4 falls through to
  // the ending.
  if (score_ < static_cast<int>(correctSprites_.size())) {
    ArmPlaceHelp();
    return;
  }
  // Set before the delay, so a further call during the wait cannot count again or schedule a
  // second Finish.
  finished_ = true;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  TweenManager::Instance()->TweenDelay(definition.endDelaySeconds,
                                       Engine::Bind(this, &OrderGame1Manager::Finish), true);
}

void OrderGame1Manager::Finish() {
  // The back button's change of screen has begun: the child has left the shop.
  if (LoadSceneManager::IsLoading()) return;
  // Order game 2 comes once the advert has closed (at once when none shows), so none of its
  // sounds play under the advert and no curtain falls while it shows.
  auto next = Engine::Bind(this, [](OrderGame1Manager*) {
    // Asked again because time may pass while the advert shows, and a change of screen may have
    // begun meanwhile.
    if (LoadSceneManager::IsLoading()) return;
    // The level is set before the load because the same scene is loaded again and the level tells
    // it which game to run.
    MasterManager::Instance()->SetCurrentLevel(MasterManager::ORDER2);
    LoadSceneManager::LoadScene(kNextScene);
  });
  AdsManager::Instance()->ShowInterstitial(next);
}

}  // namespace Game::Scripts::OrderGame1
