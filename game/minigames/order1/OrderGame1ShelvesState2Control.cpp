/*
 * Deals the placing shelf and keeps track of the one item lifted by a tap. SetUp gives each wanted
 * item a random slot as its silhouette, then fills the remaining slots with the other pictures.
 * Pick, DropLiftedOn and DragStarts share lifted_, which keeps at most one item raised, while
 * Item, SilhouetteOf and FirstUnplaced let the manager aim its help.
 */
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/minigames/order1/OrderGame1Drag.h"
#include "game/minigames/order1/OrderGame1State2.h"
#include "game/minigames/order1/OrderGame1Target.h"

namespace Game::Scripts::OrderGame1 {

namespace {

/// The target of a slot, added when the scene left it out.
OrderGame1Target* TargetOf(Engine::Image* slot) {
  auto* target = slot->gameObject()->GetComponent<OrderGame1Target>();
  return target ? target : slot->gameObject()->AddComponent<OrderGame1Target>();
}

}  // namespace

void OrderGame1ShelvesState2Control::SetUp(const std::vector<Engine::SpriteRef>& sprites,
                                           const std::vector<Engine::SpriteRef>& correctSprite) {
  std::vector<Engine::Image*> free;
  for (const auto& slot : images) {
    if (slot) free.push_back(slot.Get());
  }
  silhouettes_.clear();
  lifted_ = nullptr;
  dealt_ = 0;
  for (size_t i = 0; i < itemPickDrag.size(); ++i) {
    Engine::Image* item = itemPickDrag[i].Get();
    if (!item) continue;
    // The test for a free slot also protects the random pick below, which needs at least one
    // entry.
    const bool wanted = i < correctSprite.size() && correctSprite[i] && !free.empty();
    item->gameObject()->SetActive(wanted);
    if (!wanted) continue;
    const int k = Engine::Random::Range(0, static_cast<int>(free.size()));
    Engine::Image* slot = free[static_cast<size_t>(k)];
    // A taken slot leaves the list, so no two items share a silhouette and the rest stay for the
    // other pictures.
    free.erase(free.begin() + k);
    slot->SetSprite(correctSprite[i]);
    slot->SetColor(silhouetteColor);
    slot->gameObject()->SetActive(true);
    OrderGame1Target* target = TargetOf(slot);
    target->SetSilhouette(true);
    silhouettes_.push_back(Engine::Ref(target));

    item->SetSprite(correctSprite[i]);
    auto* drag = item->gameObject()->GetComponent<OrderGame1Drag>();
    if (!drag) drag = item->gameObject()->AddComponent<OrderGame1Drag>();
    if (i < defaultPos.size() && defaultPos[i]) {
      drag->SetDefaultPos(defaultPos[i].Get());
      item->transform()->SetPosition(defaultPos[i]->Position());
    }
    ++dealt_;
  }
  if (correctSprite.size() > static_cast<size_t>(dealt_)) {
    Engine::Log::Error(fmt::format(
        "OrderGame1ShelvesState2Control: {} wanted items, {} of them dealt (too few items or "
        "slots)",
        correctSprite.size(), dealt_));
  }
  // Only slots without a silhouette are left: 16 slots less 4 wanted give 12, filled in shelf
  // order.
  for (size_t j = 0; j < free.size(); ++j) {
    Engine::Image* slot = free[j];
    const bool shown = j < sprites.size() && sprites[j];
    slot->SetSprite(shown ? sprites[j] : nullptr);
    // A slot may still have the silhouette colour and mark from an earlier deal, so both are
    // reset.
    slot->SetColor(Engine::Color::White());
    TargetOf(slot)->SetSilhouette(false);
    slot->gameObject()->SetActive(shown);
  }
  if (OrderGame1State2* phase = state2.Get()) {
    // The tutorial runs from the first item's resting place to its silhouette; with nothing dealt
    // this is null and the markers stay as they were.
    OrderGame1Target* first = SilhouetteOf(0);
    if (first && !defaultPos.empty() && defaultPos[0]) {
      phase->startTutorial = defaultPos[0];
      phase->stopTutorial = Engine::Ref(first->transform());
    }
  }
}

OrderGame1Drag* OrderGame1ShelvesState2Control::Item(int i) const {
  if (i < 0 || i >= dealt_ || static_cast<size_t>(i) >= itemPickDrag.size()) return nullptr;
  Engine::Image* item = itemPickDrag[static_cast<size_t>(i)].Get();
  return item ? item->gameObject()->GetComponent<OrderGame1Drag>() : nullptr;
}

OrderGame1Target* OrderGame1ShelvesState2Control::SilhouetteOf(int i) const {
  return i >= 0 && static_cast<size_t>(i) < silhouettes_.size()
             ? silhouettes_[static_cast<size_t>(i)].Get()
             : nullptr;
}

int OrderGame1ShelvesState2Control::FirstUnplaced() const {
  for (int i = 0; i < dealt_; ++i) {
    // Correctly placed items are skipped, so the lowest index still to do is returned, or -1 when
    // none is left.
    if (OrderGame1Drag* item = Item(i); item && !item->CorrectItem()) return i;
  }
  return -1;
}

void OrderGame1ShelvesState2Control::Pick(OrderGame1Drag* item) {
  if (!item || item->CorrectItem() || !item->TakesTouches()) return;
  OrderGame1Drag* before = lifted_.Get();
  // Whatever was lifted goes down first, even when the same item is tapped again; lifted_ is then
  // already empty when the method returns early.
  if (before) before->PutDown();
  lifted_ = nullptr;
  if (before == item) return;  // a second tap puts it down
  if (OrderGame1State2* phase = state2.Get()) phase->StopHint();
  item->Lift();
  lifted_ = Engine::Ref(item);
}

void OrderGame1ShelvesState2Control::DropLiftedOn(OrderGame1Target* slot) {
  OrderGame1Drag* item = lifted_.Get();
  // Cleared before the verdict, so neither a placement nor a failure leaves the item marked as
  // lifted.
  lifted_ = nullptr;
  if (!item || !slot) return;
  if (slot->Accepts(item)) {
    item->PlaceOn(slot);
  } else {
    item->Fail();
  }
}

void OrderGame1ShelvesState2Control::DragStarts(OrderGame1Drag* item) {
  OrderGame1Drag* before = lifted_.Get();
  lifted_ = nullptr;
  // If the dragged item is the lifted one it is not put down, since the drag goes on with it; a
  // different one is.
  if (before && before != item) before->PutDown();
}

}  // namespace Game::Scripts::OrderGame1
