// DragFollowPath: an object the child can only push forward along a CustomPath, in
// `breakPoint` steps, each step accepting drags in the direction its part of the path allows
// (a PointDir on the point where that part begins). Progress goes from 0 to 1 in steps of
// 1 / breakPoint; a drag that would pass the end of a step stops exactly there, the rest of it
// dropped. At progress 1 drags do nothing until Reset(). Nothing happens before Init().
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"
#include "game/guidance/CustomPath.h"
#include "game/guidance/PointDir.h"

namespace Zenk::ActionLib {

/// The world point under a screen point, seen by the main camera (the screen point itself
/// without a camera).
Engine::Vec3 PointerWorldPoint(Engine::Vec2 screen);

class DragFollowPath : public Engine::Behaviour {
 public:
  using DirOption = PointDir::DirOption;

  /// Told the new progress after each completed step.
  std::function<void(float)> OnProgress;
  /// Number of steps the whole path is divided into (at least 1).
  int breakPoint = 30;

  Engine::EventTrigger* DragObject() const { return dragObject_.Get(); }
  void SetDragObject(Engine::EventTrigger* relay) { dragObject_ = relay; }
  CustomPath* MovePath() const { return movePath_.Get(); }
  void SetMovePath(CustomPath* path) { movePath_ = path; }
  float Progress() const { return progress_; }

  /// Once: listens to the relay's pointer-down and drag, and puts the object at the start.
  void Init();
  /// Back to the start (step 0, progress 0), listeners kept.
  void Reset();
  /// Takes the current step's ends and the direction it accepts from the path.
  void UpdateMoveDetail();
  /// Moves the object by the last drag, as far as the step allows.
  void MoveObject();
  /// The last drag goes the way the current direction accepts.
  bool CheckAbleDir() const;
  /// The last drag laid along the current step (never backwards on a slanted step).
  Engine::Vec3 ConvertDragVt() const;

  void OnPointerDownHandler(Engine::PointerEventData& data);
  void OnDragHandler(Engine::PointerEventData& data);

  // Read by tests and tools.
  int CurrentPoint() const { return currentPoint_; }
  DirOption CurrentDir() const { return currentDir_; }
  Engine::Vec3 StartPos() const { return startPos_; }
  Engine::Vec3 EndPos() const { return endPos_; }
  /// Sets the last drag directly (what the drag handler does from pointer points).
  void SetCurrentDragVt(Engine::Vec3 v) { currentDragVt_ = v; }

 protected:
  void OnDestroy() override;

 private:
  Engine::Transform* Moved() const;
  int Steps() const;

  Engine::Ref<Engine::EventTrigger> dragObject_;
  Engine::Ref<CustomPath> movePath_;
  Engine::EventHandle downHandle_, dragHandle_;
  int currentPoint_ = 0;
  DirOption currentDir_ = DirOption::None;
  Engine::Vec3 startPos_{0}, endPos_{0};
  Engine::Vec3 currentMoveVt_{0};
  Engine::Vec3 lastPos_{0};
  Engine::Vec3 currentDragVt_{0};
  Engine::Vec3 currentConvertDragVt_{0};
  float progress_ = 0;
  bool isInit_ = false;
};

}  // namespace Zenk::ActionLib
