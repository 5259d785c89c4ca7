// Order game 1 tests: the real content on the headless backend (1920x1080, fixed 1/60 s step),
// "Gameplay" opened on the shop's job, with helpers that find the card's, the shelves' and the
// placing phase's parts by their names and play them by taps and drags at screen positions.
#pragma once

#include <string>

#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "game/minigames/order1/OrderGame1Drag.h"
#include "game/minigames/order1/OrderGame1Manager.h"
#include "game/minigames/order1/OrderGame1OrderControl.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"
#include "game/minigames/order1/OrderGame1State2.h"
#include "game/minigames/order1/OrderGame1Target.h"
#include "support/MiniGameTestKit.h"

namespace TestSupport {

class OrderGame1WorldTest : public MiniGameTest {
 protected:
  using OrderGame1Manager = Game::Scripts::OrderGame1::OrderGame1Manager;
  using OrderGame1Drag = Game::Scripts::OrderGame1::OrderGame1Drag;
  using OrderGame1Target = Game::Scripts::OrderGame1::OrderGame1Target;
  using Placing = Game::Scripts::OrderGame1::OrderGame1ShelvesState2Control;

  /// Opens "Gameplay" on the shop's level and steps until the game is there (before its deal).
  void OpenGame() {
    ASSERT_TRUE(OpenJob("shop", [] { return OrderGame1Manager::Instance() != nullptr; }));
    game = OrderGame1Manager::Instance();
  }

  static std::string ShelfItem(int k) { return "ShelfItem_" + std::to_string(k); }
  static std::string PlaceSlot(int k) { return "PlaceSlot_" + std::to_string(k); }
  static std::string DragItem(int k) { return "DragItem_" + std::to_string(k); }
  Engine::Image* ImageOf(const std::string& name) {
    Engine::GameObject* go = Find(name);
    return go ? go->GetComponent<Engine::Image>() : nullptr;
  }
  Placing* PlacingShelf() const { return game->shelvesControlState2.Get(); }
  OrderGame1Drag* Item(int k) { return PlacingShelf()->Item(k); }
  float Scale(const std::string& name) { return Find(name)->transform()->LocalScale().x; }

  /// The first-shelf slot showing the wanted item `k` (-1: none); a slot not wanted (-1: none).
  int ShelfSlotOfWanted(int k) {
    for (int s = 0; s < 16; ++s) {
      if (ImageOf(ShelfItem(s))->sprite() == game->CorrectSprites()[static_cast<size_t>(k)]) {
        return s;
      }
    }
    return -1;
  }
  int UnwantedShelfSlot(int skip = 0) {
    for (int s = 0, seen = 0; s < 16; ++s) {
      const auto& wanted = game->CorrectSprites();
      if (std::find(wanted.begin(), wanted.end(), ImageOf(ShelfItem(s))->sprite()) ==
              wanted.end() &&
          seen++ == skip) {
        return s;
      }
    }
    return -1;
  }
  /// The second-shelf slot of item k's silhouette, as its name's index.
  int SilhouetteSlot(int k) {
    OrderGame1Target* target = PlacingShelf()->SilhouetteOf(k);
    for (int s = 0; s < 16 && target; ++s) {
      if (Find(PlaceSlot(s)) == target->gameObject()) return s;
    }
    return -1;
  }
  /// A second-shelf slot that is not a silhouette.
  int FillerSlot(int skip = 0) {
    for (int s = 0, seen = 0; s < 16; ++s) {
      auto* t = Find(PlaceSlot(s))->GetComponent<OrderGame1Target>();
      if (!t->IsSilhouette() && Find(PlaceSlot(s))->ActiveSelf() && seen++ == skip) return s;
    }
    return -1;
  }

  /// Steps until the card has popped up and its button takes a tap.
  void WaitForCard() {
    ASSERT_GE(RunUntil([&] { return Scale("OrderCard") == 1.0f && Tappable("BtnOrderDone"); }, 5),
              0);
  }
  /// Taps the card's button and steps until the shelf is open.
  void OpenShelf() {
    WaitForCard();
    ASSERT_TRUE(TapObject("BtnOrderDone"));
    ASSERT_GE(RunUntil([&] { return game->IsShelfOpen() && Scale("Shelves") == 1.0f; }, 3), 0);
  }
  /// Picks wanted item k and steps until it is in the cart (the shelf takes taps again).
  void Collect(int k) {
    ASSERT_TRUE(TapObject(ShelfItem(ShelfSlotOfWanted(k))));
    ASSERT_GE(RunUntil([&] { return !game->IsClicked(); }, 3), 0);
  }
  /// Plays the shelf phase right and steps until the placing phase has shown (mask clear).
  void ReachPlacing() {
    OpenShelf();
    for (int k = 0; k < 4; ++k) Collect(k);
    ASSERT_GE(RunUntil(
                  [&] {
                    return game->IsPlacing() && !game->phaseSwitch->IsSwitching() &&
                           Tappable(DragItem(0));
                  },
                  10),
              0);
  }
  /// Steps until item k rests at home and takes touches.
  void WaitHome(int k) {
    ASSERT_GE(RunUntil(
                  [&] {
                    OrderGame1Drag* item = Item(k);
                    return item->TakesTouches() &&
                           glm::distance(item->transform()->Position(),
                                         item->DefaultPos()->Position()) < 1e-3f;
                  },
                  3),
              0);
  }

  OrderGame1Manager* game = nullptr;
};

}  // namespace TestSupport
