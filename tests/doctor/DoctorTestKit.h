// Doctor game tests: the real content on the headless backend (1920x1080, fixed 1/60 s step),
// "Gameplay" opened on the doctor's job, with helpers that find the charts, their rows and
// pictures, the marker and the options, and answer by tapping options at their screen places.
#pragma once

#include <string>

#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/doctor/DoctorManager.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "support/MiniGameTestKit.h"

namespace TestSupport {

class DoctorWorldTest : public MiniGameTest {
 protected:
  using CharacterControl = Game::Scripts::Anim::CharacterControl;
  using DoctorManager = Game::Scripts::Doctor::DoctorManager;
  using BoardManager = Game::Scripts::Doctor::BoardManager;
  using OptionBarController = Game::Scripts::Doctor::OptionBarController;

  static constexpr const char* kBoards[] = {"DoctorBoard_Animal", "DoctorBoard_Furniture",
                                            "DoctorBoard_Vehicle"};

  /// Opens "Gameplay" on the doctor's level and steps until the game is there.
  void OpenGame() {
    ASSERT_TRUE(OpenJob("doctor", [] { return DoctorManager::Instance() != nullptr; }));
    TakeGame();
  }
  void TakeGame() {
    game = DoctorManager::Instance();
    boards = BoardManager::Instance();
    bar = OptionBarController::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(boards, nullptr);
    ASSERT_NE(bar, nullptr);
  }

  Engine::GameObject* Board(const std::string& name) { return Find(name); }
  /// The picture at row r, column c of a chart.
  Engine::Image* Cell(const std::string& board, int r, int c) {
    Engine::GameObject* go =
        Find(board)->FindDescendant("BoardCell_" + std::to_string(r) + "_" + std::to_string(c));
    return go ? go->GetComponent<Engine::Image>() : nullptr;
  }
  Engine::GameObject* Row(const std::string& board, int r) {
    return Find(board)->FindDescendant("Row_" + std::to_string(r));
  }
  Engine::GameObject* Marker() { return Find("DoctorMarker"); }
  Engine::Image* Slot(int k) { return bar->listImage[static_cast<size_t>(k)].Get(); }
  static std::string SlotName(int k) { return "DoctorOption_" + std::to_string(k); }
  float SlotScale(int k) { return Slot(k)->transform()->LocalScale().x; }
  float Scale(Engine::GameObject* go) { return go->transform()->LocalScale().x; }
  static std::string Anim(CharacterControl* c) {
    return c->animControl->Controller()->CurrentAnim();
  }
  static std::string Skin(CharacterControl* c) {
    return c->animControl->Controller()->Skeleton()->SkinName();
  }

  /// True while the charts are offered (a tap on one chooses it).
  bool Offered() { return !boards->BoardClicked(); }
  void WaitForOffer(double seconds = 12) {
    ASSERT_GE(RunUntil([&] { return Offered(); }, seconds), 0) << "the charts were not offered";
  }
  /// True when a question waits: every option with a picture has popped in and answers count.
  bool OptionsUp() {
    if (!boards->Question() || boards->ItemClicked()) return false;
    for (int k = 0; k < 4; ++k) {
      if (Slot(k)->sprite() && SlotScale(k) < 1) return false;
    }
    return true;
  }
  void WaitForOptions(double seconds = 8) {
    ASSERT_GE(RunUntil([&] { return OptionsUp(); }, seconds), 0) << "no question came";
  }
  /// The slot that shows the question (-1: none).
  int RightSlot() {
    for (int k = 0; k < 4; ++k) {
      if (boards->Question() && Slot(k)->sprite() == boards->Question()) return k;
    }
    return -1;
  }
  /// The `skip`-th slot with a picture that is not the question (-1: none).
  int WrongSlot(int skip = 0) {
    for (int k = 0, seen = 0; k < 4; ++k) {
      if (k != RightSlot() && Slot(k)->sprite() && seen++ == skip) return k;
    }
    return -1;
  }
  /// The row of the chart the asked picture is on (-1: none): its cell's parent "Row_<r>".
  int AskedRow() {
    Engine::Transform* picture = boards->QuestionPos();
    Engine::GameObject* cell = picture ? picture->gameObject()->Parent() : nullptr;
    Engine::GameObject* row = cell ? cell->Parent() : nullptr;
    return row ? std::stoi(row->Name().substr(4)) : -1;
  }
  /// Chooses the chart `name` once the charts are offered.
  void ChooseBoard(const std::string& name) {
    WaitForOffer();
    ASSERT_TRUE(TapObject(name));
    ASSERT_TRUE(boards->BoardClicked());
  }
  /// Answers the waiting question right; returns the time of the tap.
  double AnswerRight() {
    WaitForOptions();
    const int right = RightSlot();
    EXPECT_GE(right, 0);
    EXPECT_TRUE(TapObject(SlotName(right)));
    return Engine::Time::UnscaledNow();
  }
  /// Answers the waiting question wrong; returns the time of the tap.
  double AnswerWrong() {
    WaitForOptions();
    const int wrong = WrongSlot();
    EXPECT_GE(wrong, 0);
    EXPECT_TRUE(TapObject(SlotName(wrong)));
    return Engine::Time::UnscaledNow();
  }
  /// Steps until the next question is drawn after an answer (answers count again).
  void WaitForJudged() {
    ASSERT_GE(RunUntil([&] { return !boards->ItemClicked(); }, 5), 0);
  }
  /// Plays the chart `name` through, right answers only, and waits for its end.
  void PlayBoard(const std::string& name) {
    ChooseBoard(name);
    const int finished = game->MasterScore();
    for (int row = 0; row < 5; ++row) {
      SCOPED_TRACE(row);
      AnswerRight();
      WaitForJudged();
    }
    EXPECT_EQ(game->MasterScore(), finished + 1);
  }

  DoctorManager* game = nullptr;
  BoardManager* boards = nullptr;
  OptionBarController* bar = nullptr;
};

}  // namespace TestSupport
