// Seedable random numbers. The generator is std::mt19937, whose sequence the standard fixes;
// the mapping to ranges is our own so that a seed gives the same values on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

class Rng {
 public:
  explicit Rng(uint32_t seed = 1) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  /// An integer in [min, maxExclusive); min itself when the range is empty.
  int Range(int min, int maxExclusive);
  /// A float in [min, max], both ends included (the ends swap when max < min).
  float Range(float min, float max);
  /// A float in [0, 1], both ends included.
  float Value();
  /// The mapping Value() applies to a raw value: 0 gives exactly 0, 0xFFFFFFFF exactly 1.
  static float Unit(uint32_t raw);
  /// The next raw 32-bit value.
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

/// The world's generator, seeded from the command line (or the test's seed).
class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  static float Value();
  static Rng& Generator();
};

}  // namespace Engine
