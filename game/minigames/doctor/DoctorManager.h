// DoctorManager: the doctor game (level "DOCTOR"), an eye test with picture charts. The child
// is the doctor: the patient rubs its eyes, the three charts (animals, furniture, vehicles) are
// offered and the child picks one; it comes to the middle at twice its size. A marker frames one
// picture of the chart and an option bar shows four pictures: the child taps the one in the
// frame. A right answer moves the marker to a picture of the next row, smaller, as on a real eye
// chart; a wrong one moves it back a row. A right answer on the fifth row finishes the chart;
// after the first chart the charts are offered again, and the second one opens the finish reward
// in the doctor outfit. A star lights up for each chart finished.
//
// Opening (real time): the patient rubs its eyes 2 s after the game starts, and the charts are
// offered 1 s later; taps on a chart before that are ignored.
// A chart finished: "Doctor_score_<n>" is reported. The last one: the reward 1 s later. The
// others: the chart shrinks back to scale 1 over 0.5 s (OutBack) while the option bar shrinks
// away, then the marker hides and the chart moves back to its resting place over 0.5 s, and the
// charts are offered again.
//
// Help for a child who waits on a question (the kit's IdleHelp): after 8 s without a touch the
// question is spoken again and the framed picture bumps; then the hand pointer taps at the right
// option. The timings are the defaults of DoctorGameDefinition, which a data asset may change.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/doctor/BoardControl.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/doctor/DoctorGameDefinition.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/StarBar.h"

namespace Game::Scripts::Doctor {

class DoctorManager : public Engine::Behaviour {
 public:
  /// A finished chart's shrink back to scale 1, and its move back to its resting place.
  static constexpr float kReturnSeconds = 0.5f;

  /// The one DoctorManager of the loaded scene (searched on first use and cached; a destroyed
  /// one counts as absent).
  static DoctorManager* Instance() { return Zenk::Common::SceneInstance<DoctorManager>::Get(); }
  /// The tuning of the game in the scene, or the defaults when there is none.
  static const DoctorGameDefinition& Tuning();

  // Scene data.
  /// The counts and timings (the pictures are laid out by the template).
  DoctorGameDefinition definition;
  Engine::Ref<OptionBarController> optionBarController;
  Engine::Ref<BoardManager> boardManager;
  /// The doctor: the player's character in the doctor outfit.
  Engine::Ref<Anim::CharacterControl> doctor;
  /// The patient, who rubs its eyes.
  Engine::Ref<Anim::CharacterControl> customer;
  /// A closing clip; nothing plays it.
  Engine::AudioClipRef end;
  /// The help for a child who waits on a question.
  Engine::Ref<Kit::IdleHelp> idleHelp;
  /// One star per chart to finish, lit as each is finished (none: no stars).
  Engine::Ref<Kit::StarBar> stars;

  /// The opening: the patient rubs its eyes after 2 s, and the charts are offered 1 s later.
  void StartGame();
  /// After a right answer: the next row's question, or the chart finished.
  void AddScore();
  /// After a wrong answer: a row back (none above the first), and a new question.
  void SubScore();
  /// The chart is done (its last row answered, or nothing left to ask on it).
  void FinishBoard();
  /// The doctor laughs.
  void CharacterLaugh();
  /// The doctor looks sad.
  void CharacterSad();

  /// The options of a question are shown: the help's wait starts, pointing at the right option.
  void AwaitAnswer();
  /// The question is answered (or gone): no help for it any more.
  void StopAwaiting();
  /// A tap on a chart while a question waits: the help's wait starts over.
  void RestartHelp();

  /// The row of the current chart the question is drawn from (0 at the top).
  int Score() const { return score_; }
  /// Charts finished.
  int MasterScore() const { return masterScore_; }
  BoardControl* CurrentBoard() const { return currentBoard_.Get(); }
  void SetCurrentBoard(BoardControl* board) { currentBoard_ = board; }
  /// True once this question's help has started.
  bool IsHelping() const { return idleHelp && idleHelp->IsHelping(); }

 protected:
  void Start() override;

 private:
  /// The next question from row `score_` of the current chart, or the chart finished when it
  /// has no such row.
  void NextQuestion();
  /// The help's own cue: the framed picture bumps.
  void BumpQuestion();
  void Win();

  int score_ = 0;
  int masterScore_ = 0;
  Engine::Ref<BoardControl> currentBoard_;
};

}  // namespace Game::Scripts::Doctor
