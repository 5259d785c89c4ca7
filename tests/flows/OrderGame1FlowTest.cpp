// The shop's first game as a child plays it, on the real content and the headless backend
// (1920x1080, fixed 1/60 s step), through taps and drags at screen positions only: the job
// chosen on the selection screen; the order card and its button; wrong shelf items tapped
// (the fail sound and a shake, not counted), the four wanted items picked into the cart; the
// fade to the placing shelf; wrong drops that hop home, right drops by drag and by tap-and-tap;
// the interstitial, and only once it has closed the gameplay screen again on "ORDER2", with the
// analytics events in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"
#include "order1/OrderGame1TestKit.h"

using namespace Engine;
using Game::Scripts::MasterManager;
using Zenk::Common::LoadSceneManager;

namespace {

class OrderGame1FlowTest : public TestSupport::OrderGame1WorldTest {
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

TEST_F(OrderGame1FlowTest, FromTheSelectionThroughBothShelvesAndTheAdvertIntoOrderGame2) {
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
  const std::vector<std::string> sent = Sent();
  const std::vector<std::string> shop = {"ClickBTN_Start_game_ORDER1", "Start_game_ORDER1",
                                         "OrderGame1_ClickCart", "OrderGame1_EndState1"};
  ASSERT_GE(sent.size(), shop.size());
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4), shop);
  // Until order game 2 is registered the reloaded screen is empty and says so.
  for (const std::string& line : log.Texts(LogLevel::Error)) {
    if (line.find("\"ORDER2\" has no template") == std::string::npos) ADD_FAILURE() << line;
  }
}

}  // namespace
