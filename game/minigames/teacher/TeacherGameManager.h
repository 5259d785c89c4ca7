// TeacherGameManager: the teacher game (level "TEACHER"). The board turns over to show a picture
// as a black silhouette, a spoken prompt asks who has it, and the four students' thought bubbles
// grow, one of them holding that picture. The child taps the student who has it: the student
// claps, a tick fills on the bubble, the teacher cheers and the board shows the picture's
// colours; then the next puzzle. A wrong tap only makes the teacher and that student sad and
// shakes the picture. Eight right answers open the finish reward in the teacher outfit.
//
// Timeline of a puzzle (real time for the plain waits, scaled time for the tweens): 0 s set-up
// and board turn; 1 s the prompt; 1.2 s the bubbles grow, 0.5 s apart, and answers count. A right
// answer at T: tick T..T+0.3; cheer and colours at T+3; bubbles shrink from T+3.5; the next
// puzzle (or the win) at T+5.5.
//
// Help for a child who is stuck (the kit's IdleHelp): after 8 s of answering without a touch
// the prompt is spoken again and the board's picture bumps; the hand pointer then points at the
// right student's bubble once the child stays still a little longer (the pointer's own wait),
// until the right answer.
//
// The timings above are the defaults of TeacherGameDefinition, which a data asset may change.
//
// Scene layout relied on: each student is a group whose first child carries the student's
// CharacterControl and another child is the bubble (with a TeacherItem), whose first child is
// the bubble's picture.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/teacher/BoardFlip.h"
#include "game/minigames/teacher/TeacherGameDefinition.h"

namespace Game::Scripts::Teacher {

class TeacherGameManager : public Engine::Behaviour {
 public:
  /// The one TeacherGameManager of the loaded scene (searched on first use and cached; a
  /// destroyed one counts as absent).
  static TeacherGameManager* Instance() {
    return Zenk::Common::SceneInstance<TeacherGameManager>::Get();
  }

  // Scene data.
  /// The timings and the help's wait (the pool and the score come in `sprites` and `maxScore`).
  TeacherGameDefinition definition;
  /// The picture pool; empty entries are never used. Each question leaves the pool.
  std::vector<Engine::SpriteRef> sprites;
  /// The students' thought bubbles, 0 to 3; each one's first child shows its picture.
  std::vector<Engine::Ref<Engine::GameObject>> bubbles;
  Engine::Ref<BoardFlip> boardFlip;
  Engine::Ref<Anim::CharacterControl> teacher;
  Engine::AudioClipRef correct;
  Engine::AudioClipRef fail;
  /// The spoken raise-your-hand prompt, 1 s after the board starts to turn.
  Engine::AudioClipRef raiseHandVoice;
  /// The tick of a right answer, drawn by fill amount.
  Engine::Ref<Engine::Image> tick;
  /// The help for a child who waits: the prompt again, then the pointer on the right bubble.
  Engine::Ref<Kit::IdleHelp> idleHelp;
  /// Right answers needed to win.
  int maxScore = 8;

  /// A puzzle: set-up and board turn at once, the prompt 1 s later, the bubbles from 1.2 s on.
  void StartGame();
  /// A tapped bubble picture: right (the question, while answers count), wrong (any other
  /// picture, while answers count), or ignored.
  void CheckItem(Engine::Image* item);
  /// Fills the tick in 0.3 s at the world point `pos`.
  void ShowTick(Engine::Vec3 pos);
  /// Empties the tick in 0.3 s.
  void HideTick();
  /// The end of a puzzle: the tick and the bubbles go; 2 s later the next puzzle or the win.
  void RemoveItem();

  /// The picture asked now (null before the first puzzle).
  const Engine::SpriteRef& Question() const { return question_; }
  /// Right answers so far.
  int Score() const { return score_; }
  /// True while taps are ignored (from a right answer until the next bubbles grow).
  bool IsClicked() const { return isClicked_; }
  /// True once this puzzle's help has started (the prompt again, then the pointer).
  bool IsHelping() const { return idleHelp && idleHelp->IsHelping(); }
  /// The student whose bubble holds `picture`, by the scene layout; null (logged) if none.
  static Anim::CharacterControl* StudentOf(Engine::Image* picture);

 protected:
  void Start() override;

 private:
  void Right(Engine::Image* item, Anim::CharacterControl* student);
  void Wrong(Engine::Image* item, Anim::CharacterControl* student);
  void Cheer();
  /// Answers count from now: the idle wait for the help starts.
  void OpenAnswers();
  /// The help's own cue: the board's picture bumps.
  void BumpBoard();
  /// The distinct non-empty pictures of the pool.
  std::vector<Engine::SpriteRef> WorkingList() const;

  Engine::SpriteRef question_;
  bool isClicked_ = false;
  int score_ = 0;
  /// Pictures already asked: options of last resort when the pool runs short.
  std::vector<Engine::SpriteRef> asked_;
  /// The bubble that holds the question.
  Engine::Ref<Engine::GameObject> rightBubble_;
};

}  // namespace Game::Scripts::Teacher
