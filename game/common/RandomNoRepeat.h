// RandomNoRepeat<T>: draws every element once per cycle, in random order, then starts a new
// cycle. An element given twice comes out twice per cycle.
#pragma once

#include <algorithm>
#include <vector>

#include "game/common/RandomMaster.h"

namespace Zenk::Common {

template <class T>
class RandomNoRepeat {
 public:
  explicit RandomNoRepeat(std::vector<T> elements)
      : listRandom_(std::move(elements)), listTemp_(listRandom_) {}

  /// The next element. Built from no elements, it returns T's empty value and draws nothing.
  T Random() {
    if (listTemp_.empty()) listTemp_ = listRandom_;
    if (listTemp_.empty()) return T{};
    T picked = RandomMaster::RandomInList(listTemp_);
    listTemp_.erase(std::find(listTemp_.begin(), listTemp_.end(), picked));
    return picked;
  }

  /// The elements not yet drawn in this cycle.
  const std::vector<T>& ListTemp() const { return listTemp_; }
  void SetListTemp(std::vector<T> list) { listTemp_ = std::move(list); }

 private:
  std::vector<T> listRandom_;
  std::vector<T> listTemp_;
};

}  // namespace Zenk::Common
