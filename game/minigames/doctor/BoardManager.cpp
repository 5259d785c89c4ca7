/*
 * Offers the eye charts, stages the chosen one and judges each tapped option. Control runs from
 * ShowTutorial to a chart tap in ShowBoard, whose sequence calls BoardArrived and then OptionsIn;
 * from there CheckItem leads to Right or Wrong, which hand over to DoctorManager for the next
 * question. Two flags gate the input: boardClicked_ is false only between an offer and a choice,
 * and itemClicked_ is true from an answer until its delayed steps end. The question and its place
 * are shared state, so the marker moves after DoctorManager has had its turn to replace them.
 */
#include "game/minigames/doctor/BoardManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/doctor/DoctorManager.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts::Doctor {

using Engine::GameObject;
using Engine::Image;
using Engine::Transform;
using Engine::TransformTweens;
using Engine::Tweens;
using Zenk::Tutorial::TutorialManager;

// Keeps the order of boardControls and drops missing entries. One row with a picture is enough: a
// chart with 3 of 5 rows is still offered and just ends sooner. A chart already finished is not
// left out, so it can be picked again.
std::vector<BoardControl*> BoardManager::PlayableBoards() const {
  const int rowsPerBoard = DoctorManager::Tuning().rowsPerBoard;
  std::vector<BoardControl*> playable;
  for (const Engine::Ref<BoardControl>& entry : boardControls) {
    BoardControl* board = entry.Get();
    if (board && !board->PlayableRows(rowsPerBoard).empty()) playable.push_back(board);
  }
  return playable;
}

void BoardManager::CheckBoards(int rowsPerBoard) {
  if (boardControls.empty()) Engine::Log::Error("BoardManager: there is no board to offer");
  for (size_t k = 0; k < boardControls.size(); ++k) {
    BoardControl* board = boardControls[k].Get();
    if (!board) {
      Engine::Log::Error(fmt::format("BoardManager: board {} of the list is missing", k));
      continue;
    }
    // The result is dropped on purpose of logging alone: a chart short of rows or wrong options
    // stays on offer, and only one without a single playable row is hidden below.
    board->CheckLayout(rowsPerBoard);
    if (board->PlayableRows(rowsPerBoard).empty()) board->gameObject()->SetActive(false);
  }
}

void BoardManager::ShowTutorial() {
  const std::vector<BoardControl*> offered = PlayableBoards();
  if (offered.empty()) {
    // Nothing can be asked: rather than leave the child before charts that never answer, the
    // game is won.
    Engine::Log::Error("BoardManager: no board has a picture to ask; the game is won");
    Kit::WinGame(Anim::CharacterSkin::Doctor, "DoctorManager");
    return;
  }
  for (BoardControl* board : offered) {
    // An earlier choice left the other charts at scale 0 and inactive, so both are restored.
    // Positions are not touched here: the unchosen charts never moved, and
    // DoctorManager::FinishBoard brings the played one back.
    board->transform()->SetLocalScale(Engine::Vec3(1));
    board->gameObject()->SetActive(true);
  }
  // The list size is the upper bound, which has to be exclusive: with three charts the index may
  // be 0, 1 or 2.
  BoardControl* hinted =
      offered[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(offered.size())))];
  if (TutorialManager* pointer = TutorialManager::Instance()) {
    pointer->StartPointer(hinted->gameObject());
  }
  boardClicked_ = false;
  if (pickBoardVoice) Own::AudioManager::Ins()->PlayCustomAudio(pickBoardVoice);
}

void BoardManager::ShowBoard(BoardControl* board) {
  // Stands before the flag test, so a tap that chooses nothing stops the pointer too; RestartHelp
  // then arms the help again if a question is waiting.
  if (TutorialManager* pointer = TutorialManager::Instance()) pointer->Stop();
  if (boardClicked_) {
    if (DoctorManager* game = DoctorManager::Instance()) game->RestartHelp();
    return;
  }
  // Tested before the flag is set, so a call without a chart leaves the offer open.
  if (!board) return;
  Own::AudioManager::Ins()->PlayButtonAud();
  boardClicked_ = true;
  const float inDelay = DoctorManager::Tuning().boardInDelaySeconds;
  for (const Engine::Ref<BoardControl>& entry : boardControls) {
    BoardControl* each = entry.Get();
    if (!each) continue;
    // Has to come before the tweens and Schedule calls below, because it would cancel those as
    // well.
    each->StopTweens();
    if (each != board) {
      TransformTweens::Scale(each->transform(), Engine::Vec3(0), kMoveSeconds)
          .SetEase(Engine::Ease::InBack);
      // The 0.6 s wait outlasts the 0.5 s shrink, so the chart normally reaches scale 0 before it
      // is deactivated.
      each->Schedule(kHideSeconds, Engine::Bind(each, [](BoardControl* hidden) {
                       hidden->gameObject()->SetActive(false);
                     }));
      continue;
    }
    // The chart is kept as a Ref and looked up again when the wait ends, since it may be destroyed
    // in between.
    each->Schedule(
        inDelay, Engine::Bind(this, [chosen = Engine::Ref(each)](BoardManager* self) {
          BoardControl* moving = chosen.Get();
          if (!moving) return;
          Transform* t = moving->transform();
          const Engine::Vec3 middle = self->centerPos ? self->centerPos->Position() : t->Position();
          const float optionsDelay = DoctorManager::Tuning().optionsDelaySeconds;
          // With the default tuning the steps add up to 0.7 + 0.5 + 0.5 + 0.3 = 2.0 s from the tap
          // to BoardArrived, and 0.6 s more to OptionsIn. They run one after another, so
          // lengthening one delays those behind it.
          Engine::Sequence s = Tweens::NewSequence();
          s.Append(TransformTweens::Move(t, middle, kMoveSeconds, /*local=*/false))
              .Append(TransformTweens::Scale(t, Engine::Vec3(kChosenScale, kChosenScale, 1),
                                             kMoveSeconds))
              .AppendInterval(kSettleSeconds)
              .AppendCallback(Engine::Bind(
                  self, [chosen](BoardManager* manager) { manager->BoardArrived(chosen.Get()); }))
              .AppendInterval(optionsDelay)
              .AppendCallback(Engine::Bind(
                  self, [chosen](BoardManager* manager) { manager->OptionsIn(chosen.Get()); }))
              .SetTarget(t);
        }));
  }
}

void BoardManager::BoardArrived(BoardControl* board) {
  if (!board) return;
  DoctorManager* game = DoctorManager::Instance();
  // Set before a question is tried, because FinishBoard returns whichever chart is current.
  if (game) game->SetCurrentBoard(board);
  if (OptionBarController* bar = OptionBarController::Instance()) bar->ShowOptionBar();
  if (!board->GetQuestion()) {
    // OptionsIn may still be reached, as FinishBoard stops the chart's tweens only when more
    // charts are to come; the null asking_ turns that call into a no-op.
    asking_ = nullptr;
    if (game) game->FinishBoard();
    return;
  }
  asking_ = board;
  MoveMarkerToQuestion();
}

void BoardManager::OptionsIn(BoardControl* board) {
  // Passes only for the chart whose first question was just drawn, and clearing asking_ makes it
  // pass once. Later questions do not come this way: DoctorManager::NextQuestion shows their
  // options, without the voice.
  if (!board || asking_.Get() != board) return;
  asking_ = nullptr;
  if (OptionBarController* bar = OptionBarController::Instance()) bar->ShowImage();
  if (questionVoice) Own::AudioManager::Ins()->PlayCustomAudio(questionVoice);
  if (DoctorManager* game = DoctorManager::Instance()) game->AwaitAnswer();
}

void BoardManager::ShowBoard() {
  for (const Engine::Ref<BoardControl>& entry : boardControls) {
    BoardControl* board = entry.Get();
    if (!board) continue;
    if (Transform* rest = board->DefaultPos()) board->transform()->SetPosition(rest->Position());
    TransformTweens::Scale(board->transform(), Engine::Vec3(1), kMoveSeconds)
        .SetEase(Engine::Ease::InBack);
  }
}

void BoardManager::HideButtonHold() {
  if (HoldButtonController* marker = holdButton.Get()) marker->HideBtn();
}

// The flag is taken before judging and released in the last delayed step of Right or Wrong, so a
// question takes one answer and a quick second tap cannot move the score twice. The picture
// decides, not the slot: an option counts as right when its sprite is the question's.
void BoardManager::CheckItem(Image* image) {
  if (!image || itemClicked_) return;
  itemClicked_ = true;
  if (DoctorManager* game = DoctorManager::Instance()) game->StopAwaiting();
  // Before the first question nothing is asked: an empty slot must not pass for it.
  if (question_ && image->sprite() == question_) {
    Right(image);
  } else {
    Wrong(image);
  }
}

void BoardManager::Right(Image* image) {
  Own::AudioManager::Ins()->PlayCustomAudio(correct);
  // The star is placed under the option's parent with the option's own anchor and offset, so it
  // appears over the option; without a RectTransform it falls back to the parent's centre.
  auto* rect = Engine::RectTransform::Of(image->gameObject());
  Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
      image->gameObject()->Parent(), MasterManager::MiniYellowStar,
      rect ? rect->AnchorMax() : Engine::Vec2{0.5f, 0.5f},
      rect ? rect->AnchoredPosition() : Engine::Vec2{0, 0});
  Tweens::DelayedCall(DoctorManager::Tuning().cheerDelaySeconds,
                      Engine::Bind(this, [](BoardManager* self) {
                        if (DoctorManager* game = DoctorManager::Instance()) game->CharacterLaugh();
                        Own::AudioManager::Ins()->PlayWFLaunch();
                        if (OptionBarController* bar = OptionBarController::Instance())
                          bar->HideImage();
                        // Nested in the first wait, so it counts from the laugh: 0.6 + 1.4 = 2.0 s
                        // after the tap by default.
                        Tweens::DelayedCall(DoctorManager::Tuning().nextAfterRightSeconds,
                                            Engine::Bind(self, [](BoardManager* manager) {
                                              if (DoctorManager* game = DoctorManager::Instance()) {
                                                game->AddScore();
                                              }
                                              // Must follow AddScore, which draws the next
                                              // question. After the last row none is drawn, and
                                              // the marker aims at the same picture again.
                                              manager->MoveMarkerToQuestion();
                                              manager->itemClicked_ = false;
                                            }));
                      }));
}

void BoardManager::Wrong(Image* image) {
  if (DoctorManager* game = DoctorManager::Instance()) game->CharacterSad();
  Own::AudioManager::Ins()->PlayCustomAudio(fail);
  Zenk::Common::TweenManager::Instance()->ShakeFail(image->transform());
  Tweens::DelayedCall(DoctorManager::Tuning().hideAfterWrongSeconds,
                      Engine::Bind(this, [](BoardManager* self) {
                        if (OptionBarController* bar = OptionBarController::Instance())
                          bar->HideImage();
                        // Counts from the options shrinking: 0.5 + 1.4 = 1.9 s after the tap by
                        // default.
                        Tweens::DelayedCall(DoctorManager::Tuning().nextAfterWrongSeconds,
                                            Engine::Bind(self, [](BoardManager* manager) {
                                              manager->itemClicked_ = false;
                                              if (DoctorManager* game = DoctorManager::Instance()) {
                                                game->SubScore();
                                              }
                                              manager->MoveMarkerToQuestion();
                                            }));
                      }));
}

// Climbs from the picture to its cell and on to the row. The row's local scale is used, so a row
// at 0.5 gives 0.5 even while the chart itself is doubled; a cell without a parent gives 1.
void BoardManager::MoveMarkerToQuestion() {
  Transform* picture = questionPos_.Get();
  HoldButtonController* marker = holdButton.Get();
  GameObject* cell = picture ? picture->gameObject()->Parent() : nullptr;
  if (!cell || !marker) return;
  GameObject* row = cell->Parent();
  marker->MoveButton(cell->transform(), row ? row->transform()->LocalScale().x : 1.0f);
}

}  // namespace Game::Scripts::Doctor
