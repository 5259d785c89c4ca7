// Input: the pointer, touch and key state of the current frame, and the feed a backend fills.
//
// Screen positions are pixels with the origin at the bottom-left of the window and y going up;
// Camera::ScreenToWorldPoint and the UI's raycasts take the same points. Backends number
// pointers from 0, the lowest free number first: the left mouse button is pointer 0, and so is
// the first finger on a touch screen, so touch-only logic works with a mouse.
//
// The feed queues events as they arrive; at SystemOrder::kInputDevices of the Input phase the
// queue becomes this frame's state. A pointer or key that goes down and up within one frame is
// reported down in that frame and up in the next, so a quick tap is never lost.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 deltaPosition{0};  ///< movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None,
  Escape,  ///< also Android's back button
  Space,
  Return,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count,
};

/// The key of a name as written in KeyCode ("Escape", "Space", "A", "Alpha1", "F11"), for tools
/// that name keys in text; KeyCode::None for any other name (and for "None" and "Count").
KeyCode KeyCodeFromName(std::string_view name);

class Input {
 public:
  /// Touches of this frame, in the order their pointers went down. With multi-touch off
  /// (Application::MultiTouchEnabled) only the first is reported.
  static int TouchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  /// Button 0 (the primary pointer, pointer 0): held this frame, gone down this frame, come up
  /// this frame. Other buttons are never held.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// The last position of pointer 0, pressed or not.
  static Vec2 MousePosition();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
};

/// The backend's side: events as they happen, applied at the next input step.
class InputFeed {
 public:
  static void PointerDown(int pointerId, Vec2 position);
  /// Movement of a pressed pointer, or of the mouse without a button (pointer 0).
  static void PointerMove(int pointerId, Vec2 position);
  static void PointerUp(int pointerId, Vec2 position);
  /// The system took the pointer away (a call came in): reported as Canceled.
  static void PointerCancel(int pointerId);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
};

}  // namespace Engine
