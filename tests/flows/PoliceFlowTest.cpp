// The police job as a child plays it, on the real content and the headless backend (1920x1080,
// fixed 1/60 s step), through taps at screen positions only: the job chosen on the selection
// screen, taps on places that hide nobody, two hidden places tapped one right after the other
// (only the first counts), all five friends found, the reward in the police outfit, the
// interstitial and the way back to the selection, with the analytics events in order; and the
// friends hiding elsewhere with another seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "police/PoliceTestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class PoliceFlowTest : public TestSupport::PoliceWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = PoliceWorldTest::Config();
    c.seed = 61;
    return c;
  }
  void SetUp() override {
    PoliceWorldTest::SetUp();
    UseQuickAdNetwork();
  }
  /// The ids of the places the friends hid at, in the friends' order.
  std::vector<int> HidingIds() const {
    std::vector<int> ids;
    for (const auto& place : PoliceManager::Instance()->HidingPlaces()) ids.push_back(place->ID());
    return ids;
  }
};

TEST_F(PoliceFlowTest, FromTheSelectionThroughFiveFriendsToTheRewardAndBack) {
  ASSERT_TRUE(OpenJobFromSelection("police", [] { return Hidden(); }));
  game = PoliceManager::Instance();
  // The friends hide while the screen is still being revealed; taps count once it is.
  ASSERT_GE(RunUntil([] { return !LoadSceneManager::IsLoading(); }, 5), 0);

  // Places with nobody behind them: the cover stays, nothing is blocked.
  for (int k : Empty()) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(TapObject(Name("HidePlace_", k)));
    EXPECT_FALSE(game->IsClicked());
    Seconds(0.3);
    EXPECT_TRUE(CoverHome(k));
  }
  EXPECT_EQ(Found(), 0);

  // Two hidden places in quick succession: only the first is taken.
  const std::vector<int> full = Occupied();
  ASSERT_EQ(full.size(), 5u);
  ASSERT_TRUE(TapObject(Name("HidePlace_", full[0])));
  ASSERT_TRUE(TapObject(Name("HidePlace_", full[1])));
  Seconds(0.6);
  EXPECT_TRUE(CoverAtEnd(full[0]));
  EXPECT_TRUE(CoverHome(full[1]));
  EXPECT_EQ(game->CountCharacter(), 1);
  ASSERT_GE(RunUntil([&] { return !game->IsClicked(); }, 3), 0);
  EXPECT_TRUE(CoverHome(full[1]));

  // The second place again, then the other three, each once the last discovery has played out.
  for (size_t i = 1; i < full.size(); ++i) {
    SCOPED_TRACE(full[i]);
    CharacterControl* friendOf = FriendAt(full[i]);
    ASSERT_NE(friendOf, nullptr);
    ASSERT_TRUE(TapObject(Name("HidePlace_", full[i])));
    if (i + 1 == full.size()) break;
    ASSERT_GE(RunUntil([&] { return !game->IsClicked(); }, 3), 0);
    EXPECT_TRUE(CoverAtEnd(full[i]));
    EXPECT_EQ(game->CountCharacter(), static_cast<int>(i) + 1);
    EXPECT_FLOAT_EQ(TickScale(FriendIndex(friendOf)), 1.0f);
  }

  // The reward 1.5 s after the fifth cover stops, in the police outfit.
  const int last = full.back();
  ASSERT_GE(RunUntil([&] { return CoverAtEnd(last); }, 1), 0);
  const double stopped = Time::UnscaledNow();
  FinishGame* finish = FinishGame::Instance();
  ASSERT_GE(RunUntil([&] { return finish->Won(); }, 3), 0);
  EXPECT_NEAR(Time::UnscaledNow() - stopped, 1.5, 2.5 / 60);
  EXPECT_EQ(game->CountCharacter(), 5);
  EXPECT_EQ(Found(), 10);
  Frames(2);
  CharacterControl* hero = finish->characterControl.Get();
  EXPECT_EQ(Skin(hero), "_police");
  EXPECT_EQ(Anim(hero), "AHU");
  EXPECT_EQ(audio->PlayCount("win"), 1);

  // The interstitial 5.8 s in; once it is closed, the selection again.
  ASSERT_GE(StepUntil([] { return Ads::Simulation().Showing() != nullptr; }, 7 * 60), 0);
  Seconds(1);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  EXPECT_TRUE(Tappable("Job_POLICE"));  // ready for the next job
  EXPECT_EQ(Sent(), (std::vector<std::string>{"ClickBTN_Start_game_POLICE", "Start_game_POLICE",
                                              "Show_ads_finish_game_POLICE"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PoliceFlowTest, WithAnotherSeedTheFriendsHideElsewhere) {
  ASSERT_TRUE(OpenJob("police", [] { return Hidden(); }));
  const std::vector<int> first = HidingIds();
  const Ref<PoliceManager> firstGame = PoliceManager::Instance();
  Random::InitState(62);
  ASSERT_TRUE(OpenJob("police", [&] { return !firstGame && Hidden(); }));
  const std::vector<int> second = HidingIds();
  ASSERT_EQ(first.size(), 5u);
  ASSERT_EQ(second.size(), 5u);
  EXPECT_NE(first, second);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
