// InputSystem: the service behind Input and InputFeed (see Input.h).
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

class InputSystem : public Service {
 public:
  explicit InputSystem(World& world);

  static InputSystem& Get();

  enum class EventKind { Down, Move, Up, Cancel, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    int id = 0;  ///< pointer id, or the key
    Vec2 position{0};
  };

  void Queue(Event event) { queue_.push_back(event); }
  /// Turns the queued events into this frame's state (the frame does this by itself).
  void Apply();

  const std::vector<Touch>& Reported() const { return reported_; }
  bool Held(int pointerId) const;
  bool WentDown(int pointerId) const;
  bool WentUp(int pointerId) const;
  Vec2 MousePosition() const { return mouse_; }
  bool Key(KeyCode k) const { return keys_[static_cast<size_t>(k)].held; }
  bool KeyDown(KeyCode k) const { return keys_[static_cast<size_t>(k)].down; }
  bool KeyUp(KeyCode k) const { return keys_[static_cast<size_t>(k)].up; }

 private:
  struct Pointer {
    int id;
    Vec2 position;
    Vec2 last;  // position at the end of the last frame
    TouchPhase phase;
  };
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  Pointer* Find(int id);
  void Report();

  std::deque<Event> queue_;
  std::deque<Event> later_;        // Apply's events held for the next frame, before they swap
  std::vector<Pointer> pointers_;  // in the order they went down
  std::vector<Touch> reported_;
  std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
  Vec2 mouse_{0};
  int single_ = -1;  // with multi-touch off: the one pointer reported
};

}  // namespace Engine
