// Easing curves: progress in [0, 1] to eased progress (which may overshoot for Back and
// Elastic). Robert Penner's families in In, Out and InOut forms.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

enum class Ease : uint8_t {
  Unset,  ///< the library's default ease (OutQuad)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// A custom curve: progress in [0, 1] to eased progress (an animation curve).
using EaseCurve = std::function<float(float)>;

class Easing {
 public:
  static constexpr Ease kDefault = Ease::OutQuad;
  static constexpr float kBackOvershoot = 1.70158f;

  /// The eased value of progress `t` (clamped to [0, 1]). `overshoot` is the Back overshoot or
  /// the Elastic amplitude; `period` the Elastic period (0: the family's usual one).
  static float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot, float period = 0);
};

}  // namespace Engine
