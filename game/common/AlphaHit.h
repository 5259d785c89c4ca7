// AlphaHit: on an image, makes pointer hits ignore its transparent pixels, so an irregular shape
// (a round button, a gem, a cloud) takes taps wherever it is drawn, soft edges included, and
// nowhere else: a tap on a pixel whose alpha is below 0.1 goes to whatever lies below.
#pragma once

#include "engine/core/Component.h"

namespace Zenk::Common {

class AlphaHit : public Engine::Behaviour {
 public:
  static constexpr float kThreshold = 0.1f;

 protected:
  /// Sets the alpha hit-test threshold of the image on the same object.
  void Awake() override;
};

}  // namespace Zenk::Common
