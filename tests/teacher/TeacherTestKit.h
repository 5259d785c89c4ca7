// Teacher game tests: the real content on the headless backend (1920x1080, fixed 1/60 s
// step), "Gameplay" opened on the teacher's job, with helpers that find the board, the
// bubbles, their pictures and students, and tap pictures at their screen positions.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"
#include "game/minigames/teacher/TeacherGameManager.h"
#include "support/MiniGameTestKit.h"

namespace TestSupport {

class TeacherWorldTest : public MiniGameTest {
 protected:
  using CharacterControl = Game::Scripts::Anim::CharacterControl;
  using TeacherGameManager = Game::Scripts::Teacher::TeacherGameManager;

  /// Opens "Gameplay" on the teacher's level and steps until the game is there.
  void OpenGame() {
    ASSERT_TRUE(OpenJob("teacher", [] { return TeacherGameManager::Instance() != nullptr; }));
    game = TeacherGameManager::Instance();
  }

  Engine::GameObject* Bubble(int k) { return Find("Bubble_" + std::to_string(k)); }
  Engine::Image* Picture(int k) {
    return Find("BubblePicture_" + std::to_string(k))->GetComponent<Engine::Image>();
  }
  Engine::Image* Board() { return Find("BoardPicture")->GetComponent<Engine::Image>(); }
  CharacterControl* Student(int k) {
    return Find("Student_" + std::to_string(k))->Child(0)->GetComponent<CharacterControl>();
  }
  CharacterControl* TeacherCharacter() { return game->teacher.Get(); }
  static std::string Anim(CharacterControl* c) {
    return c->animControl->Controller()->CurrentAnim();
  }
  static std::string Skin(CharacterControl* c) {
    return c->animControl->Controller()->Skeleton()->SkinName();
  }
  float Scale(int k) { return Bubble(k)->transform()->LocalScale().x; }
  /// The bubble that shows the question (-1: none).
  int RightBubble() {
    for (int k = 0; k < 4; ++k) {
      if (game->Question() && Picture(k)->sprite() == game->Question()) return k;
    }
    return -1;
  }
  int WrongBubble(int skip = 0) {
    for (int k = 0, seen = 0; k < 4; ++k) {
      if (k != RightBubble() && seen++ == skip) return k;
    }
    return -1;
  }
  /// Taps the middle of bubble k's picture, where a child would (also when the bubble is
  /// hidden: a tap there must then do nothing).
  void TapPicture(int k) { Tap(CentreOf(*Picture(k)->gameObject()).value_or(Engine::Vec2(0))); }

  /// Steps to the frame the next puzzle is set up (its question changes); returns the time.
  double WaitForPuzzle() {
    const Engine::SpriteRef before = game->Question();
    EXPECT_GE(StepUntil([&] { return game->Question() && game->Question() != before; }, 20 * 60),
              0);
    return Engine::Time::UnscaledNow();
  }
  /// Steps until every bubble has grown.
  void WaitForBubbles() {
    ASSERT_GE(StepUntil(
                  [&] {
                    for (int k = 0; k < 4; ++k) {
                      if (Scale(k) < 1) return false;
                    }
                    return !game->IsClicked();
                  },
                  10 * 60),
              0);
  }

  TeacherGameManager* game = nullptr;
};

}  // namespace TestSupport
