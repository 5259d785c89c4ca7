/*
 * Collects raw pointer and key events in a queue and turns them into input state once per frame.
 * The InputFeed functions only queue events; Apply, run in the Input phase, plays them into the
 * pointers and keys, and Report then builds the touch list that the Input facades read. Both sides
 * share the one InputSystem held by the world, so queries see no change between two runs of Apply.
 * A pointer or key changes state at most once per frame, and what does not fit stays queued in
 * order, so a quick tap is still seen as a press and then a release.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"

namespace Engine {

// =============================================================================================
// InputSystem
// =============================================================================================

InputSystem::InputSystem(World& world) {
  // The captured pointer stays valid because the world owns this service for its whole life. The
  // order puts Apply ahead of the event system, which needs this frame's pointers.
  world.AddSystem(
      Phase::Input, [this] { Apply(); }, SystemOrder::kInputDevices);
}

InputSystem& InputSystem::Get() { return World::Get().GetService<InputSystem>(); }

// The result points into pointers_, so it must not be kept across an insertion or erasure there.
InputSystem::Pointer* InputSystem::Find(int id) {
  for (auto& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void InputSystem::Apply() {
  // Last frame's ended pointers go; the rest stand still until an event says otherwise.
  std::erase_if(pointers_, [](const Pointer& p) {
    // An ended pointer therefore stays listed for one frame, the one in which its release can be
    // queried.
    return p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled;
  });
  for (auto& p : pointers_) {
    // Movement is measured from here, so the reported delta covers this frame alone.
    p.last = p.position;
    p.phase = TouchPhase::Stationary;
  }
  // Only the edges are cleared; held lasts until a KeyUp is applied.
  for (auto& k : keys_) k.down = k.up = false;

  // Events that would take a pointer or key through a second change of state this frame wait
  // for the next one, with everything after them for the same pointer or key.
  std::set<int> changedPointers, changedKeys, waitingPointers, waitingKeys;
  std::deque<Event>& later = later_;  // empty; the two queues swap at the end, keeping their room
  while (!queue_.empty()) {
    const Event e = queue_.front();
    queue_.pop_front();
    const bool isKey = e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp;
    auto& waiting = isKey ? waitingKeys : waitingPointers;
    // Even a Move waits behind a postponed event. With Down, Up, Down for one id in a single
    // frame, the first Down applies now, the Up next frame and the last Down the frame after.
    if (waiting.contains(e.id)) {
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case EventKind::Down: {
        if (changedPointers.contains(e.id)) {
          waiting.insert(e.id);
          later.push_back(e);
          break;
        }
        if (Pointer* p = Find(e.id)) {  // a down without the up before it: start over
          p->position = p->last = e.position;
          p->phase = TouchPhase::Began;
        } else {
          pointers_.push_back({e.id, e.position, e.position, TouchPhase::Began});
        }
        changedPointers.insert(e.id);
        if (e.id == 0) mouse_ = e.position;
        break;
      }
      case EventKind::Move: {
        // Pointer 0 moves the mouse position even when it is not pressed, which gives hovering.
        if (e.id == 0) mouse_ = e.position;
        Pointer* p = Find(e.id);
        if (p && p->phase != TouchPhase::Ended && p->phase != TouchPhase::Canceled) {
          p->position = e.position;
          // Began is kept when the pointer also moves in its first frame, so the press is not
          // lost: from (10,10) to (14,10) it reports Began with a delta of (4,0).
          if (p->phase == TouchPhase::Stationary && p->position != p->last) {
            p->phase = TouchPhase::Moved;
          }
        }
        break;
      }
      case EventKind::Up:
      case EventKind::Cancel: {
        Pointer* p = Find(e.id);
        if (!p) break;  // an up without a down: nothing to end
        if (changedPointers.contains(e.id)) {
          waiting.insert(e.id);
          later.push_back(e);
          break;
        }
        // A cancel carries no real position, so the pointer keeps its last one.
        if (e.kind == EventKind::Up) p->position = e.position;
        if (e.id == 0) mouse_ = p->position;
        p->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        changedPointers.insert(e.id);
        break;
      }
      case EventKind::KeyDown:
      case EventKind::KeyUp: {
        // The id indexes keys_, so values outside the table are dropped first.
        if (e.id <= 0 || e.id >= static_cast<int>(KeyCode::Count)) break;
        KeyState& k = keys_[static_cast<size_t>(e.id)];
        const bool down = e.kind == EventKind::KeyDown;
        // This test comes before the changed-this-frame test, so a repeated KeyDown is dropped
        // instead of making the key wait.
        if (down == k.held) break;  // key repeat, or an up for a key not held
        if (changedKeys.contains(e.id)) {
          waiting.insert(e.id);
          later.push_back(e);
          break;
        }
        k.held = down;
        (down ? k.down : k.up) = true;
        changedKeys.insert(e.id);
        break;
      }
    }
  }
  // queue_ is empty by now; after the swap it holds the postponed events, and later_ is empty for
  // the next frame.
  queue_.swap(later);
  Report();
}

void InputSystem::Report() {
  reported_.clear();
  if (!Application::MultiTouchEnabled()) {
    // The first pointer down is the one reported until it ends; others are not seen at all.
    if (single_ >= 0 && !Find(single_)) single_ = -1;
    // Only a fresh press is adopted. If pointers 1 and 2 are down and 1 lifts, 2 stays unreported
    // until it is pressed again.
    if (single_ < 0 && !pointers_.empty()) {
      for (const auto& p : pointers_) {
        if (p.phase == TouchPhase::Began) {
          single_ = p.id;
          break;
        }
      }
    }
  } else {
    single_ = -1;
  }
  for (const auto& p : pointers_) {
    if (single_ >= 0 && p.id != single_) continue;
    // In single-touch mode with no pointer adopted, nothing is reported, even if some are down.
    if (!Application::MultiTouchEnabled() && single_ < 0) continue;
    reported_.push_back({p.id, p.position, p.position - p.last, p.phase});
  }
}

// Reads the reported list, so a pointer hidden by single-touch mode counts as not held. In the
// release frame this is already false while WentUp is true.
bool InputSystem::Held(int pointerId) const {
  for (const auto& t : reported_) {
    if (t.fingerId == pointerId)
      return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  }
  return false;
}

bool InputSystem::WentDown(int pointerId) const {
  for (const auto& t : reported_) {
    if (t.fingerId == pointerId) return t.phase == TouchPhase::Began;
  }
  return false;
}

// A cancelled pointer counts as released too, so each press seen can be paired with an end.
bool InputSystem::WentUp(int pointerId) const {
  for (const auto& t : reported_) {
    if (t.fingerId == pointerId)
      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  }
  return false;
}

// =============================================================================================
// Facades
// =============================================================================================

int Input::TouchCount() { return static_cast<int>(InputSystem::Get().Reported().size()); }

// An index out of range gives a default Touch instead of failing.
Touch Input::GetTouch(int index) {
  const auto& touches = InputSystem::Get().Reported();
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return InputSystem::Get().Reported(); }

// Button 0 is pointer 0, so a touch with that id acts as the mouse button; other buttons always
// read false.
bool Input::GetMouseButton(int button) { return button == 0 && InputSystem::Get().Held(0); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && InputSystem::Get().WentDown(0); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && InputSystem::Get().WentUp(0); }
Vec2 Input::MousePosition() { return InputSystem::Get().MousePosition(); }

// Matching is exact, including case; an unknown name gives KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name) {
  // In the order of KeyCode, from Escape to F12.
  static constexpr std::string_view kNames[] = {
      "Escape",    "Space",  "Return", "Backspace", "Tab",    "LeftArrow", "RightArrow", "UpArrow",
      "DownArrow", "A",      "B",      "C",         "D",      "E",         "F",          "G",
      "H",         "I",      "J",      "K",         "L",      "M",         "N",          "O",
      "P",         "Q",      "R",      "S",         "T",      "U",         "V",          "W",
      "X",         "Y",      "Z",      "Alpha0",    "Alpha1", "Alpha2",    "Alpha3",     "Alpha4",
      "Alpha5",    "Alpha6", "Alpha7", "Alpha8",    "Alpha9", "F1",        "F2",         "F3",
      "F4",        "F5",     "F6",     "F7",        "F8",     "F9",        "F10",        "F11",
      "F12"};
  // This catches a missing or extra name, but not two names in the wrong order.
  static_assert(std::size(kNames) ==
                static_cast<size_t>(KeyCode::Count) - static_cast<size_t>(KeyCode::Escape));
  for (size_t i = 0; i < std::size(kNames); ++i) {
    // The index is an offset from Escape: "Space" is at 1 and gives the code one above it.
    if (name == kNames[i]) return static_cast<KeyCode>(static_cast<size_t>(KeyCode::Escape) + i);
  }
  return KeyCode::None;
}

bool Input::GetKey(KeyCode key) { return InputSystem::Get().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Get().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Get().KeyUp(key); }

void InputFeed::PointerDown(int id, Vec2 p) {
  InputSystem::Get().Queue({InputSystem::EventKind::Down, id, p});
}
void InputFeed::PointerMove(int id, Vec2 p) {
  InputSystem::Get().Queue({InputSystem::EventKind::Move, id, p});
}
void InputFeed::PointerUp(int id, Vec2 p) {
  InputSystem::Get().Queue({InputSystem::EventKind::Up, id, p});
}
void InputFeed::PointerCancel(int id) {
  InputSystem::Get().Queue({InputSystem::EventKind::Cancel, id, Vec2(0)});
}
// Keys share the id field with pointers; Apply tracks the two separately, so equal numbers do not
// clash.
void InputFeed::KeyDown(KeyCode key) {
  InputSystem::Get().Queue({InputSystem::EventKind::KeyDown, static_cast<int>(key), Vec2(0)});
}
void InputFeed::KeyUp(KeyCode key) {
  InputSystem::Get().Queue({InputSystem::EventKind::KeyUp, static_cast<int>(key), Vec2(0)});
}

}  // namespace Engine
