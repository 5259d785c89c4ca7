/*
 * Moves and resizes one marker with a pair of tweens on its transform, each new order first
 * killing what still runs there so that the latest one wins.
 */
#include "game/minigames/doctor/HoldButtonController.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Doctor {

void HoldButtonController::MoveButton(Engine::Transform* targetPos, float scale) {
  if (!targetPos) return;
  Engine::Transform* marker = transform();
  Engine::Tweens::Kill(marker);
  // A row of scale 0.5 gives 6 x 0.5 = 3.
  const float size = kScalePerRowScale * scale;
  Engine::TransformTweens::Move(marker, targetPos->Position(), kMoveSeconds, /*local=*/false);
  Engine::TransformTweens::Scale(marker, Engine::Vec3(size, size, 1), kMoveSeconds);
}

void HoldButtonController::HideBtn() {
  Engine::Transform* marker = transform();
  Engine::Tweens::Kill(marker);
  Engine::TransformTweens::Scale(marker, Engine::Vec3(0), kMoveSeconds);
}

}  // namespace Game::Scripts::Doctor
