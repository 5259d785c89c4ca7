// Order game 1 on its real template: the deal, the card and the first shelf (wrong taps, taps
// while an item is collected, the cart filling in pick order), the placing phase (wrong drops
// of every kind, a drag during the wiggle, the tap-and-tap way), the end (the advert first,
// then order game 2), pools that are too small or repeat themselves, the help, and leaving by
// the back button at any moment.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Sprites.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/guidance/TutorialManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"
#include "order1/OrderGame1TestKit.h"

using namespace Engine;
using Game::Scripts::MasterManager;
using Zenk::Common::LoadSceneManager;

namespace {

class OrderGame1Test : public TestSupport::OrderGame1WorldTest {
 protected:
  void SetUp() override {
    OrderGame1WorldTest::SetUp();
    Prefs::SetInt("NO_ADS", 1);  // no advert at the end unless a test wants one
  }
  /// Sets the pool before the deal (1 s in).
  void UsePool(const std::vector<std::string>& names) {
    game->allSprites.clear();
    for (const std::string& n : names)
      game->allSprites.push_back(n.empty() ? nullptr : Sprites::Get(n));
  }
  /// Steps until the gameplay screen has been loaded again on "ORDER2".
  bool ReloadedIntoOrderGame2(double seconds = 10) {
    return RunUntil(
               [&] {
                 return MasterManager::Instance()->CurrentLevel() == "ORDER2" &&
                        Active() == "Gameplay" && !LoadSceneManager::IsLoading() &&
                        OrderGame1Manager::Instance() == nullptr;
               },
               seconds) >= 0;
  }
  /// Places every item by dragging it onto its silhouette.
  void PlaceAll() {
    for (int k = 0; k < 4; ++k) {
      if (Item(k)->CorrectItem()) continue;
      WaitHome(k);
      ASSERT_TRUE(DragObject(DragItem(k), PlaceSlot(SilhouetteSlot(k))));
    }
  }
};

TEST_F(OrderGame1Test, TheDealShowsFourWantedItemsOnTheFirstShelfAndTheirSilhouettesOnTheSecond) {
  OpenGame();
  WaitForCard();
  const auto& shelf = game->ActiveSprites();
  const auto& others = game->ActiveSpritesState2();
  const auto& wanted = game->CorrectSprites();
  ASSERT_EQ(shelf.size(), 16u);
  ASSERT_EQ(others.size(), 12u);
  ASSERT_EQ(wanted.size(), 4u);
  std::set<const Sprite*> all;
  for (const auto& p : shelf) all.insert(p.get());
  for (const auto& p : others) all.insert(p.get());
  EXPECT_EQ(all.size(), 28u);  // no picture twice over both shelves
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ImageOf("OrderItem_" + std::to_string(k))->sprite(), wanted[k]);
    EXPECT_EQ(ImageOf("ListItem_" + std::to_string(k))->sprite(), wanted[k]);
    EXPECT_GE(ShelfSlotOfWanted(k), 0);
    EXPECT_EQ(ImageOf(DragItem(k))->sprite(), wanted[k]);
    const int s = SilhouetteSlot(k);
    ASSERT_GE(s, 0);
    Image* silhouette = ImageOf(PlaceSlot(s));
    EXPECT_EQ(silhouette->sprite(), wanted[k]);
    EXPECT_LT(silhouette->color().r + silhouette->color().g + silhouette->color().b, 1.0f);
  }
  // The twelve other items fill the remaining slots in order, in their own colours.
  size_t filler = 0;
  for (int s = 0; s < 16; ++s) {
    auto* target = Find(PlaceSlot(s))->GetComponent<OrderGame1Target>();
    if (target->IsSilhouette()) continue;
    EXPECT_EQ(ImageOf(PlaceSlot(s))->sprite(), others[filler++]);
    EXPECT_EQ(ImageOf(PlaceSlot(s))->color(), Color::White());
  }
  EXPECT_EQ(filler, 12u);
  EXPECT_EQ(audio->PlayCount("voice_lets_find_these"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(OrderGame1Test, WrongShelfTapsShakeAndFailUncountedAndRightOnesFillTheCartInPickOrder) {
  OpenGame();
  WaitForCard();
  // A second press while the card closes is not taken: one close, one event.
  ASSERT_TRUE(TapObject("BtnOrderDone"));
  Seconds(0.1);
  ASSERT_TRUE(TapObject("BtnOrderDone"));
  ASSERT_GE(RunUntil([&] { return game->IsShelfOpen() && Scale("Shelves") == 1.0f; }, 3), 0);
  EXPECT_EQ(SentCount("OrderGame1_ClickCart"), 1);
  EXPECT_EQ(audio->PlayCount("button"), 1);
  EXPECT_EQ(Scale("OrderCard"), 0.0f);

  for (int w = 0; w < 3; ++w) {
    const int slot = UnwantedShelfSlot(w % 2);
    ASSERT_TRUE(TapObject(ShelfItem(slot)));
    Seconds(0.1);
    EXPECT_GT(std::abs(Find(ShelfItem(slot))->transform()->LocalEulerAngles().z), 3.0f);
    Seconds(0.4);
  }
  EXPECT_EQ(audio->PlayCount("fail"), 3);
  EXPECT_EQ(game->CountItem(), 0);

  // Picked out of card order: 2, 0, 3, 1. A tap on another wanted item while one is collected
  // is not taken.
  const int order[] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int k = order[i];
    const int slot = ShelfSlotOfWanted(k);
    ASSERT_TRUE(TapObject(ShelfItem(slot)));
    EXPECT_TRUE(game->IsClicked());
    if (i == 0) {
      ASSERT_TRUE(TapObject(ShelfItem(ShelfSlotOfWanted(order[1]))));
      ASSERT_TRUE(TapObject(ShelfItem(UnwantedShelfSlot())));
      EXPECT_EQ(audio->PlayCount("fail"), 3);
      Seconds(0.3);
      EXPECT_NEAR(game->tick->FillAmount(), 1.0f, 1e-4f);
    }
    ASSERT_GE(RunUntil([&] { return !game->IsClicked(); }, 2), 0);
    EXPECT_EQ(Scale(ShelfItem(slot)), 0.0f);
    EXPECT_FALSE(Tappable(ShelfItem(slot)));
    Image* inCart = ImageOf("CollectedItem_" + std::to_string(i));
    EXPECT_TRUE(inCart->gameObject()->ActiveSelf());
    EXPECT_EQ(inCart->sprite(), game->CorrectSprites()[k]);
    EXPECT_TRUE(game->shoppingList->IsTicked(k));
  }
  EXPECT_EQ(SentCount("OrderGame1_EndState1"), 1);
  EXPECT_EQ(audio->PlayCount("fail"), 3);

  // The walk to the middle, then the fade to the placing shelf (the cart emptied).
  ASSERT_GE(RunUntil([&] { return game->IsPlacing(); }, 6), 0);
  EXPECT_FALSE(Find("State1")->ActiveSelf());
  EXPECT_FALSE(Find("CollectedItem_0")->ActiveSelf());
  ASSERT_GE(RunUntil([&] { return !game->phaseSwitch->IsSwitching(); }, 3), 0);
  EXPECT_EQ(audio->PlayCount("voice_put_them_in_place"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(OrderGame1Test, WrongDropsHopHomeAndRightOnesByDragOrByTapAndTapCount) {
  OpenGame();
  ReachPlacing();
  auto* pointer = Zenk::Tutorial::TutorialManager::Instance();
  EXPECT_TRUE(game->state2->IsHinting());
  // The hand shows the way from the first item to its silhouette once the child waits.
  EXPECT_GE(RunUntil([&] { return pointer->IsPointerShown(); }, 5), 0);

  // Wrong drops: on a filler, on another item's silhouette, on empty floor. Each: the fail
  // sound, the wiggle (the item takes no touch meanwhile), the hop home.
  const int fails = audio->PlayCount("fail");
  struct Drop {
    const char* what;
    std::function<Vec2()> at;
  };
  const Drop drops[] = {
      {"filler", [&] { return *CentreOf(*Find(PlaceSlot(FillerSlot()))); }},
      {"another silhouette", [&] { return *CentreOf(*Find(PlaceSlot(SilhouetteSlot(1)))); }},
      {"empty floor", [&] { return Art(960, 1000); }},
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.what);
    WaitHome(0);
    ASSERT_TRUE(DragObject(DragItem(0), d.at()));
    EXPECT_FALSE(Item(0)->CorrectItem());
    EXPECT_FALSE(Item(0)->TakesTouches());
    EXPECT_FALSE(Tappable(DragItem(0)));
    Seconds(0.2);
    EXPECT_GT(std::abs(Item(0)->transform()->LocalEulerAngles().z), 3.0f);
    WaitHome(0);
  }
  EXPECT_FALSE(game->state2->IsHinting());  // the first drag ended the hint
  EXPECT_EQ(audio->PlayCount("fail"), fails + 3);
  EXPECT_EQ(game->Score(), 0);

  // Dragged again right after the wiggle, while it still hops home: it goes where it is taken.
  ASSERT_TRUE(DragObject(DragItem(1), Art(960, 1000)));
  ASSERT_GE(RunUntil([&] { return Item(1)->TakesTouches(); }, 1), 0);
  Frames(3);
  ASSERT_TRUE(DragObject(DragItem(1), PlaceSlot(SilhouetteSlot(1))));
  EXPECT_TRUE(Item(1)->CorrectItem());
  EXPECT_EQ(game->Score(), 1);
  Seconds(0.6);
  EXPECT_NEAR(glm::distance(Item(1)->transform()->Position(),
                            Find(PlaceSlot(SilhouetteSlot(1)))->transform()->Position()),
              0, 1e-3f);
  EXPECT_FALSE(Tappable(DragItem(1)));  // placed for good

  // Tap and tap: picked up (it lifts and wiggles), a tap on a filler fails it, a second tap on
  // it puts it down, and a tap on its silhouette puts it there.
  ASSERT_TRUE(TapObject(DragItem(2)));
  EXPECT_TRUE(Item(2)->IsLifted());
  Seconds(0.2);
  EXPECT_GT(Item(2)->transform()->LocalScale().x, 1.05f);
  ASSERT_TRUE(TapObject(PlaceSlot(FillerSlot(1))));
  EXPECT_FALSE(Item(2)->IsLifted());
  EXPECT_EQ(audio->PlayCount("fail"), fails + 5);
  WaitHome(2);
  ASSERT_TRUE(TapObject(DragItem(2)));
  ASSERT_TRUE(TapObject(DragItem(2)));
  EXPECT_FALSE(Item(2)->IsLifted());
  ASSERT_TRUE(TapObject(DragItem(2)));
  ASSERT_TRUE(TapObject(DragItem(3)));  // the other one is put down, this one picked up
  EXPECT_FALSE(Item(2)->IsLifted());
  EXPECT_TRUE(Item(3)->IsLifted());
  // A drag of another item puts down the one picked up.
  ASSERT_TRUE(DragObject(DragItem(2), Art(960, 1000)));
  EXPECT_FALSE(Item(3)->IsLifted());
  EXPECT_EQ(PlacingShelf()->Lifted(), nullptr);
  WaitHome(2);
  ASSERT_TRUE(TapObject(DragItem(3)));
  ASSERT_TRUE(TapObject(PlaceSlot(SilhouetteSlot(3))));
  EXPECT_TRUE(Item(3)->CorrectItem());
  ASSERT_TRUE(TapObject(DragItem(2)));
  ASSERT_TRUE(TapObject(PlaceSlot(SilhouetteSlot(2))));
  EXPECT_TRUE(Item(2)->CorrectItem());
  EXPECT_EQ(game->Score(), 3);
  EXPECT_EQ(audio->PlayCount("fail"), fails + 6);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(OrderGame1Test, TheLastPlacementLeadsToOrderGame2AfterTheAdvertHasClosed) {
  Prefs::DeleteKey("NO_ADS");
  UseQuickAdNetwork();
  OpenGame();
  ReachPlacing();
  PlaceAll();
  const double placed = Time::UnscaledNow();
  EXPECT_TRUE(game->IsFinished());
  ASSERT_GE(RunUntil([] { return Ads::Simulation().Showing() != nullptr; }, 3), 0);
  EXPECT_NEAR(Time::UnscaledNow() - placed, 1.5, 0.05);
  // Nothing moves on while the advert shows: no curtain, still order game 1, still "ORDER1".
  Seconds(3);
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(MasterManager::Instance()->CurrentLevel(), "ORDER1");
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  Frames(2);
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  EXPECT_EQ(MasterManager::Instance()->CurrentLevel(), "ORDER2");
  ASSERT_TRUE(ReloadedIntoOrderGame2());
}

// A pool that is too small, or repeats itself, or is empty: logged at the start, every shelf
// without a repeat, and the game plays through to order game 2.
TEST_F(OrderGame1Test, ShortOrRepeatingPoolsAreLoggedDealtWithoutRepeatsAndPlayThrough) {
  struct Case {
    const char* what;
    std::vector<std::string> pool;
    size_t wanted;
  };
  std::vector<std::string> twenty = {
      "emoji_apple",  "emoji_banana", "emoji_grapes", "emoji_carrot", "emoji_bread",
      "emoji_cheese", "emoji_milk",   "emoji_egg",    "emoji_pizza",  "emoji_pear",
      "emoji_corn",   "emoji_kite",   "emoji_robot",  "emoji_drum",   "emoji_ball",
      "emoji_boat",   "emoji_car",    "emoji_lemon",  "emoji_rocket", "emoji_cupcake"};
  std::vector<std::string> repeating = twenty;
  repeating.insert(repeating.end(), twenty.begin(), twenty.begin() + 10);
  repeating.push_back("");
  const Case cases[] = {
      {"twenty different, repeated and an empty name", repeating, 4},
      {"three", {"emoji_apple", "emoji_banana", "emoji_apple", "emoji_grapes"}, 3},
      {"none", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    MasterManager::Instance()->SetCurrentLevel("ORDER1");
    OpenGame();
    UsePool(c.pool);
    if (c.wanted == 0) {
      ASSERT_TRUE(ReloadedIntoOrderGame2());
      EXPECT_GE(log.Count(LogLevel::Error), 1u);
      continue;
    }
    WaitForCard();
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    ASSERT_EQ(game->CorrectSprites().size(), c.wanted);
    std::set<const Sprite*> first, second;
    for (int s = 0; s < 16; ++s) {
      if (Find(ShelfItem(s))->ActiveSelf()) {
        EXPECT_TRUE(first.insert(ImageOf(ShelfItem(s))->sprite().get()).second) << "repeat";
      }
      if (Find(PlaceSlot(s))->ActiveSelf()) {
        EXPECT_TRUE(second.insert(ImageOf(PlaceSlot(s))->sprite().get()).second) << "repeat";
      }
    }
    EXPECT_FALSE(Find("DragItem_3")->ActiveSelf() && c.wanted < 4);
    OpenShelf();
    for (int k = 0; k < static_cast<int>(c.wanted); ++k) Collect(k);
    ASSERT_GE(RunUntil([&] { return game->IsPlacing() && !game->phaseSwitch->IsSwitching(); }, 10),
              0);
    for (int k = 0; k < static_cast<int>(c.wanted); ++k) {
      WaitHome(k);
      ASSERT_TRUE(DragObject(DragItem(k), PlaceSlot(SilhouetteSlot(k))));
    }
    ASSERT_TRUE(ReloadedIntoOrderGame2());
  }
}

TEST_F(OrderGame1Test, AStuckChildHearsTheLineAgainAndGetsThePointer) {
  OpenGame();
  WaitForCard();
  auto* pointer = Zenk::Tutorial::TutorialManager::Instance();
  ASSERT_GE(RunUntil([&] { return game->IsHelping(); }, 10), 0);
  EXPECT_EQ(audio->PlayCount("voice_lets_find_these"), 2);
  ASSERT_GE(RunUntil([&] { return pointer->IsPointerShown(); }, 5), 0);
  ASSERT_TRUE(TapObject("BtnOrderDone"));
  // On the shelf: the help points at a wanted item.
  ASSERT_GE(RunUntil([&] { return game->IsShelfOpen(); }, 2), 0);
  ASSERT_GE(RunUntil([&] { return game->IsHelping() && pointer->IsPointerShown(); }, 15), 0);
  EXPECT_EQ(audio->PlayCount("voice_lets_find_these"), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The back button at every stage: the game goes with the screen and nothing it scheduled runs
// afterwards (under ASan a late call into the freed game would fail here).
TEST_F(OrderGame1Test, TheBackButtonAtAnyMomentLeavesNothingRunning) {
  const double moments[] = {0.5, 1.3, 3.0};  // before the deal, the card growing, the card up
  for (double at : moments) {
    SCOPED_TRACE(at);
    MasterManager::Instance()->SetCurrentLevel("ORDER1");
    OpenGame();
    Seconds(at);
    ASSERT_TRUE(TapObject("BtnBack"));
    ASSERT_GE(
        RunUntil([&] { return Active() == "SelectSkin" && !LoadSceneManager::IsLoading(); }, 8), 0);
    Seconds(3);
  }
  // Mid-collect, mid-fade, mid-wiggle, and after the last placement (before the reload).
  for (int stage = 0; stage < 4; ++stage) {
    SCOPED_TRACE(stage);
    MasterManager::Instance()->SetCurrentLevel("ORDER1");
    OpenGame();
    if (stage == 0) {
      OpenShelf();
      ASSERT_TRUE(TapObject(ShelfItem(ShelfSlotOfWanted(0))));
      Seconds(0.2);
    } else if (stage == 1) {
      OpenShelf();
      for (int k = 0; k < 4; ++k) Collect(k);
      ASSERT_GE(RunUntil([&] { return game->phaseSwitch->IsSwitching(); }, 6), 0);
      Seconds(0.3);
    } else {
      ReachPlacing();
      if (stage == 2) {
        ASSERT_TRUE(DragObject(DragItem(0), Art(960, 1000)));
        Seconds(0.1);
      } else {
        PlaceAll();
        Seconds(0.5);
      }
    }
    // Over the mask mid-fade the back button still takes the tap (it is above the game).
    ASSERT_TRUE(TapObject("BtnBack"));
    ASSERT_GE(
        RunUntil([&] { return Active() == "SelectSkin" && !LoadSceneManager::IsLoading(); }, 8), 0);
    Seconds(5);
    EXPECT_EQ(Active(), "SelectSkin");
    EXPECT_EQ(MasterManager::Instance()->CurrentLevel(), "ORDER1");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
