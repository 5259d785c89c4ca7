// The doctor's job as a child plays it, on the real content and the headless backend
// (1920x1080, fixed 1/60 s step), through taps at screen positions only: the job chosen on the
// selection screen, a chart tapped before the charts are offered (reported, ignored), a chart
// chosen and answered row by row (a wrong answer on the top row keeps it, one further down goes
// back a row), the charts offered again, a second chart, the reward in the doctor outfit 1 s
// later, the interstitial, and the way back to the selection, with the analytics in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doctor/DoctorTestKit.h"
#include "engine/core/Log.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class DoctorFlowTest : public TestSupport::DoctorWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = DoctorWorldTest::Config();
    c.seed = 83;
    return c;
  }
  void SetUp() override {
    DoctorWorldTest::SetUp();
    UseQuickAdNetwork();
  }
  /// Answers the waiting question (right or wrong) and checks the row the next one comes from.
  void Answer(bool right, int rowNow, int rowNext) {
    SCOPED_TRACE(testing::Message() << (right ? "right" : "wrong") << " on row " << rowNow);
    WaitForOptions();
    EXPECT_EQ(game->Score(), rowNow);
    EXPECT_EQ(AskedRow(), rowNow);
    const int correct = audio->PlayCount("correct");
    const int fails = audio->PlayCount("fail");
    if (right) {
      AnswerRight();
      EXPECT_EQ(audio->PlayCount("correct"), correct + 1);
    } else {
      AnswerWrong();
      EXPECT_EQ(audio->PlayCount("fail"), fails + 1);
      EXPECT_EQ(Anim(game->doctor.Get()), "SAD_IDLE");
    }
    WaitForJudged();
    if (rowNext >= 0) {
      EXPECT_EQ(game->Score(), rowNext);
      EXPECT_EQ(AskedRow(), rowNext);
    }
  }
};

TEST_F(DoctorFlowTest, FromTheSelectionThroughTwoChartsToTheRewardAndBack) {
  ASSERT_TRUE(OpenJobFromSelection("doctor", [] { return DoctorManager::Instance() != nullptr; }));
  TakeGame();

  // The charts hang on the wall before they are offered: a tap on one is reported and ignored.
  ASSERT_GE(RunUntil([&] { return Tappable(kBoards[0]); }, 3), 0);
  ASSERT_FALSE(Offered());
  const int buttons = audio->PlayCount("button");
  ASSERT_TRUE(TapObject(kBoards[0]));
  EXPECT_EQ(SentCount("Doctor_show_board_DoctorBoard_Animal"), 1);
  Frames(2);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(audio->PlayCount("button"), buttons);  // not chosen
  EXPECT_EQ(Scale(Board(kBoards[0])), 1.0f);

  // The first chart: vehicles. Wrong on the top row keeps it; wrong on row 2 goes back to row 1.
  ChooseBoard(kBoards[2]);
  EXPECT_EQ(audio->PlayCount("voice_pick_a_board"), 1);
  Answer(false, 0, 0);
  Answer(true, 0, 1);
  Answer(true, 1, 2);
  Answer(false, 2, 1);
  Answer(true, 1, 2);
  Answer(true, 2, 3);
  Answer(true, 3, 4);
  Answer(true, 4, -1);
  EXPECT_EQ(game->MasterScore(), 1);
  EXPECT_EQ(SentCount("Doctor_score_1"), 1);

  // All three charts are offered again; the second one: animals, right all the way.
  WaitForOffer();
  EXPECT_EQ(audio->PlayCount("voice_pick_a_board"), 2);
  for (const char* name : kBoards) EXPECT_TRUE(Tappable(name)) << name;
  ChooseBoard(kBoards[0]);
  for (int row = 0; row < 4; ++row) Answer(true, row, row + 1);
  WaitForOptions();
  const double last = AnswerRight();
  EXPECT_EQ(audio->PlayCount("fail"), 2);
  EXPECT_EQ(audio->PlayCount("correct"), 11);

  // The reward 1 s after the chart is finished, in the doctor outfit.
  FinishGame* finish = FinishGame::Instance();
  ASSERT_GE(RunUntil([&] { return SentCount("Doctor_score_2") == 1; }, 3), 0);
  const double finished = Time::UnscaledNow();
  EXPECT_NEAR(finished - last, 2.0, 3.0 / 60);
  ASSERT_GE(RunUntil([&] { return finish->Won(); }, 2), 0);
  EXPECT_NEAR(Time::UnscaledNow() - finished, 1.0, 3.0 / 60);
  Frames(2);
  CharacterControl* hero = finish->characterControl.Get();
  EXPECT_EQ(Skin(hero), "_doctor");
  EXPECT_EQ(audio->PlayCount("win"), 1);
  EXPECT_TRUE(finish->backgroundFinish->gameObject()->ActiveInHierarchy());

  // The interstitial 5.8 s in; once it is closed, the selection again.
  ASSERT_GE(StepUntil([] { return Ads::Simulation().Showing() != nullptr; }, 7 * 60), 0);
  Seconds(1);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  EXPECT_TRUE(Tappable("Job_DOCTOR"));  // ready for the next job
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "ClickBTN_Start_game_DOCTOR", "Start_game_DOCTOR",
                        "Doctor_show_board_DoctorBoard_Animal",  // before they were offered
                        "Doctor_show_board_DoctorBoard_Vehicle", "Doctor_score_1",
                        "Doctor_show_board_DoctorBoard_Animal", "Doctor_score_2",
                        "Show_ads_finish_game_DOCTOR"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
