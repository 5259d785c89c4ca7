// The teacher game on its real template: the classroom's layout and targets, a puzzle's
// timeline, wrong and right answers, eight questions to the reward, a pool that is too small,
// and leaving in the middle of a celebration.
#include <gtest/gtest.h>

#include <set>

#include "content/teacher/TeacherContent.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "game/characters/CharacterTypes.h"
#include "game/guidance/TutorialManager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "teacher/TeacherTestKit.h"

using namespace Engine;
using Game::Scripts::Anim::CharacterType;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class TeacherGameTest : public TestSupport::TeacherWorldTest {
 protected:
  void SetUp() override {
    TeacherWorldTest::SetUp();
    Prefs::SetInt("NO_ADS", 1);  // no banner over the students, no interstitial at the end
  }
  /// Answers the current puzzle right as soon as the bubbles are up; returns the tap's time.
  double AnswerRight() {
    WaitForBubbles();
    const int right = RightBubble();
    EXPECT_GE(right, 0);
    TapPicture(right);
    return Time::UnscaledNow();
  }
};

TEST_F(TeacherGameTest, TheClassroomHasABoardATeacherAndFourStudentsWithTappableBubbles) {
  OpenGame();
  Frames(2);
  ASSERT_NE(Find("BoardPicture"), nullptr);
  EXPECT_EQ(game->boardFlip->question.Get(), Board());
  EXPECT_EQ(Board()->color().a, 0.0f);  // nothing shows on the board before the first puzzle
  EXPECT_EQ(Skin(TeacherCharacter()), "_teacher");
  EXPECT_EQ(TeacherCharacter()->Type(), CharacterType::Ruddle);  // the player's character
  const float boardX = game->boardFlip->transform()->Position().x;
  // The teacher and the students face the board.
  auto facesBoard = [&](CharacterControl* c) {
    const float x = c->transform()->Position().x;
    const float facing = c->Character()->transform()->LocalScale().x;
    return (boardX - x) * facing > 0;
  };
  EXPECT_TRUE(facesBoard(TeacherCharacter()));
  std::set<CharacterType> types;
  ASSERT_EQ(game->bubbles.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(Student(k), nullptr);  // the group's first child
    types.insert(Student(k)->Type());
    EXPECT_TRUE(facesBoard(Student(k)));
    EXPECT_EQ(game->bubbles[static_cast<size_t>(k)].Get(), Bubble(k));
    EXPECT_EQ(Bubble(k)->Child(0), Picture(k)->gameObject());
    EXPECT_EQ(Scale(k), 0.0f);  // hidden until the first puzzle
  }
  EXPECT_EQ(types.size(), 4u);
  EXPECT_EQ(types.count(CharacterType::Ruddle), 0u);

  // Once grown, each bubble is a target of at least 180 x 180, above the banner, 30 px clear of
  // the others, and a tap on its picture reaches it.
  WaitForBubbles();
  std::vector<std::pair<float, float>> spans;  // left and right edges on screen
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    auto* rect = RectTransform::Of(Bubble(k));
    const Vec2 size = rect->SizeDelta();
    const Vec2 at = ScreenOf(Bubble(k)->transform()->Position());
    EXPECT_GE(size.x, 180);
    EXPECT_GE(size.y, 180);
    EXPECT_GT(at.y - size.y / 2, 1080 - 960);
    spans.push_back({at.x - size.x / 2, at.x + size.x / 2});
    EXPECT_EQ(HitAt(ScreenOf(Picture(k)->transform()->Position())), "Bubble_" + std::to_string(k));
  }
  for (size_t a = 0; a < spans.size(); ++a) {
    for (size_t b = a + 1; b < spans.size(); ++b) {
      const float gap =
          std::max(spans[b].first - spans[a].second, spans[a].first - spans[b].second);
      EXPECT_GE(gap, 30) << a << " " << b;
    }
  }
  // A pool of at least 14 different baked pictures.
  std::set<const Sprite*> pool;
  for (const SpriteRef& s : game->sprites) {
    ASSERT_TRUE(s && !s->Empty());
    pool.insert(s.get());
  }
  pool.insert(game->Question().get());
  EXPECT_GE(pool.size(), 14u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TeacherGameTest, APuzzleTurnsTheBoardAsksAndGrowsTheBubblesOneByOne) {
  OpenGame();
  const double opened = Time::UnscaledNow();
  const double setUp = WaitForPuzzle();
  EXPECT_NEAR(setUp - opened, 2.0, 2.5 / 60);
  const SpriteRef question = game->Question();
  // Four different pictures, one of them the question, at their native size; all hidden.
  std::set<const Sprite*> shown;
  for (int k = 0; k < 4; ++k) {
    shown.insert(Picture(k)->sprite().get());
    EXPECT_EQ(RectTransform::Of(Picture(k)->gameObject())->SizeDelta(), Vec2(256, 256));
    EXPECT_EQ(Scale(k), 0.0f);
  }
  EXPECT_EQ(shown.size(), 4u);
  ASSERT_GE(RightBubble(), 0);
  EXPECT_EQ(std::count(game->sprites.begin(), game->sprites.end(), question), 0);

  auto at = [&](double t) { Seconds(setUp + t - Time::UnscaledNow()); };
  // The board turns edge-on, takes the picture in black, and turns back.
  at(0.45);
  EXPECT_NE(Board()->sprite(), question);
  Transform* board = game->boardFlip->transform();
  EXPECT_GT(board->LocalEulerAngles().x, 80.0f);
  at(0.55);
  EXPECT_EQ(Board()->sprite(), question);
  EXPECT_EQ(Board()->color(), Color(0, 0, 0, 1));
  at(1.05);
  EXPECT_NEAR(board->LocalEulerAngles().x, 0.0f, 0.5f);
  // The spoken prompt 1 s in, once.
  EXPECT_EQ(audio->PlayCount("voice_who_has_it"), 1);
  // Nothing to tap before 1.2 s: the bubbles are at scale 0.
  at(1.15);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Scale(k), 0.0f);
    EXPECT_EQ(HitAt(ScreenOf(Picture(k)->transform()->Position())).rfind("Bubble", 0),
              std::string::npos);
  }
  // Bubble k grows over 1.2 + 0.5k .. 1.7 + 0.5k: half grown in the middle, and the next one
  // still hidden near its end.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    at(1.2 + 0.5 * k + 0.25);
    EXPECT_GT(Scale(k), 0.2f);
    EXPECT_LT(Scale(k), 1.0f);
    at(1.2 + 0.5 * k + 0.45);
    EXPECT_GT(Scale(k), 0.9f);
    if (k < 3) {
      EXPECT_EQ(Scale(k + 1), 0.0f);
    }
  }
  at(1.2 + 2.0 + 0.02);
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(Scale(k), 1.0f);
  EXPECT_FALSE(game->IsClicked());
  EXPECT_EQ(audio->PlayCount("voice_who_has_it"), 1);
}

TEST_F(TeacherGameTest, AnswersCountFromTheFirstBubbleEvenWhileTheOthersStillGrow) {
  OpenGame();
  const double setUp = WaitForPuzzle();
  // Find a puzzle whose answer is in bubble 0 or 1, then tap it while bubble 3 is still hidden.
  for (int tries = 0; tries < 8 && RightBubble() > 1; ++tries) {
    game->StartGame();
    Frames(1);
  }
  ASSERT_LE(RightBubble(), 1);
  Seconds(setUp + 1.2 + 0.5 * RightBubble() + 0.45 - Time::UnscaledNow());
  EXPECT_LT(Scale(3), 1.0f);
  TapPicture(RightBubble());
  EXPECT_TRUE(game->IsClicked());
  EXPECT_EQ(audio->PlayCount("correct"), 1);
}

TEST_F(TeacherGameTest, WrongTapsShakeTheirPictureSaddenTeacherAndStudentAndNeverCount) {
  OpenGame();
  WaitForPuzzle();
  WaitForBubbles();
  const SpriteRef question = game->Question();
  const int taps[] = {WrongBubble(0), WrongBubble(0), WrongBubble(2), WrongBubble(1)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int k = taps[i];
    TapPicture(k);
    EXPECT_EQ(audio->PlayCount("fail"), i + 1);
    EXPECT_EQ(Anim(TeacherCharacter()), "SAD_IDLE");
    EXPECT_EQ(Anim(Student(k)), "SAD_IDLE");
    if (i == 0) {  // only the student tapped
      for (int other = 0; other < 4; ++other) {
        if (other != k) {
          EXPECT_NE(Anim(Student(other)), "SAD_IDLE");
        }
      }
    }
    Seconds(0.1);
    EXPECT_GT(std::abs(Picture(k)->transform()->LocalEulerAngles().z), 3.0f);  // it wiggles
    Seconds(0.4);
    EXPECT_NEAR(Picture(k)->transform()->LocalEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_FALSE(game->IsClicked());
    EXPECT_EQ(game->Question(), question);
    EXPECT_EQ(game->tick->FillAmount(), 0.0f);
  }
  EXPECT_EQ(audio->PlayCount("correct"), 0);
  Seconds(3);  // the sad gesture ends in the resting loop
  EXPECT_EQ(Anim(TeacherCharacter()), "IDLE");
  EXPECT_EQ(game->Question(), question);  // still waiting for the answer
}

TEST_F(TeacherGameTest, ARightAnswerClapsTicksCheersColoursAndLeadsToTheNextPuzzle) {
  OpenGame();
  WaitForPuzzle();
  const SpriteRef question = game->Question();
  const int right = RightBubble();
  const double tapped = AnswerRight();
  auto at = [&](double t) { Seconds(tapped + t - Time::UnscaledNow()); };
  EXPECT_EQ(Anim(Student(right)), "HAND_CLAP");
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  Image* tick = game->tick.Get();
  const Vec3 pictureAt = Picture(right)->transform()->Position();
  EXPECT_NEAR(tick->transform()->Position().x, pictureAt.x, 1e-4f);
  EXPECT_NEAR(tick->transform()->Position().y, pictureAt.y, 1e-4f);
  EXPECT_LT(tick->FillAmount(), 0.5f);
  // Taps now are ignored, right or wrong.
  TapPicture(right);
  TapPicture(WrongBubble());
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  EXPECT_EQ(audio->PlayCount("fail"), 0);
  at(0.32);
  EXPECT_FLOAT_EQ(tick->FillAmount(), 1.0f);

  at(2.95);
  EXPECT_NE(Anim(TeacherCharacter()), "AHU");
  EXPECT_EQ(Board()->color(), Color(0, 0, 0, 1));
  at(3.05);
  EXPECT_EQ(Anim(TeacherCharacter()), "AHU");
  EXPECT_EQ(audio->PlayCount("voice_hooray"), 1);
  GameObject* stars = game->boardFlip->gameObject()->FindDescendant("StarFx");
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->ActiveInHierarchy());
  at(3.2);
  EXPECT_GT(Board()->color().r, 0.3f);  // the colours come back
  // The tick and the bubbles go from 3.5 s, 0.3 s apart.
  at(3.45);
  EXPECT_FLOAT_EQ(tick->FillAmount(), 1.0f);
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(Scale(k), 1.0f);
  at(3.5 + 0.15);
  EXPECT_LT(Scale(0), 1.0f);
  EXPECT_FLOAT_EQ(Scale(1), 1.0f);
  at(3.5 + 1.22);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Scale(k), 0.0f);
  EXPECT_GE(Board()->color().r, 0.99f);
  EXPECT_EQ(tick->FillAmount(), 0.0f);
  // The next puzzle 5.5 s after the answer.
  at(5.45);
  EXPECT_EQ(game->Score(), 0);
  EXPECT_EQ(game->Question(), question);
  at(5.55);
  EXPECT_EQ(game->Score(), 1);
  EXPECT_NE(game->Question(), question);
  EXPECT_TRUE(game->IsClicked());  // until its bubbles grow
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TeacherGameTest, EightDifferentQuestionsAndTheRewardFiveAndAHalfSecondsAfterTheLast) {
  OpenGame();
  std::set<const Sprite*> asked;
  double last = 0;
  for (int puzzle = 0; puzzle < 8; ++puzzle) {
    SCOPED_TRACE(puzzle);
    WaitForPuzzle();
    EXPECT_TRUE(asked.insert(game->Question().get()).second) << "asked twice";
    std::set<const Sprite*> shown;
    for (int k = 0; k < 4; ++k) shown.insert(Picture(k)->sprite().get());
    EXPECT_EQ(shown.size(), 4u);
    last = AnswerRight();
  }
  FinishGame* finish = FinishGame::Instance();
  Seconds(last + 5.45 - Time::UnscaledNow());
  EXPECT_FALSE(finish->Won());
  EXPECT_EQ(game->Score(), 7);
  Seconds(0.1);
  EXPECT_TRUE(finish->Won());
  EXPECT_EQ(game->Score(), 8);
  Frames(2);
  EXPECT_EQ(Skin(finish->characterControl.Get()), "_teacher");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Before the first puzzle nothing is asked: an empty picture must not pass for the (empty)
// question, so a tap on a bubble the scene shows is a wrong answer.
// A small child often taps the student instead of the bubble: that counts as the bubble's tap,
// right or wrong, but only while the bubble shows.
TEST_F(TeacherGameTest, TappingAStudentCountsAsTappingItsBubbleWhileTheBubbleShows) {
  OpenGame();
  Frames(2);
  // The student's chest, 130 px above its feet.
  auto chest = [&](int k) { return ScreenOf(Student(k)->transform()->Position()) + Vec2(0, 130); };
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(HitAt(chest(k)), "StudentTap_" + std::to_string(k)) << k;
    Tap(chest(k));  // no bubble shows yet: nothing happens
  }
  EXPECT_EQ(audio->PlayCount("fail"), 0);
  EXPECT_NE(Anim(Student(0)), "SAD_IDLE");

  WaitForPuzzle();
  WaitForBubbles();
  const int wrong = WrongBubble();
  Tap(chest(wrong));
  EXPECT_EQ(audio->PlayCount("fail"), 1);
  EXPECT_EQ(Anim(Student(wrong)), "SAD_IDLE");
  EXPECT_EQ(Anim(TeacherCharacter()), "SAD_IDLE");
  EXPECT_EQ(game->Score(), 0);

  const int right = RightBubble();
  Tap(chest(right));
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  EXPECT_TRUE(game->IsClicked());
  EXPECT_EQ(Anim(Student(right)), "HAND_CLAP");
  // The tick goes on the bubble's picture, not on the student.
  const Vec3 pictureAt = Picture(right)->transform()->Position();
  EXPECT_NEAR(game->tick->transform()->Position().x, pictureAt.x, 1e-4f);
  EXPECT_NEAR(game->tick->transform()->Position().y, pictureAt.y, 1e-4f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TeacherGameTest, BeforeTheFirstPuzzleATapOnAShownBubbleIsWrong) {
  OpenGame();
  Frames(2);
  Bubble(1)->transform()->SetLocalScale(Vec3(1));
  Seconds(0.5);
  ASSERT_EQ(game->Question(), nullptr);
  TapPicture(1);
  EXPECT_EQ(audio->PlayCount("fail"), 1);
  EXPECT_EQ(audio->PlayCount("correct"), 0);
  EXPECT_EQ(Anim(Student(1)), "SAD_IDLE");
  EXPECT_FALSE(game->IsClicked());
  WaitForPuzzle();
  EXPECT_EQ(Scale(1), 0.0f);  // the set-up hides it again
}

// A pool with too few different pictures (or none) is a data fault: it is said once at the
// start, no question comes twice, asked pictures stand in as options, and a pool with nothing
// left to ask ends the game as won rather than leaving the child stuck.
struct PoolCase {
  const char* name;
  std::vector<std::string> pool;  // "" stands for an empty entry
  int maxScore;
  int puzzles;  // puzzles played before the win
};

class TeacherPoolTest : public TeacherGameTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(TeacherPoolTest, APoolTooSmallIsLoggedAndTheGameStillEndsInTheReward) {
  const PoolCase& c = GetParam();
  Resources::AddTemplate("Teacher game", [c](GameObject& root) {
    Content::Teacher::BuildTeacherGame(root);
    auto* manager = root.GetComponent<Game::Scripts::Teacher::TeacherGameManager>();
    manager->sprites.clear();
    for (const std::string& name : c.pool) {
      manager->sprites.push_back(name.empty() ? nullptr : Sprites::Get(name));
    }
    manager->maxScore = c.maxScore;
  });
  OpenGame();
  Frames(2);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "TeacherGameManager: the picture pool holds"));
  std::set<std::string> distinct(c.pool.begin(), c.pool.end());
  distinct.erase("");
  std::set<const Sprite*> asked;
  for (int puzzle = 0; puzzle < c.puzzles; ++puzzle) {
    SCOPED_TRACE(puzzle);
    WaitForPuzzle();
    EXPECT_TRUE(asked.insert(game->Question().get()).second) << "asked twice";
    std::set<const Sprite*> shown;
    for (int k = 0; k < 4; ++k) {
      if (Picture(k)->sprite()) shown.insert(Picture(k)->sprite().get());
    }
    EXPECT_EQ(shown.size(), std::min<size_t>(4, distinct.size()));
    EXPECT_EQ(shown.count(nullptr), 0u);
    AnswerRight();
  }
  ASSERT_GE(StepUntil([] { return FinishGame::Instance()->Won(); }, 8 * 60), 0);
  EXPECT_EQ(static_cast<int>(asked.size()), c.puzzles);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, TeacherPoolTest,
    ::testing::Values(PoolCase{"FivePicturesForFourPuzzles",
                               {"emoji_cat", "emoji_dog", "emoji_car", "emoji_boat", "emoji_kite"},
                               4,
                               4},
                      PoolCase{"DuplicatesAndEmptyEntries",
                               {"emoji_cat", "emoji_cat", "", "emoji_dog", "emoji_cat", "emoji_car",
                                "", "emoji_boat"},
                               3,
                               3},
                      PoolCase{"FewerQuestionsThanPuzzles",
                               {"emoji_cat", "emoji_dog", "emoji_car", "emoji_boat"},
                               6,
                               4}),
    [](const ::testing::TestParamInfo<PoolCase>& param) { return param.param.name; });

// A child who does not answer gets help: the prompt again and a bump of the board after 8 s
// without a touch (any touch starts the wait over), then the hand pointer on the right
// student's bubble, which a wrong tap only hides for a while and the right answer ends.
TEST_F(TeacherGameTest, AChildWhoWaitsHearsThePromptAgainThenThePointerShowsTheRightStudent) {
  using Zenk::Tutorial::TutorialManager;
  OpenGame();
  const double puzzle = WaitForPuzzle();
  auto at = [&](double t) { Seconds(puzzle + t - Time::UnscaledNow()); };
  const double open = game->definition.setUpSeconds;
  const double help = game->definition.helpSeconds;
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  const int right = RightBubble();
  at(open + 5);
  TapPicture(WrongBubble());  // a touch: the wait starts over
  at(open + 5 + help - 0.1);
  EXPECT_FALSE(game->IsHelping());
  EXPECT_EQ(audio->PlayCount("voice_who_has_it"), 1);
  at(open + 5 + help + 0.1);
  EXPECT_TRUE(game->IsHelping());
  EXPECT_EQ(audio->PlayCount("voice_who_has_it"), 2);
  EXPECT_GT(Board()->transform()->LocalScale().x, 1.0f);  // the board bumps
  EXPECT_FALSE(tutorial->IsPointerShown());
  ASSERT_GE(StepUntil([&] { return tutorial->IsPointerShown(); }, 4 * 60), 0);
  const Vec3 pointer = tutorial->pointerTrans->transform()->Position();
  const Vec3 bubble = Bubble(right)->transform()->Position();
  EXPECT_NEAR(pointer.x, bubble.x, 1e-3f);
  EXPECT_NEAR(pointer.y, bubble.y, 1e-3f);

  TapPicture(WrongBubble());
  Frames(2);
  EXPECT_FALSE(tutorial->IsPointerShown());
  EXPECT_EQ(audio->PlayCount("voice_who_has_it"), 2);  // the prompt comes back once a puzzle
  ASSERT_GE(StepUntil([&] { return tutorial->IsPointerShown(); }, 6 * 60), 0);

  TapPicture(right);
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  Frames(2);
  EXPECT_FALSE(tutorial->IsPointerShown());
  Seconds(5.4 + open + help - 0.5);  // through the celebration and most of the next wait
  EXPECT_FALSE(tutorial->IsPointerShown());
  EXPECT_FALSE(game->IsHelping());
  EXPECT_EQ(game->Score(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Leaving by the back button while the pointer shows: the help ends with the game, and the
// selection screen's own hint still comes.
TEST_F(TeacherGameTest, LeavingWhileThePointerShowsEndsTheHelpAndTheSelectionHintStillComes) {
  using Zenk::Tutorial::TutorialManager;
  OpenGame();
  WaitForPuzzle();
  const Ref<TutorialManager> tutorial = TutorialManager::Instance();
  ASSERT_GE(StepUntil([&] { return tutorial->IsPointerShown(); }, 16 * 60), 0);
  ASSERT_TRUE(TapObject("BtnBack"));
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  EXPECT_TRUE(!tutorial || !tutorial->IsPointerShown());
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  ASSERT_GE(StepUntil(
                [] {
                  TutorialManager* now = TutorialManager::Instance();
                  return now && now->IsPointerShown();
                },
                10 * 60),
            0);
  EXPECT_FALSE(log.Has(LogLevel::Warning, "TutorialManager"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Leaving by the back button in the middle of a celebration: the game's pending calls (the
// cheer, the shrink, the next puzzle) find it gone and do nothing.
TEST_F(TeacherGameTest, LeavingDuringTheCelebrationLeavesNothingBehind) {
  OpenGame();
  WaitForPuzzle();
  AnswerRight();
  ASSERT_TRUE(TapObject("BtnBack"));
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  Seconds(8);
  EXPECT_EQ(Active(), "SelectSkin");
  EXPECT_EQ(TeacherGameManager::Instance(), nullptr);
  EXPECT_EQ(audio->PlayCount("voice_hooray"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(log.Has(LogLevel::Warning, "FinishGame"));
}

}  // namespace
