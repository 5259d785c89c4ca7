/*
 * Turns draws from the engine's generator into percentage rolls, weighted picks and whole numbers
 * that skip excluded values, holding nothing between calls.
 */
#include "game/common/RandomMaster.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Zenk::Common {

bool RandomMaster::RandomRate(float rate) { return Engine::Random::Range(0.0f, 100.0f) < rate; }

int RandomMaster::RandomRate(std::span<const float> rates) {
  const float r = Engine::Random::Range(0.0f, 100.0f);
  float sum = 0;
  // With weights {20, 30}, a draw of 35 misses [0, 20), falls in [20, 50) and gives 1; a draw of
  // 70 gives 2, meaning no pick.
  for (size_t k = 0; k < rates.size(); ++k) {
    if (r >= sum && r < sum + rates[k]) return static_cast<int>(k);
    sum += rates[k];
  }
  return static_cast<int>(rates.size());
}

int RandomMaster::RandomRangeExcept(int start, int end, const std::vector<int>& excepts) {
  // A set drops duplicates and out-of-range values are left out, so its size can be compared with
  // the range's length below.
  std::set<int> inRange;
  for (int e : excepts) {
    if (e >= start && e < end) inRange.insert(e);
  }
  if (end > start &&
      static_cast<long long>(inRange.size()) >= static_cast<long long>(end) - start) {
    Engine::Log::Error(
        fmt::format("RandomRangeExcept: every number from {} to {} is excepted; returning {}",
                    start, end, start));
    return start;
  }
  for (;;) {
    const int n = Engine::Random::Range(start, end);
    if (!inRange.contains(n)) return n;
  }
}

}  // namespace Zenk::Common
