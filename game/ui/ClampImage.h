// ClampImage: shows a picture as large as it fits in a box of `maxSize` without stretching it.
// The image's rect is resized to the picture's aspect ratio: as wide as the box for a picture
// wider than the box, else as tall as the box.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

namespace Game::Scripts::Ui {

class ClampImage : public Engine::Behaviour {
 public:
  /// The box the picture must fit in, in UI units.
  Engine::Vec2 maxSize{0, 0};

  /// Shows `sp` on the image of this object and sizes the rect to fit `maxSize` at the
  /// picture's aspect ratio. A null sprite is refused (logged; the image keeps its picture);
  /// a picture without area or a box that is not positive is shown but the size is kept
  /// (logged).
  void SetSprite(Engine::SpriteRef sp);
};

}  // namespace Game::Scripts::Ui
