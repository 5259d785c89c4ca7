/*
 * Runs one endless tween that drives MoveButton with t from 0 to 1 and back, while the pointer is
 * given the button to follow.
 */
#include "game/ui/Demo2.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Ui {

void Demo2::ShowHint(Zenk::Tutorial::TutorialManager& pointer) {
  if (!startPoint || !endPoint) {
    Engine::Log::Error(fmt::format(
        "Demo2 on '{}': set `startPoint` and `endPoint`; the button stands still", Name()));
  } else if (!glide_.IsActive()) {
    // Puts the button at the start now, so the hint does not begin at its old place.
    MoveButton(0);
    glide_ = Engine::Tweens::Float(0, 1, secondsEachWay, Engine::Bind(this, &Demo2::MoveButton))
                 .SetTarget(this)
                 .SetEase(Engine::Ease::InOutSine)
                 .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  pointer.StartPointer(button->gameObject());
}

void Demo2::MoveButton(float t) {
  // The tween outlives single calls, so the references are checked again on each step.
  if (!button || !startPoint || !endPoint) return;
  button->transform()->SetPosition(Engine::Lerp(startPoint->Position(), endPoint->Position(), t));
}

}  // namespace Game::Scripts::Ui
