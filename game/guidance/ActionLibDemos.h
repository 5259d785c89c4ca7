// Demonstrations of the dragging and path blocks, one per block, placed in the paths demo scene
// (tinyjobs --demo paths). None of the mini-games uses them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/guidance/CustomPath.h"
#include "game/guidance/DragFollowPath.h"
#include "game/guidance/DragObject.h"
#include "game/guidance/DrawPath.h"

namespace Zenk::ActionLib {

/// "Progress: 40%" while the child pushes an object along a path; R starts it over.
class DragFollowPathDemo : public Engine::Behaviour {
 public:
  Engine::Ref<DragFollowPath> dragFollowPath;
  Engine::Ref<Engine::Text> progressText;

  /// "Progress: " + whole percent + "%".
  static std::string ProgressText(float progress);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(float progress);
};

/// One point of a path tweened back and forth by `offset`; the path is drawn again every frame.
class DrawPathDemo : public Engine::Behaviour {
 public:
  Engine::Ref<DrawPath> drawPath;
  Engine::Ref<Engine::Transform> movingPoint;
  Engine::Vec3 offset{0, 2, 0};
  float halfPeriod = 1.5f;

 protected:
  void Start() override;
  void LateUpdate() override;
};

/// An object taken along a path in `steps` steps at `velocity` units per second, over and over;
/// with `stepByKey` it waits for the right arrow key before each step instead.
class MoveFollowPathDemo : public Engine::Behaviour {
 public:
  Engine::Ref<CustomPath> path;
  Engine::Ref<Engine::Transform> mover;
  int steps = 30;
  float velocity = 15.0f;
  bool stepByKey = false;

  /// The step reached (0 to steps).
  int Step() const { return step_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void NextStep();
  int step_ = 0;
  Engine::Tween tween_;
};

/// Turns on a DragObject, free or along one axis.
class DemoDragObject : public Engine::Behaviour {
 public:
  Engine::Ref<DragObject> dragObject;
  bool horizontal = true;
  bool vertical = true;

 protected:
  void Start() override;
};

}  // namespace Zenk::ActionLib
