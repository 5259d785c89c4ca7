// Event<Args...>: a list of listeners. Add returns a handle that removes exactly that listener.
// Invoking is safe against any change made by a listener: removing itself or another listener
// (a removed listener is not called afterwards), adding one (called from the next Invoke on),
// clearing, or invoking the event again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

/// Identifies one listener of one event; 0 is "none".
struct EventHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventHandle&) const = default;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a listener; an empty function is ignored and gets the null handle.
  EventHandle Add(Listener listener) {
    if (!listener) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = NextId();
    entry->fn = std::move(listener);
    const EventHandle handle{entry->id};
    entries_.push_back(std::move(entry));
    return handle;
  }

  /// Removes the listener of this handle; false when it is not (or no longer) listening.
  bool Remove(EventHandle handle) {
    for (auto& e : entries_) {
      if (e->id == handle.id && !e->removed) {
        e->removed = true;
        ++removedCount_;
        Compact();
        return true;
      }
    }
    return false;
  }

  void Clear() {
    for (auto& e : entries_) e->removed = true;
    removedCount_ = entries_.size();
    Compact();
  }

  /// Number of listeners still listening.
  size_t Count() const { return entries_.size() - removedCount_; }
  bool Empty() const { return Count() == 0; }

  /// Calls every listener that was listening when the call began and still is, in order.
  void Invoke(Args... args) {
    // Ends the call on the way out, also when a listener throws: otherwise the event would
    // think it is still running and never drop removed listeners again.
    struct Running {
      Event& event;
      explicit Running(Event& ev) : event(ev) { ++event.depth_; }
      ~Running() {
        --event.depth_;
        event.Compact();
      }
    } running(*this);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
      Entry* e = entries_[i].get();  // entries are heap nodes: a push_back does not move them
      if (!e->removed) e->fn(args...);
    }
  }

 private:
  struct Entry {
    uint64_t id = 0;
    Listener fn;
    bool removed = false;
  };

  static uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
  }

  // Removed entries are dropped only when no Invoke is running over the list.
  void Compact() {
    if (depth_ > 0 || removedCount_ == 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    removedCount_ = 0;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  size_t removedCount_ = 0;
  int depth_ = 0;
};

}  // namespace Engine
