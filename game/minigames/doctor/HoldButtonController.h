// HoldButtonController: the marker of the doctor game, the frame that shows the child which
// picture of the eye chart is asked. It flies to the picture and takes the size of the
// picture's row, so it frames the big pictures at the top and the small ones at the bottom
// alike.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Game::Scripts::Doctor {

class HoldButtonController : public Engine::Behaviour {
 public:
  /// Seconds of each move, growth or shrink.
  static constexpr float kMoveSeconds = 0.5f;
  /// The marker's scale for a row of scale 1: the template sizes the marker so that this frames
  /// a picture of such a row on the chart at its doubled size.
  static constexpr float kScalePerRowScale = 6.0f;

  /// Moves to the world position of `targetPos` over 0.5 s and, meanwhile, scales to
  /// 6 x `scale` (the row's horizontal scale). A null target is ignored.
  void MoveButton(Engine::Transform* targetPos, float scale);
  /// Shrinks to scale 0 over 0.5 s.
  void HideBtn();
};

}  // namespace Game::Scripts::Doctor
