// Generational handles: how everything that outlives a call refers to what may be gone by then.
// A Handle is a slot in a table and the generation the slot had when the thing got it. Removing
// the thing bumps the slot's generation, so every handle to it reads as gone at once, and a new
// thing in the same slot never answers to an old handle. A slot whose generation runs out is
// retired rather than reused. (Box2D's ids and Godot's object ids work this way.)
//
// Objects live in one such table (Object::Id, Ref<T>), and so do the records that the game's
// deferred helpers hand out (a particle burst, a looping tween effect). Tables belong to the
// main thread; a Handle itself is a plain value that may be copied anywhere.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

struct Handle {
  /// Slots and generations fit in one whole number below 2^53, exact in a JSON number.
  static constexpr int kSlotBits = 24;
  static constexpr uint32_t kMaxSlot = (1u << kSlotBits) - 1;
  static constexpr uint32_t kMaxGeneration = (1u << 29) - 1;

  uint32_t slot = 0;  ///< 0: no handle
  uint32_t generation = 0;

  explicit operator bool() const { return slot != 0; }
  bool operator==(const Handle&) const = default;

  /// The handle as one number: generation * 2^24 + slot.
  uint64_t Value() const { return (static_cast<uint64_t>(generation) << kSlotBits) | slot; }
  /// The handle a Value() came from; no handle for a number that is none's.
  static Handle FromValue(double value) {
    if (!(value >= 1 && value < 9007199254740992.0) ||
        value != static_cast<double>(static_cast<uint64_t>(value))) {
      return {};
    }
    const auto v = static_cast<uint64_t>(value);
    const auto generation = static_cast<uint32_t>(v >> kSlotBits);
    if (generation == 0 || generation > kMaxGeneration) return {};
    return {static_cast<uint32_t>(v & kMaxSlot), generation};
  }
};

/// Things of type T by Handle. Add gives a handle; Get answers it while the thing is there and
/// null ever after; Remove ends it. Not thread-safe: the main thread's.
template <class T>
class HandleTable {
 public:
  HandleTable() { entries_.emplace_back(); }  // slot 0 is never handed out

  Handle Add(T value) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      if (entries_.size() > Handle::kMaxSlot) {
        std::fputs("fatal: more than 16 million things alive in one handle table\n", stderr);
        std::abort();
      }
      slot = static_cast<uint32_t>(entries_.size());
      entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.value.emplace(std::move(value));
    ++live_;
    return {slot, e.generation};
  }

  T* Get(Handle h) {
    if (h.slot == 0 || h.slot >= entries_.size()) return nullptr;
    Entry& e = entries_[h.slot];
    return e.generation == h.generation && e.value ? &*e.value : nullptr;
  }
  const T* Get(Handle h) const { return const_cast<HandleTable*>(this)->Get(h); }

  /// Ends the thing of `h`; false when it was gone already.
  bool Remove(Handle h) {
    if (!Get(h)) return false;
    Entry& e = entries_[h.slot];
    e.value.reset();
    --live_;
    if (e.generation < Handle::kMaxGeneration) {
      ++e.generation;
      free_.push_back(h.slot);
    }  // else retired: no later handle could be told from the old ones
    return true;
  }

  /// How many things are in the table now.
  size_t Size() const { return live_; }

 private:
  struct Entry {
    std::optional<T> value;
    uint32_t generation = 1;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace Engine
