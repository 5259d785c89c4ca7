// Shop counter tests: the real content on the headless backend (1920x1080, fixed 1/60 s step),
// "Gameplay" opened on the "shop counter" row, with helpers that find the counter's and the
// shelf's parts by their names and play a visit by taps at screen positions.
#pragma once

#include <string>

#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"
#include "game/minigames/order2/OptionMoneyController.h"
#include "game/minigames/order2/OrderGame2Manager.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"
#include "game/minigames/order2/OrderGame2State1Manager.h"
#include "game/minigames/order2/OrderGame2State2Manager.h"
#include "support/MiniGameTestKit.h"

namespace TestSupport {

class OrderGame2WorldTest : public MiniGameTest {
 protected:
  using CharacterControl = Game::Scripts::Anim::CharacterControl;
  using OrderGame2Manager = Game::Scripts::OrderGame2::OrderGame2Manager;
  using OrderGame2State1Manager = Game::Scripts::OrderGame2::OrderGame2State1Manager;
  using OrderGame2State2Manager = Game::Scripts::OrderGame2::OrderGame2State2Manager;
  using OptionMoneyController = Game::Scripts::OrderGame2::OptionMoneyController;

  /// Opens "Gameplay" on the shop counter's level and steps until the game has begun.
  void OpenGame() {
    ASSERT_TRUE(OpenJob("shop counter", [] {
      auto* g = OrderGame2Manager::Instance();
      return g && g->HasBegun();
    }));
    game = OrderGame2Manager::Instance();
  }

  OrderGame2State1Manager* Counter() const { return game->state1.Get(); }
  OrderGame2State2Manager* Shelf() const { return game->state2.Get(); }
  OptionMoneyController* Bar() const { return Counter()->optionMoney.Get(); }
  static std::string ItemName(int k) { return "Order2Item_" + std::to_string(k); }
  static std::string NoteName(int k) { return "MoneyNote_" + std::to_string(k); }
  Engine::Image* Item(int k) { return Find(ItemName(k))->GetComponent<Engine::Image>(); }
  Engine::Image* Want() { return Find("CustomerWant")->GetComponent<Engine::Image>(); }
  /// The shelf place of the wanted thing (-1: none).
  int WantedItem() {
    for (int k = 0; k < 12; ++k) {
      if (Item(k)->gameObject()->ActiveSelf() && Item(k)->sprite() == game->Question()) return k;
    }
    return -1;
  }
  /// A shelf place still showing something other than the wanted thing (skipping `skip`).
  int WrongItem(int skip = 0) {
    for (int k = 0, seen = 0; k < 12; ++k) {
      Engine::Image* image = Item(k);
      if (image->gameObject()->ActiveSelf() && image->transform()->LocalScale().x == 1.0f &&
          image->sprite() != game->Question() && seen++ == skip) {
        return k;
      }
    }
    return -1;
  }
  int RightNote() { return Bar()->CorrectSlot(); }
  int WrongNote(int skip = 0) {
    for (int k = 0, seen = 0; k < 3; ++k) {
      if (k != RightNote() && seen++ == skip) return k;
    }
    return -1;
  }
  float NoteScale(int k) { return Bar()->Slot(k)->transform()->LocalScale().x; }
  float BubbleScale(const CharacterControl* c) {
    return c->thoughtBubble->transform()->LocalScale().x;
  }

  /// Steps until the shelf is on screen and takes taps; the time, or -1.
  double WaitForShelf(double seconds = 20) {
    if (RunUntil(
            [&] {
              return Shelf()->gameObject()->ActiveInHierarchy() &&
                     !game->phaseSwitch->IsSwitching() && !game->IsClicked() && WantedItem() >= 0;
            },
            seconds) < 0) {
      return -1;
    }
    return Engine::Time::UnscaledNow();
  }
  /// Steps until the money bar is open and its three notes have popped in; the time, or -1.
  double WaitForNotes(double seconds = 10) {
    if (RunUntil(
            [&] {
              return Bar()->gameObject()->ActiveInHierarchy() &&
                     Bar()->transform()->LocalScale().x == 1.0f && !game->IsPaid() &&
                     RightNote() >= 1 && NoteScale(0) == 1.0f && NoteScale(1) == 1.0f &&
                     NoteScale(2) == 1.0f;
            },
            seconds) < 0) {
      return -1;
    }
    return Engine::Time::UnscaledNow();
  }
  /// One visit without a wrong tap: the wanted thing, then the right note; the note's time.
  double Serve() {
    EXPECT_GE(WaitForShelf(), 0) << "the shelf never came";
    EXPECT_TRUE(TapObject(ItemName(WantedItem())));
    EXPECT_GE(WaitForNotes(), 0) << "the money bar never opened";
    EXPECT_TRUE(TapObject(NoteName(RightNote())));
    return Engine::Time::UnscaledNow();
  }

  OrderGame2Manager* game = nullptr;
};

}  // namespace TestSupport
