/*
 * Maps progress to eased progress with a closed formula per curve. Evaluate clamps t and picks the
 * formula by enum value, using the helpers for the bounce and elastic families. Those derive one
 * direction from the other by mirroring, 1 - f(1 - t), and their InOut forms join two half-size
 * curves at 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;

// Four parabolas, each after the first shifted to its own centre and lifted. At t = 0.5 the second
// applies: t becomes 0.5 - 0.5455 = -0.0455, and 7.5625 * 0.00207 + 0.75 gives about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude a (at least 1) and period p, as Penner wrote it.
float InElastic(float t, float a, float p) {
  // The power term is still 2^-10 at t = 0, so the ends are returned outright.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s;
  // s is the phase that makes a * sin(2 * pi * s / p) equal 1, so the curve arrives at 1. asin
  // needs 1 / a to be at most 1, hence the raise; for a = 1 the general formula also gives p / 4.
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    s = p / (2 * kPi) * std::asin(1 / a);
  }
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

float OutElastic(float t, float a, float p) { return 1 - InElastic(1 - t, a, p); }

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
  // Beyond 1 the Circ roots would be taken of negative numbers and give NaN.
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3.0f);
    case Ease::InQuart: return std::pow(t, 4.0f);
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - 8 * std::pow(1 - t, 4.0f);
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - 16 * std::pow(1 - t, 5.0f);
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10)
                      : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                      : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    // Negative while t < s / (s + 1), which is up to about 0.63 with the default overshoot.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((s2 + 1) * u - s2));
      }
      // At t = 0.5 u is -1 and the sum is -1 + 2 = 1, so this half starts at 0.5, where the first
      // one ends.
      const float u = 2 * t - 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    // When the caller passes no overshoot, the amplitude is the Back default, 1.70158, not 1.
    case Ease::InElastic: return InElastic(t, s, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, s, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      const float p = period > 0 ? period : 0.45f;
      return t < 0.5f ? 0.5f * InElastic(2 * t, s, p) : 0.5f + 0.5f * OutElastic(2 * t - 1, s, p);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f + 0.5f * OutBounce(2 * t - 1);
  }
  return t;
}

}  // namespace Engine
