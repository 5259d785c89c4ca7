// Pointer events: the data they carry and the interfaces that receive them. A behaviour that
// implements an interface receives that event when it is the nearest handler of it from the
// object under the pointer up through the ancestors (see EventSystem). The event data is owned
// by the event system: do not keep a pointer to it past the call.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Engine {

class Graphic;

enum class EventTriggerType {
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
};
inline constexpr int kEventTriggerTypeCount = 7;

/// What a raycast hit: the topmost raycast target under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vec2 screenPosition{0};
  Vec3 worldPosition{0};  ///< the hit point on the graphic's plane
  bool IsValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
 public:
  int pointerId = 0;
  Vec2 position{0};       ///< screen pixels, origin bottom-left
  Vec2 delta{0};          ///< movement since the last event of this pointer
  Vec2 pressPosition{0};  ///< where the pointer went down
  bool dragging = false;
  /// Still counts as a click when released over the click handler it went down on.
  bool eligibleForClick = false;

  /// The object that received the press (down, or the click handler when none took down).
  Ref<GameObject> pointerPress;
  /// The object first hit by the press raycast.
  Ref<GameObject> rawPointerPress;
  /// The object being dragged (the drag handler found at press time).
  Ref<GameObject> pointerDrag;
  /// The object under the pointer now.
  Ref<GameObject> pointerEnter;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool used = false;
  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};

}  // namespace Engine
