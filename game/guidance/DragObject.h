// DragObject: an object that follows the finger while it is dragged, keeping the offset from
// where the finger went down; optionally only horizontally or only vertically. Listens to the
// pointer-event relay on its own object, from Init() until RemoveAllListener().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"

namespace Zenk::ActionLib {

class DragObject : public Engine::Behaviour {
 public:
  /// The relay listened to: the one on this object (looked up by Init()).
  Engine::EventTrigger* eventTrigger() const { return eventTrigger_.Get(); }

  bool IsDragable() const { return isDragable_; }
  void SetIsDragable(bool v) { isDragable_ = v; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }

  /// Starts listening (once until RemoveAllListener).
  void Init();
  /// Stops listening, so that Init() may start again.
  void RemoveAllListener();

  void OnPointerDownHandler(Engine::PointerEventData& data);
  void OnDragHandler(Engine::PointerEventData& data);

 protected:
  void OnDestroy() override { RemoveAllListener(); }

 private:
  Engine::Ref<Engine::EventTrigger> eventTrigger_;
  Engine::EventHandle downHandle_, dragHandle_;
  bool isInit_ = false;
  bool isDragable_ = true;
  bool horizontal_ = true;
  bool vertical_ = true;
  Engine::Vec3 deltaVt_{0};
  Engine::Vec3 pos_{0};
  float z_ = 0;
};

}  // namespace Zenk::ActionLib
