// Extensions: small helpers over sequences.
#pragma once

#include <utility>

namespace Zenk::Common {

class Extensions {
 public:
  /// Calls `action` with every element in order. An exception from `action` goes on to the
  /// caller (the iteration holds nothing that needs releasing).
  template <class Sequence, class Action>
  static void ForEach(Sequence&& sequence, Action&& action) {
    for (auto&& element : sequence) action(element);
  }
};

}  // namespace Zenk::Common
