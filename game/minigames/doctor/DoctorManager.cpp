/*
 * Keeps the score of the doctor game and decides what follows each answer. StartGame leads to the
 * offer of the charts; from then on BoardManager calls AddScore or SubScore, and both go through
 * NextQuestion, which either draws a question or ends in FinishBoard. FinishBoard opens the reward
 * or sends the chart home and has the charts offered again. score_ is the row within one chart and
 * restarts with each, while masterScore_ runs through the whole game.
 */
#include "game/minigames/doctor/DoctorManager.h"

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/common/TweenManager.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/services/GAManager.h"

namespace Game::Scripts::Doctor {

using Engine::TransformTweens;
using Engine::Tweens;

// The reference points into the live component when there is one, so callers read it afresh at
// each use and do not keep it.
const DoctorGameDefinition& DoctorManager::Tuning() {
  if (const DoctorManager* game = Instance()) return game->definition;
  static const DoctorGameDefinition defaults;
  return defaults;
}

void DoctorManager::Start() {
  Kit::RefreshBanner();
  if (BoardManager* boards = boardManager.Get()) {
    boards->CheckBoards(definition.rowsPerBoard);
  } else {
    Engine::Log::Error("DoctorManager: the game has no board manager");
  }
  // Set up before StartGame, so the wait, the voice and the cue are in place before a question can
  // arm the help.
  if (Kit::IdleHelp* help = idleHelp.Get()) {
    help->waitSeconds = definition.helpSeconds;
    if (BoardManager* boards = boardManager.Get()) help->prompt = boards->questionVoice;
    help->onHelp = Engine::Bind(this, &DoctorManager::BumpQuestion);
  }
  StartGame();
}

void DoctorManager::StartGame() {
  Tweens::DelayedCall(definition.eyeRubDelaySeconds, Engine::Bind(this, [](DoctorManager* self) {
                        if (Anim::CharacterControl* patient = self->customer.Get()) {
                          patient->MyEye();
                        }
                        // Started inside the first wait, so the offer comes 2 + 1 = 3 s after the
                        // start by default, also when there is no patient.
                        Tweens::DelayedCall(self->definition.offerDelaySeconds,
                                            Engine::Bind(self, [](DoctorManager*) {
                                              if (BoardManager* boards = BoardManager::Instance()) {
                                                boards->ShowTutorial();
                                              }
                                            }));
                      }));
}

void DoctorManager::AddScore() {
  ++score_;
  NextQuestion();
}

void DoctorManager::SubScore() {
  // Stops at 0: a wrong answer on the third row (2) goes to the second (1), and one on the first
  // row stays there with a new question.
  if (score_ > 0) --score_;
  NextQuestion();
}

void DoctorManager::NextQuestion() {
  BoardControl* board = currentBoard_.Get();
  if (!board) {
    Engine::Log::Error("DoctorManager: no board is being played");
    return;
  }
  const int rows = static_cast<int>(board->PlayableRows(definition.rowsPerBoard).size());
  // The row test comes first, so GetQuestion is not asked for a row past the end. With five rows,
  // a right answer on the last raises score_ from 4 to 5 and finishes the chart; a chart with
  // three playable rows finishes at 3.
  if (score_ >= rows || !board->GetQuestion()) {
    FinishBoard();
    return;
  }
  if (OptionBarController* bar = OptionBarController::Instance()) bar->ShowImage();
  AwaitAnswer();
}

void DoctorManager::FinishBoard() {
  score_ = 0;
  ++masterScore_;
  GAManager::Instance()->Doctor_Score(masterScore_);
  if (Kit::StarBar* bar = stars.Get()) bar->LightNext();
  StopAwaiting();
  // With two charts to win, the first finish gives 1 and goes on below; the second gives 2 and
  // leaves the chart and option bar as they are until the reward.
  if (masterScore_ >= definition.boardsToWin) {
    Tweens::DelayedCall(definition.winDelaySeconds, Engine::Bind(this, &DoctorManager::Win));
    return;
  }
  if (OptionBarController* bar = OptionBarController::Instance()) bar->HideOptionBar();
  BoardControl* board = currentBoard_.Get();
  if (!board) {
    if (BoardManager* boards = BoardManager::Instance()) boards->ShowTutorial();
    return;
  }
  // Ends what is still running on the chart, such as its arrival sequence when no first question
  // could be drawn, before the new shrink starts.
  board->StopTweens();
  TransformTweens::Scale(board->transform(), Engine::Vec3(1), kReturnSeconds)
      .SetEase(Engine::Ease::OutBack)
      .OnComplete(Engine::Bind(this, [](DoctorManager* self) {
        BoardManager* boards = BoardManager::Instance();
        if (boards) boards->HideButtonHold();
        BoardControl* done = self->currentBoard_.Get();
        if (!done) return;
        // A chart without a resting place gets its own position as the goal, so the step that
        // offers the charts again still follows.
        const Engine::Vec3 rest =
            done->DefaultPos() ? done->DefaultPos()->Position() : done->transform()->Position();
        TransformTweens::Move(done->transform(), rest, kReturnSeconds, /*local=*/false)
            .OnComplete(Engine::Bind(self, [](DoctorManager*) {
              if (BoardManager* offer = BoardManager::Instance()) offer->ShowTutorial();
            }));
      }));
}

void DoctorManager::Win() { Kit::WinGame(Anim::CharacterSkin::Doctor, "DoctorManager"); }

void DoctorManager::CharacterLaugh() {
  if (Anim::CharacterControl* character = doctor.Get()) character->AnimLaugh();
}

void DoctorManager::CharacterSad() {
  if (Anim::CharacterControl* character = doctor.Get()) character->AnimSad();
}

void DoctorManager::AwaitAnswer() {
  Kit::IdleHelp* help = idleHelp.Get();
  if (!help) return;
  OptionBarController* bar = OptionBarController::Instance();
  // Looked up at each arming, since the right option can be in another slot for each question.
  Engine::Image* right = bar ? bar->RightSlot() : nullptr;
  help->Arm(right ? right->gameObject() : nullptr);
}

void DoctorManager::StopAwaiting() {
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
}

void DoctorManager::RestartHelp() {
  // Only an armed help is restarted, so a chart tap between an answer and the next question does
  // not start one.
  if (Kit::IdleHelp* help = idleHelp.Get(); help && help->IsArmed()) AwaitAnswer();
}

void DoctorManager::BumpQuestion() {
  BoardManager* boards = BoardManager::Instance();
  if (Engine::Transform* picture = boards ? boards->QuestionPos() : nullptr) {
    Zenk::Common::TweenManager::Instance()->ScaleConfirm(picture);
  }
}

}  // namespace Game::Scripts::Doctor
