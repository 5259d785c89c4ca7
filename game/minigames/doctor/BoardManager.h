// BoardManager: the eye charts of the doctor game and the answers. It offers the charts (the
// hand pointer on one of them), brings the chosen one to the middle at twice its size while the
// others shrink away, and judges the options the child taps: a right one plays the right-answer
// sound and a little star, and the doctor laughs; a wrong one makes the doctor sad and wiggles
// the option. Either way the options shrink and the next question comes (DoctorManager).
//
// Timeline of a chart chosen at T (plain waits in real time, tweens in game time): the other
// charts shrink away over T..T+0.5 and hide at T+0.6; the chosen one moves to the middle over
// T+0.7..T+1.2 and grows to twice its size over T+1.2..T+1.7; at T+2.0 the first question is
// drawn, the option bar grows and the marker flies to the asked picture; at T+2.6 the options
// pop in, 0.3 s apart, and the question is spoken.
// A right answer at A: the star at once; at A+0.6 the doctor laughs and the options shrink; at
// A+2.0 the next question (the next row). A wrong answer at A: at A+0.5 the options shrink; at
// A+1.9 the next question (one row up, or the first row again). Options tapped meanwhile are
// ignored.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/doctor/BoardControl.h"
#include "game/minigames/doctor/HoldButtonController.h"

namespace Game::Scripts::Doctor {

class BoardManager : public Engine::Behaviour {
 public:
  /// The chosen chart's move to the middle, its growth, and the charts' shrinks.
  static constexpr float kMoveSeconds = 0.5f;
  /// The chosen chart's size in the middle.
  static constexpr float kChosenScale = 2.0f;
  /// From the chosen chart's growth to its first question.
  static constexpr float kSettleSeconds = 0.3f;
  /// From the other charts' shrink to their hiding.
  static constexpr float kHideSeconds = 0.6f;

  /// The one BoardManager of the loaded scene (searched on first use and cached).
  static BoardManager* Instance() { return Zenk::Common::SceneInstance<BoardManager>::Get(); }

  // Scene data.
  /// The charts offered.
  std::vector<Engine::Ref<BoardControl>> boardControls;
  /// Where the chosen chart is played.
  Engine::Ref<Engine::Transform> centerPos;
  /// The marker.
  Engine::Ref<HoldButtonController> holdButton;
  Engine::AudioClipRef correct;
  Engine::AudioClipRef fail;
  /// Spoken when the charts are offered ("Pick a board!").
  Engine::AudioClipRef pickBoardVoice;
  /// Spoken when a chart's first options pop in, and by the help ("Which one is in the frame?").
  Engine::AudioClipRef questionVoice;

  /// The picture to match (null before the first question).
  const Engine::SpriteRef& Question() const { return question_; }
  void SetQuestion(Engine::SpriteRef question) { question_ = std::move(question); }
  /// The picture object on the chart that shows the question (null before the first).
  Engine::Transform* QuestionPos() const { return questionPos_.Get(); }
  void SetQuestionPos(Engine::Transform* pos) { questionPos_ = pos; }
  /// True while chart taps are ignored (all but the time the charts are offered).
  bool BoardClicked() const { return boardClicked_; }
  /// True while option taps are ignored (from an answer to the next question).
  bool ItemClicked() const { return itemClicked_; }

  /// Offers the charts: every chart that can be played at scale 1 and shown, the hand pointer
  /// on one of them drawn at random, chart taps taken, and "Pick a board!" spoken. With no chart
  /// to play, the game is won instead (logged).
  void ShowTutorial();
  /// A tap on `board`: stops the pointer; while the charts are offered, chooses it (the
  /// timeline above), otherwise nothing more (a question waiting starts its help's wait over).
  void ShowBoard(BoardControl* board);
  /// Every chart at its resting place, growing to scale 1 over 0.5 s (InBack). Nothing calls it.
  void ShowBoard();
  /// The marker shrinks to scale 0 over 0.5 s.
  void HideButtonHold();
  /// A tapped option: right (its picture is the question's), wrong, or ignored while an answer
  /// is being judged.
  void CheckItem(Engine::Image* image);
  /// Logs at the start what the charts lack for a full game; the charts with nothing to ask are
  /// hidden and never offered.
  void CheckBoards(int rowsPerBoard);

 private:
  /// The chosen chart in the middle: the first question, the bar, the marker.
  void BoardArrived(BoardControl* board);
  /// The first options pop in and the question is spoken.
  void OptionsIn(BoardControl* board);
  void Right(Engine::Image* image);
  void Wrong(Engine::Image* image);
  /// The marker to the asked picture, at the size of its row.
  void MoveMarkerToQuestion();
  /// The charts that can be played.
  std::vector<BoardControl*> PlayableBoards() const;

  Engine::SpriteRef question_;
  Engine::Ref<Engine::Transform> questionPos_;
  bool boardClicked_ = true;
  bool itemClicked_ = false;
  /// The chart whose first question was drawn (its options may pop in).
  Engine::Ref<BoardControl> asking_;
};

}  // namespace Game::Scripts::Doctor
