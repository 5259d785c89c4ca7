#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace Engine {

int Rng::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection sampling: drop the top values that would bias the modulo.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t v = 0;
  do {
    v = Next();
  } while (v >= limit);
  return static_cast<int>(min + static_cast<int64_t>(v % span));
}

float Rng::Unit(uint32_t raw) {
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(raw >> 8) / 16777215.0f;
}

float Rng::Value() { return Unit(Next()); }

float Rng::Range(float min, float max) {
  const float t = Value();
  if (t >= 1.0f) return max;  // the ends are exact, not min + (max - min) * 1 rounded
  // In double, max - min cannot overflow (-FLT_MAX..FLT_MAX) and the result, rounded back to
  // float, cannot step past either end.
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

void Random::InitState(uint32_t seed) { Generator().Seed(seed); }
int Random::Range(int min, int maxExclusive) { return Generator().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
float Random::Value() { return Generator().Value(); }
Rng& Random::Generator() { return World::Get().Generator(); }

}  // namespace Engine
