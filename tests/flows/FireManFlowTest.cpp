// The firefighter's job as a child plays it, on the real content and the headless backend
// (1920x1080, fixed 1/60 s step), through taps and drags at screen positions only: the job
// chosen on the selection screen, the first drag that only starts the game, the pair dragged
// under one toy and away from two, one toy caught by a tap on the street, the fires hosed twice
// each (with a tap during a spray that counts for nothing), the pair's clap, the reward in the
// firefighter outfit, the interstitial and the way back, with the analytics events in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "fireman/FireManTestKit.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class FireManFlowTest : public TestSupport::FireManWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = FireManWorldTest::Config();
    c.seed = 71;
    return c;
  }
  void SetUp() override {
    FireManWorldTest::SetUp();
    UseQuickAdNetwork();
  }
};

TEST_F(FireManFlowTest, FromTheSelectionThroughFourToysAndFourFiresToTheRewardAndBack) {
  ASSERT_TRUE(
      OpenJobFromSelection("firefighter", [] { return FireManManager::Instance() != nullptr; }));
  game = FireManManager::Instance();

  // The first drag only starts the game: its first move leaves the pair where it is, later
  // moves of the same drag take it along; the first toy comes a second after that first move.
  ASSERT_GE(RunUntil([&] { return Pair()->X() >= -400.5f; }, 5), 0);
  Seconds(0.5);
  const float before = Pair()->X();
  const Vec2 from = AtPairX(before);
  Press(from);
  MoveTo(from + Vec2(40, 0));
  EXPECT_FLOAT_EQ(Pair()->X(), before);
  EXPECT_FALSE(Pair()->FirstTimeDrag());
  MoveTo(AtPairX(before + 200));
  EXPECT_NEAR(Pair()->X(), before + 200, 1.0f);
  Release(AtPairX(before + 200));
  Seconds(0.8);
  EXPECT_FALSE(game->Started());
  Seconds(0.2);
  EXPECT_TRUE(game->Started());
  EXPECT_EQ(audio->PlayCount("voice_catch_the_toys"), 1);

  // Toy 1 caught by a drag (star 0), toy 2 missed, toy 3 caught by a tap on the street (star
  // 1), toy 4 missed.
  enum class How { Drag, Away, Tap };
  const How plan[] = {How::Drag, How::Away, How::Tap, How::Away};
  FireManToy* toy = nullptr;
  int stars = 0;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    toy = NextJump(toy);
    ASSERT_NE(toy, nullptr);
    switch (plan[k]) {
      case How::Drag: DragUnder(); break;
      case How::Away: DragAway(); break;
      case How::Tap: TapUnder(); break;
    }
    if (plan[k] == How::Away) {
      // Missed: it lands, counts, shrinks, and the next toy comes at once (no star).
      ASSERT_GE(RunUntil([&] { return game->TotalItem() == k + 1; }, 3), 0);
      EXPECT_EQ(game->Stars(), stars);
      continue;
    }
    ASSERT_GE(RunUntil([&] { return game->TotalItem() == k + 1; }, 3), 0) << "not caught";
    ++stars;
    EXPECT_EQ(game->Stars(), stars);
    // The star lands in its slot 0.5 + 0.3 + 0.7 s later.
    ASSERT_GE(RunUntil([&] { return game->starBar->LitCount() == stars; }, 2), 0);
    EXPECT_EQ(game->starBar->slots[static_cast<size_t>(stars - 1)]->sprite(),
              game->starBar->litSprite);
  }
  EXPECT_EQ(game->Stars(), 2);

  // The fires flare up once; each takes two hits, a tap during a spray counts for nothing.
  ASSERT_GE(RunUntil([&] { return Hose()->Armed(); }, 3), 0);
  Seconds(0.9);
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    for (int hit = 0; hit < 2; ++hit) {
      WaitHose();
      ASSERT_TRUE(TapFire(f));
      EXPECT_TRUE(Hose()->Clicked());
      if (f == 0 && hit == 0) {
        Seconds(0.2);
        ASSERT_TRUE(TapFire(1));  // ignored: the hose is busy
        Seconds(0.7);
        EXPECT_EQ(Flame(1)->CountClick(), 0);
      }
      Seconds(0.9);
      EXPECT_EQ(Flame(f)->CountClick(), hit + 1);
    }
  }
  EXPECT_EQ(audio->PlayCount("fire"), 1);
  EXPECT_EQ(audio->PlayCount("voice_tap_the_fires"), 1);
  EXPECT_EQ(audio->PlayCount("spray"), 8);

  // Eight items: the pair claps; the reward 3 s later in the firefighter outfit.
  ASSERT_GE(RunUntil([&] { return game->TotalItem() == 8; }, 3), 0);
  const double clap = Time::UnscaledNow();
  EXPECT_EQ(Anim(0), "HAND_CLAP");
  EXPECT_EQ(Anim(1), "HAND_CLAP");
  FinishGame* finish = FinishGame::Instance();
  ASSERT_GE(RunUntil([&] { return finish->Won(); }, 4), 0);
  EXPECT_NEAR(Time::UnscaledNow() - clap, 3.0, 0.05);
  EXPECT_EQ(game->starBar->LitCount(), 6);
  Frames(2);
  auto* hero = finish->characterControl.Get();
  EXPECT_EQ(hero->animControl->Controller()->Skeleton()->SkinName(), "_fireman");

  // The interstitial; once it is closed, the selection again.
  ASSERT_GE(RunUntil([] { return Ads::Simulation().Showing() != nullptr; }, 7), 0);
  Seconds(1);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(RunUntil([&] { return Active() == "SelectSkin"; }, 5), 0);
  ASSERT_GE(RunUntil([] { return !LoadSceneManager::IsLoading(); }, 5), 0);
  EXPECT_TRUE(Tappable("Job_FIREMAN"));
  // Missed toys and fires report the stars so far and the items so far.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{
                "ClickBTN_Start_game_FIREMAN", "Start_game_FIREMAN",
                "FireMan_StarCollect = 1_totalItem = 2", "FireMan_StarCollect = 2_totalItem = 4",
                "FireMan_StarCollect = 3_totalItem = 5", "FireMan_StarCollect = 4_totalItem = 6",
                "FireMan_StarCollect = 5_totalItem = 7", "FireMan_StarCollect = 6_totalItem = 8",
                "Show_ads_finish_game_FIREMAN"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
