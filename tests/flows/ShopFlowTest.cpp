// The shop's first game as a child plays it, on the real content and the headless backend
// (1920x1080, fixed 1/60 s step), through taps and drags at screen positions only: the job
// chosen on the selection screen; the order card and its button; wrong shelf items tapped
// (the fail sound and a shake, not counted), the four wanted items picked into the cart; the
// fade to the placing shelf; wrong drops that hop home, right drops by drag and by tap-and-tap;
// the interstitial, and only once it has closed the gameplay screen again on "ORDER2": the shop
// counter's four visits with wrong shelf taps (the reminder bubble from the third) and wrong
// notes, the reward in the shop outfit and the way back to the selection, with the analytics
// events of both games in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/characters/CharacterControl.h"
#include "game/minigames/order2/OptionMoneyController.h"
#include "game/minigames/order2/OrderGame2Manager.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"
#include "game/minigames/order2/OrderGame2State1Manager.h"
#include "game/minigames/order2/OrderGame2State2Manager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"
#include "order1/OrderGame1TestKit.h"

using namespace Engine;
using Game::Scripts::MasterManager;
using Game::Scripts::FinishGame::FinishGame;
using Game::Scripts::OrderGame2::OrderGame2Manager;
using Zenk::Common::LoadSceneManager;

namespace {

class ShopFlowTest : public TestSupport::OrderGame1WorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = OrderGame1WorldTest::Config();
    c.seed = 61;
    return c;
  }
  void SetUp() override {
    OrderGame1WorldTest::SetUp();
    UseQuickAdNetwork();
  }
};

TEST_F(ShopFlowTest, FromTheSelectionThroughBothShopGamesToTheRewardAndBack) {
  ASSERT_TRUE(
      OpenJobFromSelection("shop", [] { return OrderGame1Manager::Instance() != nullptr; }));
  game = OrderGame1Manager::Instance();

  // The card, then the shelf.
  OpenShelf();
  EXPECT_EQ(audio->PlayCount("voice_lets_find_these"), 1);

  // Wrong items: the fail sound and a shake each time, nothing counted.
  for (int w = 0; w < 2; ++w) {
    const int slot = UnwantedShelfSlot(w);
    ASSERT_TRUE(TapObject(ShelfItem(slot)));
    Seconds(0.1);
    EXPECT_GT(std::abs(Find(ShelfItem(slot))->transform()->LocalEulerAngles().z), 3.0f);
    Seconds(0.4);
  }
  EXPECT_EQ(audio->PlayCount("fail"), 2);
  EXPECT_EQ(game->CountItem(), 0);

  // The four wanted items into the cart.
  for (int k = 0; k < 4; ++k) Collect(k);
  EXPECT_EQ(game->CountItem(), 4);
  ASSERT_GE(RunUntil(
                [&] {
                  return game->IsPlacing() && !game->phaseSwitch->IsSwitching() &&
                         Tappable(DragItem(0));
                },
                10),
            0);
  EXPECT_EQ(audio->PlayCount("voice_put_them_in_place"), 1);

  // A wrong drop on a filler hops home; then item 0 by drag, item 1 by tap and tap, a wrong
  // silhouette for item 2 by tap and tap, then items 2 and 3 right.
  ASSERT_TRUE(DragObject(DragItem(0), PlaceSlot(FillerSlot())));
  EXPECT_EQ(audio->PlayCount("fail"), 3);
  WaitHome(0);
  ASSERT_TRUE(DragObject(DragItem(0), PlaceSlot(SilhouetteSlot(0))));
  EXPECT_TRUE(Item(0)->CorrectItem());
  ASSERT_TRUE(TapObject(DragItem(1)));
  ASSERT_TRUE(TapObject(PlaceSlot(SilhouetteSlot(1))));
  EXPECT_TRUE(Item(1)->CorrectItem());
  ASSERT_TRUE(TapObject(DragItem(2)));
  ASSERT_TRUE(TapObject(PlaceSlot(SilhouetteSlot(3))));
  EXPECT_EQ(audio->PlayCount("fail"), 4);
  WaitHome(2);
  ASSERT_TRUE(DragObject(DragItem(2), PlaceSlot(SilhouetteSlot(2))));
  WaitHome(3);
  ASSERT_TRUE(TapObject(DragItem(3)));
  ASSERT_TRUE(TapObject(PlaceSlot(SilhouetteSlot(3))));
  EXPECT_EQ(game->Score(), 4);

  // 1.5 s later the interstitial; order game 2 only once it has closed.
  ASSERT_GE(RunUntil([] { return Ads::Simulation().Showing() != nullptr; }, 3), 0);
  Seconds(1);
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(MasterManager::Instance()->CurrentLevel(), "ORDER1");
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(RunUntil(
                [&] {
                  return Active() == "Gameplay" && !LoadSceneManager::IsLoading() &&
                         OrderGame1Manager::Instance() == nullptr;
                },
                10),
            0);
  EXPECT_EQ(MasterManager::Instance()->CurrentLevel(), "ORDER2");

  // The shop counter: four customers, each served from the shelf and paid with a note.
  ASSERT_GE(RunUntil(
                [] {
                  auto* counter = OrderGame2Manager::Instance();
                  return counter && counter->HasBegun();
                },
                10),
            0);
  OrderGame2Manager* counter = OrderGame2Manager::Instance();
  auto shelfItem = [](int k) { return "Order2Item_" + std::to_string(k); };
  auto shelfImage = [&](int k) { return Find(shelfItem(k))->GetComponent<Image>(); };
  auto wantedItem = [&] {
    for (int k = 0; k < 12; ++k) {
      if (shelfImage(k)->gameObject()->ActiveSelf() &&
          shelfImage(k)->sprite() == counter->Question()) {
        return k;
      }
    }
    return -1;
  };
  auto wrongItem = [&] {
    for (int k = 0; k < 12; ++k) {
      Image* image = shelfImage(k);
      if (image->gameObject()->ActiveSelf() && image->transform()->LocalScale().x == 1.0f &&
          image->sprite() != counter->Question()) {
        return k;
      }
    }
    return -1;
  };
  auto* bar = counter->state1->optionMoney.Get();
  auto* assistant = counter->state2->characterControl.Get();
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_GE(RunUntil(
                  [&] {
                    return counter->state2->gameObject()->ActiveInHierarchy() &&
                           !counter->phaseSwitch->IsSwitching() && !counter->IsClicked() &&
                           wantedItem() >= 0;
                  },
                  20),
              0);
    EXPECT_EQ(Find("CustomerWant")->GetComponent<Image>()->sprite(), counter->Question());
    // Two wrong taps on each of the first two visits: the reminder opens on the third.
    for (int w = 0; w < (visit < 2 ? 2 : 0); ++w) {
      const int fails = audio->PlayCount("fail");
      ASSERT_TRUE(TapObject(shelfItem(wrongItem())));
      Seconds(0.6);
      EXPECT_EQ(audio->PlayCount("fail"), fails + 1);
      EXPECT_EQ(assistant->thoughtBubble->ActiveSelf(), counter->CountFail() >= 3);
    }
    ASSERT_TRUE(TapObject(shelfItem(wantedItem())));
    ASSERT_GE(RunUntil(
                  [&] {
                    if (!bar->gameObject()->ActiveInHierarchy() || counter->IsPaid()) return false;
                    for (int k = 0; k < 3; ++k) {
                      if (bar->Slot(k)->transform()->LocalScale().x != 1.0f) return false;
                    }
                    return bar->transform()->LocalScale().x == 1.0f;
                  },
                  10),
              0);
    if (visit == 0) {  // a wrong note only wiggles and sounds
      const int fails = audio->PlayCount("fail");
      ASSERT_TRUE(TapObject("MoneyNote_" + std::to_string(bar->CorrectSlot() == 0 ? 1 : 0)));
      Seconds(0.6);
      EXPECT_EQ(audio->PlayCount("fail"), fails + 1);
      EXPECT_FALSE(counter->IsPaid());
    }
    ASSERT_TRUE(TapObject("MoneyNote_" + std::to_string(bar->CorrectSlot())));
    ASSERT_GE(RunUntil([&] { return counter->Score() == visit + 1; }, 10), 0);
  }

  // The reward in the shop outfit; after its interstitial, the selection again.
  ASSERT_GE(RunUntil([] { return FinishGame::Instance() && FinishGame::Instance()->Won(); }, 10),
            0);
  Frames(2);
  EXPECT_EQ(
      FinishGame::Instance()->characterControl->animControl->Controller()->Skeleton()->SkinName(),
      "supperMarket");
  ASSERT_GE(StepUntil([] { return Ads::Simulation().Showing() != nullptr; }, 8 * 60), 0);
  Seconds(1);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(
      StepUntil([&] { return Active() == "SelectSkin" && !LoadSceneManager::IsLoading(); }, 8 * 60),
      0);
  EXPECT_TRUE(Tappable("Job_ORDER1"));
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "ClickBTN_Start_game_ORDER1", "Start_game_ORDER1", "OrderGame1_ClickCart",
                        "OrderGame1_EndState1", "Start_game_ORDER2", "OrderGame2_Start",
                        "OrderGame2_EndState1", "OrderGame2_EndState1", "OrderGame2_EndState1",
                        "OrderGame2_EndState1", "Show_ads_finish_game_ORDER2"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

}  // namespace
