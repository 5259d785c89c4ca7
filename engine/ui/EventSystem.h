// EventSystem: turns this frame's touches (Engine::Input) into pointer events on UI objects.
// It runs at SystemOrder::kEventSystem of the Input phase, after the input devices.
//
// Raycast: the topmost raycast target under the point over all canvases (the last drawn
// first). Skipped: inactive objects, disabled graphics, graphics with raycastTarget off, whole
// subtrees under a CanvasGroup that does not block raycasts, and points of an image whose
// picture's alpha there is under the image's alpha threshold: what lies below gets the event.
//
// Dispatch: an event goes to the nearest object, from the hit up through its ancestors, that
// has a handler for it: an active, enabled behaviour implementing the interface (a Button
// handles down, up and click), or a relay (EventTrigger) with an entry of that type. Every such
// handler on that object receives it.
//   Press:   down; the click and drag handlers are noted.
//   Move:    once the pointer is 10 px from where it went down, begin-drag on the drag handler
//            noted at press time, then drag on every move. A drag taken by another object
//            than the press's click handler cancels the click.
//   Release: up (to the up handler of the pressed object), click (when released over the same
//            click handler it went down on), then drop (on the handler under the pointer, when
//            dragging), then end-drag.
//   Cancel:  up and end-drag only.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class Camera;
class Canvas;

class EventSystem : public Service {
 public:
  static constexpr float kDragThreshold = 10.0f;  ///< pixels

  explicit EventSystem(World& world);
  ~EventSystem() override;

  static EventSystem& Get();

  /// The topmost raycast target under a screen point; invalid when there is none.
  RaycastResult Raycast(Vec2 screen);
  /// The object a press that hits `hit` is sent to: the nearest object from `hit` up with a
  /// down, click or (failing those) drag handler; null when nothing there takes a press.
  static GameObject* PressTargetOf(GameObject* hit);
  /// True while the pointer is pressed on (or was last raycast over) a UI object.
  bool IsPointerOverGameObject(int pointerId) const;
  /// The event data of a pressed pointer, or null.
  const PointerEventData* PointerData(int pointerId) const;

  /// Reads this frame's touches and sends the events (the frame does this by itself).
  void Process();

  /// Root canvases in drawing order (the last one drawn on top).
  std::vector<Canvas*> CanvasesInDrawOrder() const;

  // Registration by Canvas (not for game code).
  void AddCanvas(Canvas* canvas);
  static void RemoveCanvas(Canvas* canvas);

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
  };
  void Press(const Touch& touch);
  void Move(PointerState& state, const Touch& touch);
  void Release(PointerState& state, const Touch& touch, bool canceled);

  struct Keyed {
    std::tuple<size_t, int, int, float, std::uint64_t> key;
    Canvas* canvas;
  };
  void CanvasesInDrawOrder(std::vector<Canvas*>& out) const;

  std::vector<Canvas*> canvases_;
  std::map<int, PointerState> pointers_;
  // Room kept from frame to frame, so that a frame asks for no memory.
  mutable std::vector<Camera*> sortCameras_;
  mutable std::vector<Keyed> sortKeys_;
  std::vector<Canvas*> layoutOrder_, raycastOrder_;
  std::vector<Touch> touches_;  // Process's copy of this frame's touches
  bool raycasting_ = false;
};

}  // namespace Engine
