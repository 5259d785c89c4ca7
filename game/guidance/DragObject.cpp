/*
 * Moves its object with the finger by listening to pointer-down and drag on the event trigger of
 * its own game object. The down handler stores the gap between object and finger in deltaVt_, and
 * each drag adds that gap back, so a drag relies on the down before it. Both handlers do nothing
 * while isDragable_ is false.
 */
#include "game/guidance/DragObject.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/common/Master.h"
#include "game/guidance/DragFollowPath.h"

namespace Zenk::ActionLib {

void DragObject::Init() {
  if (isInit_) return;
  eventTrigger_ = gameObject()->GetComponent<Engine::EventTrigger>();
  if (!eventTrigger_) eventTrigger_ = gameObject()->AddComponent<Engine::EventTrigger>();
  isInit_ = true;
  z_ = transform()->Position().z;
  downHandle_ = Common::Master::AddEventTriggerListener(
      eventTrigger_.Get(), Engine::EventTriggerType::PointerDown,
      Engine::Bind(this, &DragObject::OnPointerDownHandler));
  dragHandle_ =
      Common::Master::AddEventTriggerListener(eventTrigger_.Get(), Engine::EventTriggerType::Drag,
                                              Engine::Bind(this, &DragObject::OnDragHandler));
}

void DragObject::RemoveAllListener() {
  // Cleared before the trigger check, so Init() can run again even when the trigger is gone.
  isInit_ = false;
  if (!eventTrigger_) return;
  Common::Master::RemoveEventTriggerListener(eventTrigger_.Get(),
                                             Engine::EventTriggerType::PointerDown, downHandle_);
  Common::Master::RemoveEventTriggerListener(eventTrigger_.Get(), Engine::EventTriggerType::Drag,
                                             dragHandle_);
  downHandle_ = dragHandle_ = {};
}

void DragObject::OnPointerDownHandler(Engine::PointerEventData& data) {
  if (!isDragable_) return;
  const Engine::Vec3 p = PointerWorldPoint(data.position);
  const Engine::Vec3 here = transform()->Position();
  // With the object at x 5 and the finger at x 3 the gap is 2; a drag to x 4 then puts the object
  // at x 6.
  deltaVt_ = {here.x - p.x, here.y - p.y, 0};
}

void DragObject::OnDragHandler(Engine::PointerEventData& data) {
  if (!isDragable_) return;
  const Engine::Vec3 p = PointerWorldPoint(data.position);
  const Engine::Vec3 here = transform()->Position();
  // A locked axis keeps the object's present coordinate.
  pos_ = {horizontal_ ? p.x + deltaVt_.x : here.x, vertical_ ? p.y + deltaVt_.y : here.y, here.z};
  transform()->SetPosition(pos_);
}

}  // namespace Zenk::ActionLib
