/*
 * Evaluates keyed curves and gradients through one shared search that blends linearly between
 * neighbouring keys.
 */
#include "engine/particles/ParticleTypes.h"

namespace Engine {

namespace {
template <class T>
T Sample(const std::vector<std::pair<float, T>>& keys, float t, T none) {
  if (keys.empty()) return none;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key at or after t closes the segment, which is why keys must be in rising time.
    if (t <= keys[i].first) {
      const auto& [t0, v0] = keys[i - 1];
      const auto& [t1, v1] = keys[i];
      const float span = t1 - t0;
      return span > 0 ? Lerp(v0, v1, (t - t0) / span) : v1;
    }
  }
  return keys.back().second;
}
}  // namespace

float FloatCurve::Evaluate(float t) const { return Sample(keys, t, 1.0f); }

Color ColorGradient::Evaluate(float t) const { return Sample(keys, t, Color::White()); }

}  // namespace Engine
