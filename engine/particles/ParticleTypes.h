// Values of particle settings: a float or colour that is constant or random between two, and
// simple curves and gradients over a particle's life (a few keys, linear between them).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Math.h"

namespace Engine {

/// A float that is `min` when min == max, else uniformly random in [min, max] per particle.
struct MinMaxFloat {
  float min = 0, max = 0;

  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant
  constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  bool IsConstant() const { return min == max; }
  /// Draws from `rng` only when the value is random.
  float Evaluate(Rng& rng) const { return IsConstant() ? min : rng.Range(min, max); }
};

/// A colour that is `a` when a == b, else a random blend between the two per particle.
struct MinMaxColor {
  Color a = Color::White(), b = Color::White();

  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(Color constant) : a(constant), b(constant) {}  // NOLINT: a constant
  constexpr MinMaxColor(Color lo, Color hi) : a(lo), b(hi) {}
  Color Evaluate(Rng& rng) const { return a == b ? a : Lerp(a, b, rng.Value()); }
};

/// A float over normalised life [0, 1]: keys (time, value) in rising time, linear between
/// them, flat beyond the ends. No key means 1.
struct FloatCurve {
  std::vector<std::pair<float, float>> keys;
  float Evaluate(float t) const;
};

/// A colour over normalised life [0, 1], as FloatCurve. No key means white.
struct ColorGradient {
  std::vector<std::pair<float, Color>> keys;
  Color Evaluate(float t) const;
};

/// Component-wise product of two colours.
constexpr Color Multiply(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

/// One particle as a world-space quad for the draw list (see ParticleQuads.h).
struct ParticleQuad {
  std::array<Vec3, 4> corners{};
  std::array<Vec2, 4> uvs{};
  Color color;
};

}  // namespace Engine
