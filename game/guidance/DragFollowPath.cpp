/*
 * Lets a pointer push an object along a path in Steps() straight steps. Pointer events give a
 * world-space drag; MoveObject refuses it if it goes against the current direction, otherwise
 * turns it onto the line of the step and moves the object. Reaching the step's end raises the
 * progress, reports it and loads the next step through UpdateMoveDetail.
 */
#include "game/guidance/DragFollowPath.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/common/Master.h"

namespace Zenk::ActionLib {

using Engine::Vec3;

Vec3 PointerWorldPoint(Engine::Vec2 screen) {
  if (Engine::Camera* cam = Engine::Camera::Main()) return cam->ScreenToWorldPoint({screen, 0});
  return {screen, 0};
}

Engine::Transform* DragFollowPath::Moved() const {
  return dragObject_ ? dragObject_->transform() : nullptr;
}

// At least 1, since the step fractions are divided by it.
int DragFollowPath::Steps() const { return std::max(1, breakPoint); }

void DragFollowPath::Init() {
  if (isInit_) return;
  if (!dragObject_ || !movePath_) {
    Engine::Log::Error(
        fmt::format("DragFollowPath '{}': needs a dragged object and a path", Name()));
    // isInit_ is still false here, so Init can be called again once both references are set.
    return;
  }
  if (breakPoint < 1) {
    Engine::Log::Error(
        fmt::format("DragFollowPath '{}': breakPoint {} is below 1; using 1", Name(), breakPoint));
  }
  isInit_ = true;
  downHandle_ = Common::Master::AddEventTriggerListener(
      dragObject_.Get(), Engine::EventTriggerType::PointerDown,
      Engine::Bind(this, &DragFollowPath::OnPointerDownHandler));
  dragHandle_ =
      Common::Master::AddEventTriggerListener(dragObject_.Get(), Engine::EventTriggerType::Drag,
                                              Engine::Bind(this, &DragFollowPath::OnDragHandler));
  Reset();
}

void DragFollowPath::Reset() {
  currentPoint_ = 0;
  // Must be cleared before UpdateMoveDetail, which does nothing while the progress is 1.
  progress_ = 0;
  currentDir_ = DirOption::None;
  UpdateMoveDetail();
  if (Engine::Transform* t = Moved()) t->SetPosition(startPos_);
}

void DragFollowPath::OnDestroy() {
  if (dragObject_) {
    Common::Master::RemoveEventTriggerListener(dragObject_.Get(),
                                               Engine::EventTriggerType::PointerDown, downHandle_);
    Common::Master::RemoveEventTriggerListener(dragObject_.Get(), Engine::EventTriggerType::Drag,
                                               dragHandle_);
  }
}

void DragFollowPath::UpdateMoveDetail() {
  if (progress_ == 1.0f) return;
  CustomPath* path = movePath_.Get();
  if (!path || path->PathLengths().empty()) {
    Engine::Log::Error(fmt::format("DragFollowPath '{}': the path has no segments", Name()));
    return;
  }
  const float steps = static_cast<float>(Steps());
  const auto [segment, fraction] = path->GetInfoPath(currentPoint_ / steps);
  (void)fraction;
  if (Engine::GameObject* point = path->GetPoint(segment)) {
    // A point without a direction keeps the one before it; after Reset that is None, which refuses
    // every drag.
    if (auto* pd = point->GetComponent<PointDir>(); pd && pd->Dir() != DirOption::None) {
      currentDir_ = pd->Dir();
    }
  }
  // With 10 steps and currentPoint_ 3, the step runs from 0.3 to 0.4 of the path.
  startPos_ = path->GetPos(currentPoint_ / steps);
  endPos_ = path->GetPos((currentPoint_ + 1) / steps);
  currentMoveVt_ = endPos_ - startPos_;
}

void DragFollowPath::OnPointerDownHandler(Engine::PointerEventData& data) {
  const Vec3 p = PointerWorldPoint(data.position);
  lastPos_ = {p.x, p.y, transform()->Position().z};
}

void DragFollowPath::OnDragHandler(Engine::PointerEventData& data) {
  const Vec3 p = PointerWorldPoint(data.position);
  const float z = transform()->Position().z;
  // Measured from the previous pointer event, not from the press, so each event carries only its
  // own movement.
  currentDragVt_ = {p.x - lastPos_.x, p.y - lastPos_.y, z - lastPos_.z};
  lastPos_ = {p.x, p.y, z};
  MoveObject();
}

bool DragFollowPath::CheckAbleDir() const {
  switch (currentDir_) {
    case DirOption::Up: return currentDragVt_.y > 0;
    case DirOption::Down: return currentDragVt_.y < 0;
    case DirOption::Left: return currentDragVt_.x < 0;
    case DirOption::Right: return currentDragVt_.x > 0;
    case DirOption::None: break;
  }
  return false;
}

Vec3 DragFollowPath::ConvertDragVt() const {
  const Vec3 m = currentMoveVt_;
  const Vec3 g = currentDragVt_;
  // Steps along one axis take that axis of the drag as it is; past these two lines neither m.x nor
  // m.y is zero, so both can be divided by.
  if (m.x == 0) return {0, g.y, 0};
  if (m.y == 0) return {g.x, 0, 0};
  const float a = m.x / m.y;
  float b = std::sqrt((g.x * g.x + g.y * g.y) / (a * a + 1));
  // The root is never negative, so b takes its sign from m.y; c = a * b then has the sign of m.x.
  if (m.y < 0) b = -b;
  const float c = a * b;
  float x = 0, y = 0;
  switch (currentDir_) {
    case DirOption::Left:
    case DirOption::Right:
      x = g.x;
      y = g.x / a;
      break;
    case DirOption::Up:
    case DirOption::Down:
      x = a * g.y;
      y = g.y;
      break;
    case DirOption::None: break;
  }
  // (c, b) is the drag's full length laid along the step, and caps the result. For a step (3, 4)
  // going Up, a drag (0, 5) gives (3.75, 5), longer than the drag, so (3, 4) is returned; a drag
  // (4, 3) gives (2.25, 3) and stays.
  if (std::abs(x) > std::abs(c)) return {c, b, 0};
  return {std::copysign(std::abs(x), m.x), std::copysign(std::abs(y), m.y), 0};
}

void DragFollowPath::MoveObject() {
  Engine::Transform* t = Moved();
  if (!t || !CheckAbleDir()) return;
  const Vec3 v = ConvertDragVt();
  currentConvertDragVt_ = v;
  if (v.x == 0 && v.y == 0) return;
  const Vec3 pos = t->Position();
  if (glm::distance(pos, endPos_) > glm::length(v)) {
    t->SetPosition(pos + v);
    return;
  }
  // At the end of the path the object already stands on endPos_, so further forward drags stop
  // here.
  if (progress_ == 1.0f) return;
  t->SetPosition(endPos_);  // the rest of the drag is dropped
  ++currentPoint_;
  // The last step divides equal numbers and gives exactly 1, which the comparisons with 1.0f rely
  // on; 4 steps give 0.25, 0.5, 0.75 and 1.
  progress_ =
      std::clamp(static_cast<float>(currentPoint_) / static_cast<float>(Steps()), 0.0f, 1.0f);
  if (OnProgress) OnProgress(progress_);
  UpdateMoveDetail();
}

}  // namespace Zenk::ActionLib
