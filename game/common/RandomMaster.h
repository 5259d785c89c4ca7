// RandomMaster: weighted and plain random choices, all drawn from the engine's generator.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Random.h"

namespace Zenk::Common {

class RandomMaster {
 public:
  /// True when a number drawn from [0, 100] is below `rate` (a percentage).
  static bool RandomRate(float rate);
  /// An index chosen by percentage weights (not normalised): r drawn from [0, 100] falls in
  /// weight k's interval [sum before k, sum through k); none holding r gives the weight count.
  static int RandomRate(std::span<const float> rates);
  static int RandomRate(const std::vector<float>& rates) {
    return RandomRate(std::span<const float>(rates));
  }
  /// A whole number in [start, end) not in `excepts`. When every number of the range is
  /// excepted, logs an error and returns `start` instead of drawing forever.
  static int RandomRangeExcept(int start, int end, const std::vector<int>& excepts);
  /// An element at a uniform index; the empty value for an empty list, drawing nothing.
  template <class T>
  static T RandomInList(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  /// An element of a fixed array, which cannot be empty.
  template <class T, size_t N>
  static T RandomInList(const std::array<T, N>& array) {
    static_assert(N > 0, "RandomInList needs a non-empty array");
    return array[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(N)))];
  }
};

}  // namespace Zenk::Common
