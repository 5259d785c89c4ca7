// The doctor game on its real template: the clinic's layout and targets, the opening, a chart
// chosen and brought in, right and wrong answers walking the marker down and up the rows, two
// charts to the reward, charts that lack rows or pictures, the help for a child who waits, and
// leaving by the back button at every stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/doctor/DoctorContent.h"
#include "doctor/DoctorTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/ui/ScreenRect.h"
#include "game/characters/CharacterTypes.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/doctor/AnimalBoard.h"
#include "game/minigames/doctor/FurnitureBoard.h"
#include "game/minigames/doctor/VehicleBoard.h"
#include "game/minigames/kit/Definition.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"

using namespace Engine;
using Game::Scripts::Anim::CharacterType;
using Game::Scripts::Doctor::AnimalBoard;
using Game::Scripts::Doctor::BoardControl;
using Game::Scripts::Doctor::DoctorGameDefinition;
using Game::Scripts::Doctor::FurnitureBoard;
using Game::Scripts::Doctor::HoldButtonController;
using Game::Scripts::Doctor::VehicleBoard;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;
using Zenk::Tutorial::TutorialManager;

namespace {

class DoctorGameTest : public TestSupport::DoctorWorldTest {
 protected:
  void SetUp() override {
    DoctorWorldTest::SetUp();
    Prefs::SetInt("NO_ADS", 1);  // no banner over the clinic, no interstitial at the end
  }
  /// Steps to `t` seconds after `from`.
  void At(double from, double t) { Seconds(from + t - Time::UnscaledNow()); }
  static Rect OnScreen(GameObject* go) { return ScreenRectOf(*go).value_or(Rect{}); }
  /// The screen rect of the marker's clear middle: its rect less the ring (24 of 240 px a side).
  Rect MarkerOpening() {
    const Rect r = OnScreen(Marker());
    const float ring = r.width * 24.0f / 240.0f;
    return {r.x + ring, r.y + ring, r.width - 2 * ring, r.height - 2 * ring};
  }
  /// True when the marker frames the asked picture: the picture's middle in the marker's clear
  /// middle, the two about the same size.
  bool MarkerFramesQuestion() {
    const Rect picture = OnScreen(boards->QuestionPos()->gameObject());
    const Rect opening = MarkerOpening();
    return glm::length(picture.Center() - opening.Center()) < 2.0f &&
           std::abs(opening.width - picture.width) < 0.1f * picture.width;
  }
};

TEST_F(DoctorGameTest, TheClinicHasThreeChartsOfFiveShrinkingRowsThePatientAndTheDoctor) {
  OpenGame();
  Frames(2);
  // The doctor is the player's character in the doctor outfit; the patient is someone else.
  // Both face the charts.
  CharacterControl* doctor = game->doctor.Get();
  CharacterControl* patient = game->customer.Get();
  ASSERT_NE(doctor, nullptr);
  ASSERT_NE(patient, nullptr);
  EXPECT_EQ(doctor->Type(), CharacterType::Ruddle);
  EXPECT_EQ(Skin(doctor), "_doctor");
  EXPECT_NE(patient->Type(), CharacterType::Ruddle);
  const float middle = boards->centerPos->Position().x;
  for (CharacterControl* c : {doctor, patient}) {
    const float facing = c->Character()->transform()->LocalScale().x;
    EXPECT_GT((middle - c->transform()->Position().x) * facing, 0) << c->gameObject()->Name();
  }

  // Three charts, one of each kind, each with five rows of 1..5 different pictures that get
  // smaller towards the bottom; wrong options come from the chart's own pictures.
  ASSERT_EQ(boards->boardControls.size(), 3u);
  EXPECT_NE(dynamic_cast<AnimalBoard*>(Board(kBoards[0])->GetComponent<BoardControl>()), nullptr);
  EXPECT_NE(dynamic_cast<FurnitureBoard*>(Board(kBoards[1])->GetComponent<BoardControl>()),
            nullptr);
  EXPECT_NE(dynamic_cast<VehicleBoard*>(Board(kBoards[2])->GetComponent<BoardControl>()), nullptr);
  for (const char* name : kBoards) {
    SCOPED_TRACE(name);
    auto* board = Board(name)->GetComponent<BoardControl>();
    ASSERT_EQ(board->rows.size(), 5u);
    ASSERT_EQ(board->PlayableRows(5).size(), 5u);
    std::set<const Sprite*> pictures;
    float lastWidth = 1e9f, lastScale = 1e9f;
    for (int r = 0; r < 5; ++r) {
      GameObject* row = Row(name, r);
      ASSERT_EQ(board->rows[static_cast<size_t>(r)].Get(), row);
      ASSERT_EQ(row->ChildCount(), static_cast<size_t>(r + 1));
      EXPECT_LT(Scale(row), lastScale);
      lastScale = Scale(row);
      for (int c = 0; c <= r; ++c) {
        Image* picture = Cell(name, r, c);
        ASSERT_NE(picture, nullptr) << r << " " << c;
        ASSERT_TRUE(picture->sprite() && !picture->sprite()->Empty()) << r << " " << c;
        EXPECT_EQ(picture->gameObject()->Parent()->Parent(), row);
        pictures.insert(picture->sprite().get());
        const float width = OnScreen(picture->gameObject()).width;
        EXPECT_LT(width, lastWidth);
        if (c == r) lastWidth = width;
      }
    }
    EXPECT_EQ(pictures.size(), 15u);  // every picture of a chart differs
    EXPECT_EQ(board->listQuestion.size(), 15u);
    const Vec3 rest = board->DefaultPos()->Position();
    EXPECT_NEAR(glm::length(board->transform()->Position() - rest), 0, 1e-4f);
  }

  // The charts hang on the wall from the start: each a target of at least 180 x 180, above the
  // banner, 30 px clear of the others, and a tap on its middle reaches it.
  std::vector<Rect> charts;
  for (const char* name : kBoards) {
    const Rect r = OnScreen(Board(name));
    EXPECT_GE(r.width, 180);
    EXPECT_GE(r.height, 180);
    EXPECT_GT(r.y, 1080 - 960);
    EXPECT_TRUE(Tappable(name)) << name;
    charts.push_back(r);
  }
  for (size_t a = 0; a + 1 < charts.size(); ++a) EXPECT_GE(charts[a + 1].x - charts[a].XMax(), 30);

  // The bar, its four slots and the marker are hidden until a chart is played.
  EXPECT_EQ(Scale(bar->gameObject()), 0.0f);
  ASSERT_EQ(bar->listImage.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Slot(k)->gameObject(), Find(SlotName(k)));
    EXPECT_EQ(SlotScale(k), 0.0f);
  }
  EXPECT_EQ(Scale(Marker()), 0.0f);
  EXPECT_EQ(boards->holdButton->gameObject(), Marker());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(DoctorGameTest, ThePatientRubsItsEyesThenTheChartsAreOfferedWithThePointer) {
  OpenGame();
  const double opened = Time::UnscaledNow();
  CharacterControl* patient = game->customer.Get();
  // A tap on a chart before they are offered is reported and ignored.
  At(opened, 1.0);
  ASSERT_TRUE(TapObject(kBoards[2]));
  EXPECT_EQ(SentCount("Doctor_show_board_DoctorBoard_Vehicle"), 1);
  EXPECT_TRUE(boards->BoardClicked());
  EXPECT_EQ(audio->PlayCount("button"), 0);

  const double rub = RunUntil([&] { return Anim(patient) == "MY_EYE"; }, 3);
  EXPECT_NEAR(Time::UnscaledNow() - opened, 2.0, 3.0 / 60) << rub;
  EXPECT_FALSE(Offered());
  At(opened, 2.9);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(audio->PlayCount("voice_pick_a_board"), 0);
  At(opened, 3.05);
  EXPECT_TRUE(Offered());
  EXPECT_EQ(audio->PlayCount("voice_pick_a_board"), 1);
  for (const char* name : kBoards) EXPECT_FLOAT_EQ(Scale(Board(name)), 1.0f);
  // Nothing moved for the early tap.
  EXPECT_EQ(Scale(bar->gameObject()), 0.0f);
  EXPECT_EQ(boards->Question(), nullptr);

  // The hand shows once the child has not touched the screen for the pointer's own wait, on
  // one of the charts.
  TutorialManager* pointer = TutorialManager::Instance();
  ASSERT_GE(RunUntil([&] { return pointer->IsPointerShown(); }, 4), 2.5);
  const Vec3 at = pointer->pointerTrans->transform()->Position();
  int on = 0;
  for (const char* name : kBoards) {
    on += glm::length(Vec2(at - Board(name)->transform()->Position())) < 1e-3f;
  }
  EXPECT_EQ(on, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DoctorGameTest, AChosenChartComesToTheMiddleAtTwiceItsSizeAndAsksItsFirstRow) {
  OpenGame();
  WaitForOffer();
  const std::string chosen = kBoards[1];
  GameObject* board = Board(chosen);
  ASSERT_TRUE(TapObject(chosen));
  const double tapped = Time::UnscaledNow();
  auto at = [&](double t) { At(tapped, t); };
  EXPECT_EQ(SentCount("Doctor_show_board_DoctorBoard_Furniture"), 1);
  EXPECT_EQ(audio->PlayCount("button"), 1);
  const Vec3 rest = board->transform()->Position();
  const Vec3 middle = boards->centerPos->Position();

  // The others shrink away over 0.5 s and hide at 0.6 s; the chosen one waits 0.7 s.
  at(0.45);  // (InBack: a little growth first, then the shrink)
  for (const char* other : {kBoards[0], kBoards[2]}) EXPECT_LT(Scale(Board(other)), 0.8f);
  at(0.55);
  for (const char* other : {kBoards[0], kBoards[2]}) EXPECT_EQ(Scale(Board(other)), 0.0f);
  at(0.65);
  for (const char* other : {kBoards[0], kBoards[2]}) EXPECT_FALSE(Board(other)->ActiveSelf());
  EXPECT_NEAR(glm::length(board->transform()->Position() - rest), 0, 1e-4f);
  EXPECT_FLOAT_EQ(Scale(board), 1.0f);
  // It moves to the middle over 0.7..1.2 s, then grows to twice its size over 1.2..1.7 s.
  at(0.95);
  const float halfway = glm::length(board->transform()->Position() - rest);
  EXPECT_GT(halfway, 0.1f);
  EXPECT_LT(halfway, glm::length(middle - rest));
  at(1.26);
  EXPECT_NEAR(glm::length(board->transform()->Position() - middle), 0, 1e-3f);
  at(1.45);
  EXPECT_GT(Scale(board), 1.2f);
  EXPECT_LT(Scale(board), 1.9f);
  at(1.76);
  EXPECT_FLOAT_EQ(Scale(board), 2.0f);
  // Doubled, it is whole on the screen and above the banner.
  const Rect played = OnScreen(board);
  EXPECT_GE(played.x, 0);
  EXPECT_LE(played.YMax(), 1080);
  EXPECT_GT(played.y, 1080 - 960);

  // At 2.0 s the first question: a picture of the top row; the bar grows and the marker flies
  // to the picture, taking its size.
  at(1.95);
  EXPECT_EQ(boards->Question(), nullptr);
  ASSERT_GE(RunUntil([&] { return boards->Question() != nullptr; }, 0.2), 0);
  const double asked = Time::UnscaledNow();
  EXPECT_NEAR(asked - tapped, 2.0, 4.0 / 60);
  EXPECT_EQ(AskedRow(), 0);
  EXPECT_EQ(game->CurrentBoard(), board->GetComponent<BoardControl>());
  At(asked, 0.05);
  EXPECT_GT(Scale(bar->gameObject()), 0.0f);
  At(asked, 0.54);
  EXPECT_TRUE(MarkerFramesQuestion());
  EXPECT_FLOAT_EQ(Scale(Marker()), HoldButtonController::kScalePerRowScale * Scale(Row(chosen, 0)));
  EXPECT_FLOAT_EQ(Scale(bar->gameObject()), 1.0f);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(SlotScale(k), 0.0f);
  EXPECT_EQ(audio->PlayCount("voice_which_in_frame"), 0);

  // 0.6 s after the question the options pop in, 0.3 s apart, and the question is spoken.
  ASSERT_GE(RunUntil([&] { return audio->PlayCount("voice_which_in_frame") > 0; }, 0.2), 0);
  const double options = Time::UnscaledNow();
  EXPECT_NEAR(options - asked, 0.6, 2.5 / 60);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    At(options, 0.3 * k + 0.15);
    EXPECT_GT(SlotScale(k), 0.0f);
    if (k < 3) {
      EXPECT_EQ(SlotScale(k + 1), 0.0f);
    }
  }
  At(options, 1.2 + 0.05);
  EXPECT_TRUE(OptionsUp());
  // Four different pictures of the chart, one of them the question.
  std::set<const Sprite*> shown, chart;
  for (int k = 0; k < 4; ++k) shown.insert(Slot(k)->sprite().get());
  for (const Ref<GameObject>& picture : board->GetComponent<BoardControl>()->listQuestion) {
    chart.insert(picture->GetComponent<Image>()->sprite().get());
  }
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown.count(boards->Question().get()), 1u);
  for (const Sprite* s : shown) EXPECT_EQ(chart.count(s), 1u);
  // Each option is a target of at least 180 x 180 above the banner, 30 px from the next.
  for (int k = 0; k < 4; ++k) {
    const Rect r = OnScreen(Slot(k)->gameObject());
    EXPECT_GE(r.width, 180);
    EXPECT_GE(r.height, 180);
    EXPECT_GT(r.y, 1080 - 960);
    EXPECT_TRUE(Tappable(SlotName(k)));
    if (k > 0) {
      EXPECT_GE(OnScreen(Slot(k - 1)->gameObject()).y - r.YMax(), 30);
    }
  }

  // A tap on the played chart is reported and changes nothing.
  ASSERT_TRUE(TapObject(chosen));
  EXPECT_EQ(SentCount("Doctor_show_board_DoctorBoard_Furniture"), 2);
  EXPECT_EQ(audio->PlayCount("button"), 1);
  EXPECT_EQ(AskedRow(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DoctorGameTest, ARightAnswerStarsLaughsAndBringsTheNextRowSmaller) {
  OpenGame();
  ChooseBoard(kBoards[0]);
  const double tapped = AnswerRight();
  auto at = [&](double t) { At(tapped, t); };
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  EXPECT_TRUE(boards->ItemClicked());
  GameObject* star = bar->gameObject()->FindDescendant("MiniYellowStar");
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->ActiveInHierarchy());
  // Taps meanwhile are ignored, right or wrong.
  ASSERT_TRUE(TapObject(SlotName(WrongSlot())));
  ASSERT_TRUE(TapObject(SlotName(RightSlot())));
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  EXPECT_EQ(audio->PlayCount("fail"), 0);

  at(0.55);
  EXPECT_NE(Anim(game->doctor.Get()), "IDLE_LAUGH");
  at(0.65);
  EXPECT_EQ(Anim(game->doctor.Get()), "IDLE_LAUGH");
  EXPECT_EQ(audio->PlayCount("launch"), 1);
  at(0.85);
  EXPECT_LT(SlotScale(0), 0.8f);  // the options shrink, 0.3 s apart
  EXPECT_FLOAT_EQ(SlotScale(1), 1.0f);
  at(1.95);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(SlotScale(k), 0.0f);
  EXPECT_EQ(game->Score(), 0);
  EXPECT_EQ(AskedRow(), 0);
  at(2.06);
  EXPECT_EQ(game->Score(), 1);
  EXPECT_EQ(AskedRow(), 1);
  EXPECT_FALSE(boards->ItemClicked());
  at(2.6);
  EXPECT_TRUE(MarkerFramesQuestion());
  EXPECT_FLOAT_EQ(Scale(Marker()),
                  HoldButtonController::kScalePerRowScale * Scale(Row(kBoards[0], 1)));
  EXPECT_EQ(audio->PlayCount("voice_which_in_frame"), 1);  // spoken for a chart's first only
  WaitForOptions();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Wrong answers: the doctor is sad, the option wiggles, and the next question comes from one
// row up, or from the top row again when it was the top row.
TEST_F(DoctorGameTest, AWrongAnswerSaddensTheDoctorAndAsksFromARowUp) {
  OpenGame();
  ChooseBoard(kBoards[2]);
  // Rows reached: wrong on 0 -> 0; right -> 1; right -> 2; wrong on 2 -> 1; wrong on 1 -> 0.
  const struct {
    bool right;
    int from, to;
  } steps[] = {{false, 0, 0}, {true, 0, 1}, {true, 1, 2}, {false, 2, 1}, {false, 1, 0}};
  int fails = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.from);
    WaitForOptions();
    EXPECT_EQ(game->Score(), step.from);
    EXPECT_EQ(AskedRow(), step.from);
    if (step.right) {
      AnswerRight();
      WaitForJudged();
      EXPECT_EQ(game->Score(), step.to);
      continue;
    }
    const int wrong = WrongSlot();
    const double tapped = AnswerWrong();
    ++fails;
    EXPECT_EQ(audio->PlayCount("fail"), fails);
    EXPECT_EQ(Anim(game->doctor.Get()), "SAD_IDLE");
    At(tapped, 0.1);
    EXPECT_GT(std::abs(Slot(wrong)->transform()->LocalEulerAngles().z), 3.0f);  // it wiggles
    At(tapped, 0.45);
    EXPECT_FLOAT_EQ(SlotScale(0), 1.0f);
    At(tapped, 0.8);
    EXPECT_LT(SlotScale(0), 0.8f);
    At(tapped, 1.85);
    EXPECT_TRUE(boards->ItemClicked());
    EXPECT_EQ(game->Score(), step.from);
    At(tapped, 1.96);
    EXPECT_FALSE(boards->ItemClicked());
    EXPECT_EQ(game->Score(), step.to);
    EXPECT_EQ(AskedRow(), step.to);
    At(tapped, 2.5);
    EXPECT_TRUE(MarkerFramesQuestion());
  }
  EXPECT_EQ(audio->PlayCount("correct"), 2);
  EXPECT_EQ(game->MasterScore(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Two charts: the first finished goes back to the wall and all three are offered again (the
// finished one too); the second opens the reward in the doctor outfit 1 s after its last
// answer's next step.
TEST_F(DoctorGameTest, TheFirstChartFinishedOffersAllThreeAgainAndTheSecondOpensTheReward) {
  OpenGame();
  ChooseBoard(kBoards[0]);
  GameObject* board = Board(kBoards[0]);
  for (int row = 0; row < 4; ++row) {
    AnswerRight();
    WaitForJudged();
  }
  EXPECT_EQ(game->Score(), 4);
  const double last = AnswerRight();
  auto at = [&](double t) { At(last, t); };
  at(1.95);
  EXPECT_EQ(SentCount("Doctor_score_1"), 0);
  at(2.06);
  EXPECT_EQ(SentCount("Doctor_score_1"), 1);
  EXPECT_EQ(game->MasterScore(), 1);
  EXPECT_EQ(game->Score(), 0);
  EXPECT_EQ(game->stars->LitCount(), 1);
  // The chart shrinks back to its size on the wall while the bar shrinks away; then the marker
  // hides and the chart goes back to its place; then all three are offered.
  at(2.45);
  EXPECT_LT(Scale(board), 2.0f);
  EXPECT_LT(Scale(bar->gameObject()), 0.8f);
  EXPECT_GT(Scale(Marker()), 0.0f);
  at(2.6);
  EXPECT_NEAR(Scale(board), 1.0f, 1e-4f);
  EXPECT_EQ(Scale(bar->gameObject()), 0.0f);
  EXPECT_FALSE(Offered());
  at(3.15);
  EXPECT_EQ(Scale(Marker()), 0.0f);
  EXPECT_NEAR(glm::length(board->transform()->Position() -
                          board->GetComponent<BoardControl>()->DefaultPos()->Position()),
              0, 1e-3f);
  EXPECT_TRUE(Offered());
  EXPECT_EQ(audio->PlayCount("voice_pick_a_board"), 2);
  for (const char* name : kBoards) {
    EXPECT_TRUE(Board(name)->ActiveInHierarchy()) << name;
    EXPECT_FLOAT_EQ(Scale(Board(name)), 1.0f) << name;
  }

  // The same chart again: it starts from its top row.
  ChooseBoard(kBoards[0]);
  WaitForOptions();
  EXPECT_EQ(AskedRow(), 0);
  for (int row = 0; row < 4; ++row) {
    AnswerRight();
    WaitForJudged();
  }
  const double end = AnswerRight();
  FinishGame* finish = FinishGame::Instance();
  At(end, 2.06);
  EXPECT_EQ(SentCount("Doctor_score_2"), 1);
  EXPECT_EQ(game->stars->LitCount(), 2);
  At(end, 2.95);
  EXPECT_FALSE(finish->Won());
  At(end, 3.1);
  EXPECT_TRUE(finish->Won());
  Frames(2);
  EXPECT_EQ(Skin(finish->characterControl.Get()), "_doctor");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DoctorGameTest, TwoSlotsShowingTheAskedPictureBothCountAsRight) {
  OpenGame();
  ChooseBoard(kBoards[1]);
  WaitForOptions();
  const int wrong = WrongSlot();
  Slot(wrong)->SetSprite(boards->Question());
  ASSERT_TRUE(TapObject(SlotName(wrong)));
  EXPECT_EQ(audio->PlayCount("correct"), 1);
  EXPECT_EQ(audio->PlayCount("fail"), 0);
}

// Before the first question nothing is asked: a slot with no picture must not pass for the
// (empty) question.
TEST_F(DoctorGameTest, BeforeTheFirstQuestionAShownSlotIsNotRight) {
  OpenGame();
  WaitForOffer();
  bar->transform()->SetLocalScale(Vec3(1));
  Slot(2)->transform()->SetLocalScale(Vec3(1));
  Frames(1);
  ASSERT_TRUE(TapObject(SlotName(2)));
  EXPECT_EQ(audio->PlayCount("correct"), 0);
  EXPECT_EQ(audio->PlayCount("fail"), 1);
}

// Charts that lack rows or pictures are a fault of the data: each is said once at the start,
// played with what it has (options without a picture stay hidden), and never leaves the child
// stuck; a chart with nothing to ask is not offered, and with none at all the game is won.
struct ChartCase {
  const char* name;
  std::vector<std::string> animals;  // the animal chart's pictures; the others are the shipped
  std::vector<std::string> logged;   // error texts expected (substrings)
  int rows;                          // rows the animal chart is played with (0: not offered)
  size_t options;                    // pictures shown in its options
};

class DoctorChartTest : public DoctorGameTest, public ::testing::WithParamInterface<ChartCase> {};

TEST_P(DoctorChartTest, AChartThatLacksIsLoggedAndPlayedWithWhatItHas) {
  const ChartCase& c = GetParam();
  DoctorGameDefinition definition;
  definition.animalPictures = c.animals;
  Resources::AddJson(Content::Doctor::kDefinitionName, Json(definition).dump());
  OpenGame();
  Frames(2);
  for (const std::string& text : c.logged) {
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, text)) << text;
  }
  if (c.rows == 0) {
    EXPECT_FALSE(Board(kBoards[0])->ActiveSelf());
    WaitForOffer();
    EXPECT_FALSE(Board(kBoards[0])->ActiveSelf());
    EXPECT_TRUE(Tappable(kBoards[1]));
    return;
  }
  ChooseBoard(kBoards[0]);
  for (int row = 0; row < c.rows; ++row) {
    SCOPED_TRACE(row);
    WaitForOptions();
    EXPECT_EQ(AskedRow(), row);
    std::set<const Sprite*> shown;
    for (int k = 0; k < 4; ++k) {
      if (Slot(k)->sprite()) {
        shown.insert(Slot(k)->sprite().get());
      } else {
        EXPECT_EQ(SlotScale(k), 0.0f);  // an empty slot stays hidden
        EXPECT_FALSE(Tappable(SlotName(k)));
      }
    }
    EXPECT_EQ(shown.size(), c.options);
    AnswerRight();
    WaitForJudged();
  }
  EXPECT_EQ(game->MasterScore(), 1);
  EXPECT_EQ(SentCount("Doctor_score_1"), 1);
  WaitForOffer();
}

INSTANTIATE_TEST_SUITE_P(
    Charts, DoctorChartTest,
    ::testing::Values(
        ChartCase{
            "ThreeRows",
            {"emoji_cat", "emoji_dog", "emoji_rabbit", "emoji_pig", "emoji_cow", "emoji_duck"},
            {"the board \"DoctorBoard_Animal\" has 3 rows with pictures where a board asks 5"},
            3,
            4},
        ChartCase{"TooFewWrongPictures",
                  {"emoji_cat", "emoji_dog", "emoji_rabbit"},
                  {"has 2 rows with pictures", "has only 2 wrong pictures besides an asked one"},
                  2,
                  3},
        // Repeated pictures are never a second right option, and a picture that is missing is
        // never asked.
        ChartCase{"RepeatsAndAMissingPicture",
                  {"emoji_cat", "emoji_cat", "emoji_dog", "emoji_no_such_picture", "emoji_dog",
                   "emoji_cat"},
                  {"has only 1 wrong pictures besides an asked one"},
                  3,
                  2},
        ChartCase{"NoPictures", {}, {"the board \"DoctorBoard_Animal\" has no picture"}, 0, 0}),
    [](const ::testing::TestParamInfo<ChartCase>& param) { return param.param.name; });

TEST_F(DoctorGameTest, WithNoChartToPlayTheGameIsWonRatherThanStuck) {
  DoctorGameDefinition definition;
  definition.animalPictures.clear();
  definition.furniturePictures.clear();
  definition.vehiclePictures.clear();
  Resources::AddJson(Content::Doctor::kDefinitionName, Json(definition).dump());
  OpenGame();
  ASSERT_GE(StepUntil([] { return FinishGame::Instance()->Won(); }, 5 * 60), 0);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "no board has a picture to ask; the game is won"));
}

TEST_F(DoctorGameTest, ABarWithThreeSlotsStillPlays) {
  Resources::AddTemplate(Content::Doctor::kTemplateName, [](GameObject& root) {
    Content::Doctor::BuildDoctorGame(root);
    root.GetComponentInChildren<OptionBarController>(true)->listImage.pop_back();
  });
  OpenGame();
  ChooseBoard(kBoards[0]);
  for (int row = 0; row < 5; ++row) {
    WaitForOptions();
    int shown = 0;
    for (int k = 0; k < 3; ++k) shown += Slot(k)->sprite() != nullptr;
    EXPECT_EQ(shown, 3);
    AnswerRight();
    WaitForJudged();
  }
  EXPECT_EQ(game->MasterScore(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A child who waits on a question gets help: the question again and a bump of the framed
// picture after 8 s without a touch (a touch starts the wait over), then the hand on the right
// option. A wrong answer ends it for that question; the next one waits afresh; a tap on the
// chart stops the hand and starts the wait over; the right answer ends it.
TEST_F(DoctorGameTest, AChildWhoWaitsHearsTheQuestionAgainThenThePointerShowsTheRightOption) {
  OpenGame();
  ChooseBoard(kBoards[0]);
  WaitForOptions();
  AnswerRight();  // row 0 has one picture; the help is tried on row 1
  WaitForJudged();
  WaitForOptions();
  const double open = Time::UnscaledNow();
  const double help = game->definition.helpSeconds;
  TutorialManager* pointer = TutorialManager::Instance();
  At(open, 3);
  Tap({20, 20});  // a touch on nothing: the wait starts over
  At(open, 3 + help - 0.2);
  EXPECT_FALSE(game->IsHelping());
  EXPECT_EQ(audio->PlayCount("voice_which_in_frame"), 1);
  At(open, 3 + help + 0.1);
  EXPECT_TRUE(game->IsHelping());
  EXPECT_EQ(audio->PlayCount("voice_which_in_frame"), 2);
  EXPECT_GT(boards->QuestionPos()->LocalScale().x, 1.0f);  // the framed picture bumps
  ASSERT_GE(RunUntil([&] { return pointer->IsPointerShown(); }, 4), 0);
  auto pointsAtRight = [&] {
    const Vec3 hand = pointer->pointerTrans->transform()->Position();
    return glm::length(Vec2(hand - Slot(RightSlot())->transform()->Position())) < 1e-3f;
  };
  EXPECT_TRUE(pointsAtRight());

  // A tap on the chart: reported, the hand goes, and the help comes again after a new wait.
  ASSERT_TRUE(TapObject(kBoards[0]));
  EXPECT_EQ(SentCount("Doctor_show_board_DoctorBoard_Animal"), 2);
  Frames(2);
  EXPECT_FALSE(pointer->IsPointerShown());
  EXPECT_FALSE(game->IsHelping());
  const double again = Time::UnscaledNow();
  At(again, help + 0.1);
  EXPECT_EQ(audio->PlayCount("voice_which_in_frame"), 3);
  ASSERT_GE(RunUntil([&] { return pointer->IsPointerShown(); }, 4), 0);
  EXPECT_TRUE(pointsAtRight());

  // A wrong answer: the hand goes; the next question has a wait of its own.
  AnswerWrong();
  Frames(2);
  EXPECT_FALSE(pointer->IsPointerShown());
  WaitForJudged();  // the next question: its options start to pop in and the wait starts
  const double next = Time::UnscaledNow();
  At(next, help - 0.5);
  EXPECT_FALSE(game->IsHelping());
  At(next, help + 0.5);
  EXPECT_TRUE(game->IsHelping());
  ASSERT_GE(RunUntil([&] { return pointer->IsPointerShown(); }, 4), 0);
  EXPECT_TRUE(pointsAtRight());

  // The right answer ends the help.
  AnswerRight();
  Frames(2);
  EXPECT_FALSE(pointer->IsPointerShown());
  Seconds(4);
  EXPECT_FALSE(pointer->IsPointerShown());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The back button at every stage of the game: whatever was pending (the opening, a chart
// coming in, an answer being judged, a chart going back, the reward's wait) finds the game gone
// and does nothing.
struct Moment {
  const char* name;
  int chartsDone;    // charts played through first
  int rightAnswers;  // then right answers on the next chart (-1: none chosen)
  double wait;       // seconds after the last step before the back button
  bool wrongLast;    // the last answer given is wrong
};

class DoctorLeaveTest : public DoctorGameTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(DoctorLeaveTest, LeavingLeavesNothingRunning) {
  const Moment& m = GetParam();
  OpenGame();
  for (int k = 0; k < m.chartsDone; ++k) PlayBoard(kBoards[k]);
  if (m.rightAnswers >= 0) {
    ChooseBoard(kBoards[2]);
    for (int k = 0; k < m.rightAnswers; ++k) {
      AnswerRight();
      if (k + 1 < m.rightAnswers || m.wrongLast) WaitForJudged();
    }
    if (m.wrongLast) AnswerWrong();
  }
  Seconds(m.wait);
  const int played = audio->PlayCount("correct") + audio->PlayCount("fail");
  ASSERT_TRUE(TapObject("BtnBack"));
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  Seconds(8);
  EXPECT_EQ(Active(), "SelectSkin");
  EXPECT_EQ(DoctorManager::Instance(), nullptr);
  EXPECT_EQ(audio->PlayCount("win"), 0);
  EXPECT_EQ(audio->PlayCount("correct") + audio->PlayCount("fail"), played);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Moments, DoctorLeaveTest,
                         ::testing::Values(Moment{"Opening", 0, -1, 1.5, false},
                                           Moment{"ChartsOffered", 0, -1, 3.5, false},
                                           Moment{"ChartComingIn", 0, 0, 1.0, false},
                                           Moment{"RightAnswerJudged", 0, 1, 0.3, false},
                                           Moment{"WrongAnswerJudged", 0, 1, 1.0, true},
                                           Moment{"ChartGoingBack", 1, -1, 0.4, false},
                                           Moment{"RewardPending", 1, 5, 2.1, false}),
                         [](const ::testing::TestParamInfo<Moment>& param) {
                           return param.param.name;
                         });

}  // namespace
