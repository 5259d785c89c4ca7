// The grown-ups' side in the middle of play, on the real content and the headless backend,
// through taps at screen positions: the network reported gone during the teacher game blocks the
// screen within 2 s, taps on the game go nowhere, try-again with the network back clears it at
// once and the same puzzle plays on; and the parents' corner reached through its gate from the
// home screen removes the adverts, so the next win goes back to the selection with no
// interstitial and no banner.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Network.h"
#include "engine/input/Input.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/services/AdsAdmob.h"
#include "game/services/AdsManager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/InternetCheckerCanvas.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/ParentsCorner.h"
#include "teacher/TeacherTestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Game::Scripts::GrownUps::ParentsCorner;
using Zenk::Common::LoadSceneManager;

namespace {

class GrownUpsFlowTest : public TestSupport::TeacherWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = TeacherWorldTest::Config();
    c.seed = 25;
    return c;
  }
  void SetUp() override {
    TeacherWorldTest::SetUp();
    UseQuickAdNetwork();
  }
  static void SetOnline(bool online) {
    Network::SetReachabilityOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
  }
  static bool Blocking() {
    InternetCheckerCanvas* checker = InternetCheckerCanvas::Instance();
    return checker && checker->IsBlocking();
  }
};

TEST_F(GrownUpsFlowTest, TheNetworkGoneMidGameBlocksWithinTwoSecondsAndPlayGoesOnAfterTryAgain) {
  ASSERT_TRUE(
      OpenJobFromSelection("teacher", [] { return TeacherGameManager::Instance() != nullptr; }));
  game = TeacherGameManager::Instance();
  WaitForPuzzle();
  WaitForBubbles();
  ASSERT_FALSE(Blocking());
  const SpriteRef question = game->Question();
  const int right = RightBubble();
  ASSERT_GE(right, 0);

  SetOnline(false);
  const double took = RunUntil([] { return Blocking(); }, 3);
  ASSERT_GE(took, 0);
  EXPECT_LE(took, InternetCheckerCanvas::kCheckSeconds + 1e-6);
  // The right answer, tapped under the block, is not taken.
  const Vec2 at = CentreOf(*Picture(right)->gameObject()).value();
  EXPECT_EQ(HitAt(at), "InternetBlock");
  Tap(at);
  EXPECT_FALSE(game->IsClicked());
  EXPECT_EQ(audio->PlayCount("correct"), 0);
  EXPECT_FALSE(Tappable("BtnBack"));
  // Nor does the back key leave: it is the back button, which the block covers.
  InputFeed::KeyDown(KeyCode::Escape);
  Frames(1);
  InputFeed::KeyUp(KeyCode::Escape);
  Seconds(4);
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(SentCount("Game_TEACHER_clickBack"), 0);
  EXPECT_EQ(Active(), "Gameplay");

  // The network back, and the green button: the block goes in the frame of the tap.
  SetOnline(true);
  ASSERT_TRUE(TapObject("BtnTryAgain"));
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(game->Question(), question);  // the same puzzle, where it was
  ASSERT_TRUE(Tappable("Bubble_" + std::to_string(right)));
  TapPicture(right);
  EXPECT_TRUE(game->IsClicked());
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  WaitForPuzzle();
  EXPECT_EQ(game->Score(), 1);
  EXPECT_EQ(Active(), "Gameplay");
}

TEST_F(GrownUpsFlowTest, ThroughTheGateTheAdvertsGoAndTheNextWinShowsNoInterstitial) {
  Open("MENU");
  Seconds(1);
  ASSERT_GE(RunUntil([&] { return !Find("BgVideo")->ActiveInHierarchy(); }, 15), 0);
  ASSERT_TRUE(TapObject("BtnParents"));
  ParentsCorner* corner = ParentsCorner::Instance();
  ASSERT_NE(corner, nullptr);
  const int answer = corner->gate->Left() * corner->gate->Right();
  for (char d : std::to_string(answer)) ASSERT_TRUE(TapObject(std::string("GateKey_") + d));
  ASSERT_TRUE(TapObject("GateOk"));
  ASSERT_TRUE(corner->IsOpen());
  ASSERT_TRUE(TapObject("ToggleNoAds"));
  ASSERT_TRUE(TapObject("BtnCloseParents"));
  EXPECT_TRUE(AdsManager::Instance()->IsRemovedAds());

  ASSERT_TRUE(
      OpenJobFromSelection("teacher", [] { return TeacherGameManager::Instance() != nullptr; }));
  game = TeacherGameManager::Instance();
  for (int puzzle = 0; puzzle < 8; ++puzzle) {
    SCOPED_TRACE(puzzle);
    WaitForPuzzle();
    WaitForBubbles();
    TapPicture(RightBubble());
    EXPECT_TRUE(game->IsClicked());
  }
  // An interstitial was loaded and could have been shown: only the removed adverts keep it away.
  ASSERT_NE(Zenk::Ads::AdsAdmob::Instance(), nullptr);
  EXPECT_TRUE(Zenk::Ads::AdsAdmob::Instance()->Inter() != nullptr);
  FinishGame* finish = FinishGame::Instance();
  ASSERT_GE(StepUntil([&] { return finish->Won(); }, 8 * 60), 0);
  bool cardShown = false, bannerShown = false;
  ASSERT_GE(StepUntil(
                [&] {
                  cardShown = cardShown || Ads::Simulation().Showing() != nullptr;
                  GameObject* banner = Find("AdBanner");
                  bannerShown = bannerShown || (banner && banner->ActiveInHierarchy());
                  return Active() == "SelectSkin" && !LoadSceneManager::IsLoading();
                },
                12 * 60),
            0);
  EXPECT_FALSE(cardShown);
  EXPECT_FALSE(bannerShown);
  EXPECT_EQ(SentCount("Show_ads_finish_game_TEACHER"), 0);
  EXPECT_TRUE(Tappable("Job_TEACHER"));
}

}  // namespace
