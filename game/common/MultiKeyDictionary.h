// MultiKeyDictionary<T1, T2, T3>: a dictionary of dictionaries, so a value can be stored under
// two keys (dict[a][b] = v) without making the inner dictionary by hand.
#pragma once

#include <unordered_map>

namespace Zenk::Common {

template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
 public:
  /// True when there is a value under both keys; adds nothing.
  bool ContainsKey(const T1& key1, const T2& key2) const {
    auto it = this->find(key1);
    return it != this->end() && it->second.contains(key2);
  }
};

}  // namespace Zenk::Common
