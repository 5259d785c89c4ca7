/*
 * Walks the pilot's group across the cabin and makes the announcement at the end of the walk.
 * MoveCharacter starts the tween and Arrive finishes it: the group turns to the cabin, the bubble
 * opens, the passengers are checked and the cabin is told. crossing_ holds the walk in progress,
 * so a newer destination can cancel it.
 */
#include "game/minigames/pilot/PilotGameOtherCharacter.h"

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"

namespace Game::Scripts::Pilot {

using Anim::CharacterControl;

void PilotGameOtherCharacter::MoveCharacter(Engine::SpriteRef sp) {
  // With isLeft off the request is dropped whole: no walk, no announcement and no check.
  if (!isLeft) return;
  // The crossing still walking ends here: its destination is no longer the one judged, so its
  // announcement must never show.
  crossing_.Kill();
  Engine::GameObject* group = characterGroup.Get();
  if (!group || !leftPos || !rightPos) {
    Engine::Log::Error(
        "PilotGameOtherCharacter: the pilot's group or its markers are missing; "
        "the announcement comes at once");
    Arrive(sp);
    return;
  }
  Engine::Transform* t = group->transform();
  // A walk cut off halfway also restarts from the right marker, so a full crossing takes the same
  // time whenever it is asked for.
  t->SetPosition(rightPos->Position());
  Face(true);
  // The picture is captured by value, since the parameter is gone by the time the walk ends.
  crossing_ = Engine::TransformTweens::Move(t, leftPos->Position(), crossingSeconds, false)
                  .OnComplete(Engine::Bind(
                      this, [sp](PilotGameOtherCharacter* self) { self->Arrive(sp); }));
}

void PilotGameOtherCharacter::Arrive(const Engine::SpriteRef& sp) {
  // Cleared before the calls below: the check can ask the cabin for another destination, and
  // clearing afterwards would lose the handle of a crossing begun there.
  crossing_ = {};
  Face(false);
  if (CharacterControl* pilot = pilotCharacter.Get()) pilot->SetUpAndShowQuestion(sp);
  if (auto* group = PilotGameCustomerGroupControl::Instance()) group->CheckHaveCharacter();
  if (auto* cabin = PilotGameState2Manager::Instance()) cabin->Announced(sp);
}

void PilotGameOtherCharacter::Face(bool left) {
  for (const auto& control : characterControls) {
    CharacterControl* c = control.Get();
    Engine::GameObject* body = c ? c->Character() : nullptr;
    if (!body) continue;
    // The sign of the X scale tells the facing: positive is right, negative is left. Turning just
    // on a mismatch makes repeated calls harmless: at x = 1, Face(true) turns the character, while
    // at x = -1 it leaves the facing alone.
    const float x = body->transform()->LocalScale().x;
    if ((left && x > 0) || (!left && x < 0)) c->CharacterTurnAround();
    if (left) {
      c->CharacterRun();
    } else {
      c->CharacterIdle();
    }
  }
}

void PilotGameOtherCharacter::HideQuestionWF() {
  if (CharacterControl* pilot = pilotCharacter.Get()) pilot->HideQuestionDOScale();
}

// Flips whatever the current facing is, unlike Face, so a second call undoes the first.
void PilotGameOtherCharacter::TurnAround() {
  for (size_t k = 0; k < 2 && k < characterControls.size(); ++k) {
    if (CharacterControl* c = characterControls[k].Get()) c->CharacterTurnAround();
  }
}

}  // namespace Game::Scripts::Pilot
