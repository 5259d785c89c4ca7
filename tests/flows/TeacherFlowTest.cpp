// The teacher's job as a child plays it, on the real content and the headless backend
// (1920x1080, fixed 1/60 s step), through taps at screen positions only: the job chosen on the
// selection screen, eight puzzles answered by tapping bubble pictures (with wrong taps on some
// of them first), the reward in the teacher outfit, the interstitial, and the way back to the
// selection, with the analytics events in order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/services/AdsManager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "teacher/TeacherTestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class TeacherFlowTest : public TestSupport::TeacherWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = TeacherWorldTest::Config();
    c.seed = 61;
    return c;
  }
  void SetUp() override {
    TeacherWorldTest::SetUp();
    UseQuickAdNetwork();
  }
};

TEST_F(TeacherFlowTest, FromTheSelectionThroughEightPuzzlesToTheRewardAndBack) {
  ASSERT_TRUE(
      OpenJobFromSelection("teacher", [] { return TeacherGameManager::Instance() != nullptr; }));
  game = TeacherGameManager::Instance();

  std::set<const Sprite*> asked;
  int fails = 0;
  for (int puzzle = 0; puzzle < 8; ++puzzle) {
    SCOPED_TRACE(puzzle);
    WaitForPuzzle();
    EXPECT_TRUE(asked.insert(game->Question().get()).second) << "a question came twice";
    std::set<const Sprite*> shown;
    for (int k = 0; k < 4; ++k) shown.insert(Picture(k)->sprite().get());
    EXPECT_EQ(shown.size(), 4u) << "the four pictures of a puzzle differ";
    WaitForBubbles();
    EXPECT_EQ(Board()->sprite(), game->Question());
    EXPECT_EQ(Board()->color(), Color(0, 0, 0, 1));  // a silhouette while asked

    // Wrong taps first on some puzzles: sad faces, the fail sound, a shake, nothing counted.
    const int wrongTaps = puzzle % 3 == 0 ? 2 : (puzzle == 4 ? 1 : 0);
    for (int w = 0; w < wrongTaps; ++w) {
      const int k = WrongBubble(w);
      TapPicture(k);
      ++fails;
      EXPECT_EQ(audio->PlayCount("fail"), fails);
      EXPECT_EQ(Anim(TeacherCharacter()), "SAD_IDLE");
      EXPECT_EQ(Anim(Student(k)), "SAD_IDLE");
      Seconds(0.1);
      EXPECT_GT(std::abs(Picture(k)->transform()->LocalEulerAngles().z), 3.0f);
      Seconds(0.4);
      EXPECT_EQ(game->Score(), puzzle);
      EXPECT_FALSE(game->IsClicked());
    }

    const int right = RightBubble();
    ASSERT_GE(right, 0);
    TapPicture(right);
    EXPECT_TRUE(game->IsClicked());
    EXPECT_EQ(audio->PlayCount("correct"), puzzle + 1);
    EXPECT_EQ(Anim(Student(right)), "HAND_CLAP");
    Seconds(0.35);
    EXPECT_FLOAT_EQ(game->tick->FillAmount(), 1.0f);
    Seconds(2.8);  // 3.15 s: the teacher cheers and the picture shows its colours
    EXPECT_EQ(Anim(TeacherCharacter()), "AHU");
    EXPECT_GT(Board()->color().g, 0.3f);
  }
  EXPECT_EQ(asked.size(), 8u);
  EXPECT_EQ(audio->PlayCount("fail"), fails);
  EXPECT_GT(fails, 0);

  // The reward, 5.5 s after the eighth answer, in the teacher outfit.
  FinishGame* finish = FinishGame::Instance();
  ASSERT_GE(StepUntil([&] { return finish->Won(); }, 3 * 60), 0);
  Frames(2);
  CharacterControl* hero = finish->characterControl.Get();
  EXPECT_EQ(Skin(hero), "_teacher");
  EXPECT_EQ(Anim(hero), "AHU");
  EXPECT_EQ(audio->PlayCount("win"), 1);
  EXPECT_TRUE(finish->backgroundFinish->gameObject()->ActiveInHierarchy());

  // The interstitial 5.8 s in; once it is closed, the selection again.
  ASSERT_GE(StepUntil([] { return Ads::Simulation().Showing() != nullptr; }, 7 * 60), 0);
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  Seconds(1);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  EXPECT_TRUE(Tappable("Job_TEACHER"));  // ready for the next job
  EXPECT_EQ(Sent(), (std::vector<std::string>{"ClickBTN_Start_game_TEACHER", "Start_game_TEACHER",
                                              "Show_ads_finish_game_TEACHER"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
