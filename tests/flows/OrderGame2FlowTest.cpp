// The shop counter as a child plays it, on the real content and the headless backend
// (1920x1080, fixed 1/60 s step), through taps at screen positions only: the game opened on its
// level as the shopping list hands over to it; four customers, each ordering a thing that is on
// the shelf; wrong shelf taps (a wiggle and the fail sound, and after the third of the game the
// assistant's reminder bubble with the wanted thing), the right thing, wrong notes and the right
// one (the money sound, the note at the till, the customer's thanks); the reward in the shop
// outfit, the interstitial and the way back to the selection, with the analytics events in
// order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "order2/OrderGame2TestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class OrderGame2FlowTest : public TestSupport::OrderGame2WorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = OrderGame2WorldTest::Config();
    c.seed = 29;
    return c;
  }
  void SetUp() override {
    OrderGame2WorldTest::SetUp();
    UseQuickAdNetwork();
  }
  float Tilt(Image* image) { return std::abs(image->transform()->LocalEulerAngles().z); }
  static std::string Anim(CharacterControl* c) {
    return c->animControl->Controller()->CurrentAnim();
  }
  static std::string Skin(CharacterControl* c) {
    return c->animControl->Controller()->Skeleton()->SkinName();
  }
};

TEST_F(OrderGame2FlowTest, FromTheShopCounterThroughFourVisitsToTheRewardAndBack) {
  OpenGame();
  CharacterControl* assistant = Shelf()->characterControl.Get();
  std::set<const Sprite*> asked;
  std::set<const CharacterControl*> customers;
  double lastGone = 0;
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    // The customer walks in and orders: its bubble shows a thing that is on the shelf.
    ASSERT_GE(
        RunUntil([&] { return Counter()->Customer() && BubbleScale(Counter()->Customer()) > 1.4f; },
                 4),
        0);
    CharacterControl* customer = Counter()->Customer();
    EXPECT_TRUE(customers.insert(customer).second) << "a customer came twice";
    EXPECT_EQ(Want()->sprite(), game->Question());
    EXPECT_TRUE(asked.insert(game->Question().get()).second) << "a thing was asked twice";
    EXPECT_EQ(audio->PlayCount("voice_i_would_like_this"), visit + 1);

    // The shelf: the wanted thing is there; wrong taps wiggle and count (the first visit two,
    // the second two more: the reminder opens on the third of the game, and stays).
    ASSERT_GE(WaitForShelf(), 0);
    const int wantedAt = WantedItem();
    const SpriteRef wanted = game->Question();
    ASSERT_GE(wantedAt, 0);
    const int wrongTaps = visit < 2 ? 2 : 0;
    for (int w = 0; w < wrongTaps; ++w) {
      const int fails = audio->PlayCount("fail");
      const int n = WrongItem(w);
      ASSERT_GE(n, 0);
      ASSERT_TRUE(TapObject(ItemName(n)));
      Seconds(0.1);
      EXPECT_GT(Tilt(Item(n)), 3.0f);
      EXPECT_EQ(audio->PlayCount("fail"), fails + 1);
      Seconds(0.5);
      const bool reminder = game->CountFail() >= 3;
      EXPECT_EQ(assistant->thoughtBubble->ActiveSelf(), reminder);
    }
    if (visit >= 1) {
      EXPECT_GT(BubbleScale(assistant), 1.4f);  // the reminder, from the third wrong tap on
      EXPECT_EQ(Find("ReminderPicture")->GetComponent<Image>()->sprite(), game->Question());
    } else {
      EXPECT_FALSE(assistant->thoughtBubble->ActiveSelf());
    }
    ASSERT_TRUE(TapObject(ItemName(wantedAt)));
    EXPECT_TRUE(game->IsClicked());
    // A second tap, right or wrong, is ignored.
    const int fails = audio->PlayCount("fail");
    Seconds(0.1);
    ASSERT_TRUE(TapObject(ItemName(WrongItem())));
    EXPECT_EQ(audio->PlayCount("fail"), fails);

    // Back at the counter: the thing on the counter, the price in the seller's bubble and on
    // the bar; wrong notes (the first and last visits) only wiggle and sound.
    ASSERT_GE(WaitForNotes(), 0);
    EXPECT_EQ(Find("SellerPrice")->GetComponent<Image>()->sprite(), game->CorrectPrice());
    EXPECT_EQ(Find("PriceImage")->GetComponent<Image>()->sprite(), game->CorrectPrice());
    EXPECT_EQ(Find("CounterItem")->GetComponent<Image>()->sprite(), game->Question());
    const int wrongNotes = visit == 0 ? 2 : (visit == 3 ? 1 : 0);
    for (int w = 0; w < wrongNotes; ++w) {
      const int before = audio->PlayCount("fail");
      const int n = WrongNote(w);
      ASSERT_TRUE(TapObject(NoteName(n)));
      Seconds(0.1);
      EXPECT_GT(Tilt(Bar()->Slot(n)), 3.0f);
      EXPECT_EQ(audio->PlayCount("fail"), before + 1);
      Seconds(0.5);
      EXPECT_FALSE(game->IsPaid());
    }
    const int money = audio->PlayCount("money");
    ASSERT_TRUE(TapObject(NoteName(RightNote())));
    const double paid = Time::UnscaledNow();
    EXPECT_EQ(audio->PlayCount("money"), money + 1);
    // A second quick tap on the right note pays nothing more.
    Seconds(0.1);
    EXPECT_TRUE(TapObject(NoteName(RightNote())));
    EXPECT_EQ(audio->PlayCount("money"), money + 1);

    // The hand-over: thanks, the customer leaves and is put away out of sight.
    ASSERT_GE(RunUntil([&] { return audio->PlayCount("voice_thank_you") == visit + 1; }, 7), 0);
    EXPECT_NEAR(Time::UnscaledNow() - paid, 5.9, 0.1);
    EXPECT_TRUE(customer->ItemCollection()->gameObject()->ActiveSelf());
    EXPECT_EQ(customer->ItemCollection()->sprite(), wanted);
    ASSERT_GE(RunUntil([&] { return !customer->gameObject()->ActiveSelf(); }, 3), 0);
    lastGone = Time::UnscaledNow();
    EXPECT_EQ(game->Score(), visit + 1);
  }
  EXPECT_EQ(customers.size(), 4u);

  // The reward in the shop outfit, 1 s after the last customer has gone.
  FinishGame* finish = FinishGame::Instance();
  Seconds(lastGone + 0.9 - Time::UnscaledNow());
  EXPECT_FALSE(finish->Won());
  Seconds(0.2);
  EXPECT_TRUE(finish->Won());
  Frames(2);
  CharacterControl* hero = finish->characterControl.Get();
  EXPECT_EQ(Skin(hero), "supperMarket");
  EXPECT_EQ(audio->PlayCount("win"), 1);

  // The interstitial 5.8 s in; once it is closed, the selection again.
  ASSERT_GE(StepUntil([] { return Ads::Simulation().Showing() != nullptr; }, 7 * 60), 0);
  Seconds(1);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  EXPECT_TRUE(Tappable("Job_ORDER1"));  // ready for the next job
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Start_game_ORDER2", "OrderGame2_Start",
                                              "OrderGame2_EndState1", "OrderGame2_EndState1",
                                              "OrderGame2_EndState1", "OrderGame2_EndState1",
                                              "Show_ads_finish_game_ORDER2"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

}  // namespace
