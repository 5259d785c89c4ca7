// The back key (Escape on the desktop, Android's back button) as a child or a parent meets it,
// on the real content and the headless backend (1920x1080), through the input feed: on the
// selection screen it does nothing; in the teacher game it does what the back button does (the
// click, "Game_TEACHER_clickBack", the selection 0.6 s later), and not while the screen is still
// being revealed; during the reward, whose back button is hidden, it does nothing either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "teacher/TeacherTestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class BackKeyFlowTest : public TestSupport::TeacherWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = TeacherWorldTest::Config();
    c.seed = 23;
    return c;
  }
  /// Escape down for one frame, up the next, as a key press arrives from the backend.
  void PressBack() {
    InputFeed::KeyDown(KeyCode::Escape);
    Frames(1);
    InputFeed::KeyUp(KeyCode::Escape);
    Frames(1);
  }
};

TEST_F(BackKeyFlowTest, NothingOnTheSelectionTheBackButtonsWayInTheTeacherGame) {
  Open("SelectSkin");
  Seconds(2.1);
  PressBack();
  Seconds(2);
  EXPECT_EQ(Active(), "SelectSkin");
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(audio->PlayCount("button"), 0);
  EXPECT_FALSE(Application::QuitRequested());  // quitting stays with the window's close button

  // Into the teacher game; the key while "Gameplay" is still being revealed does nothing.
  ASSERT_EQ(HitAt(Art(1135, 365)), "Job_TEACHER");
  Tap(Art(1135, 365));
  ASSERT_GE(StepUntil([&] { return Active() == "Gameplay"; }, 5 * 60), 0);
  ASSERT_TRUE(LoadSceneManager::IsLoading());
  PressBack();
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  EXPECT_EQ(SentCount("Game_TEACHER_clickBack"), 0);

  // Now as the back button: its click, its event, and 0.6 s of real time later the selection.
  const int clicks = audio->PlayCount("button");
  PressBack();
  const double pressed = Time::UnscaledNow();
  PressBack();  // a second press while the first is pending counts for nothing
  EXPECT_EQ(audio->PlayCount("button"), clicks + 1);
  EXPECT_EQ(SentCount("Game_TEACHER_clickBack"), 1);
  ASSERT_GE(StepUntil([] { return LoadSceneManager::IsLoading(); }, 120), 0);
  EXPECT_NEAR(Time::UnscaledNow() - pressed, 0.6 + 1.0 / 60, 2.5 / 60);
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  EXPECT_EQ(SentCount("Game_TEACHER_clickBack"), 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"ClickBTN_Start_game_TEACHER", "Start_game_TEACHER",
                                              "Game_TEACHER_clickBack"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A win that comes in the back button's short wait (the last answer a moment before the tap)
// does not keep the child: the way back to the selection stands, and no reward plays.
TEST_F(BackKeyFlowTest, AWinDuringTheBackButtonsWaitLeavesTheWayOutStanding) {
  OpenGame();
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  PressBack();
  FinishGame* finish = FinishGame::Instance();
  finish->WinGame(FinishGame::SkinAnim::Teacher);
  EXPECT_FALSE(finish->Won());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  EXPECT_EQ(SentCount("Game_TEACHER_clickBack"), 1);
  EXPECT_EQ(audio->PlayCount("win"), 0);
}

TEST_F(BackKeyFlowTest, NothingDuringTheRewardWhoseBackButtonIsHidden) {
  OpenGame();
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  FinishGame* finish = FinishGame::Instance();
  finish->WinGame(FinishGame::SkinAnim::Teacher);
  Seconds(1);
  ASSERT_FALSE(finish->btnBack->gameObject()->ActiveInHierarchy());
  const int clicks = audio->PlayCount("button");
  PressBack();
  Seconds(1);
  EXPECT_EQ(audio->PlayCount("button"), clicks);
  EXPECT_EQ(SentCount("Game_TEACHER_clickBack"), 0);
  EXPECT_EQ(Active(), "Gameplay");
  EXPECT_FALSE(LoadSceneManager::IsLoading());
}

}  // namespace
