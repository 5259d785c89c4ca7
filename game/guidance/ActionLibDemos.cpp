/*
 * Drives the path and drag blocks from small scene behaviours, which skip their work when a block
 * or transform they need is not set. The path walker keeps itself going: each finished tween calls
 * NextStep, unless the key drives it.
 */
#include "game/guidance/ActionLibDemos.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace Zenk::ActionLib {

using Engine::Bind;

// DragFollowPathDemo ------------------------------------------------------------------------------

std::string DragFollowPathDemo::ProgressText(float progress) {
  // Rounds to the nearest whole percent: 0.125 becomes 12.5 and shows as 13%.
  return fmt::format("Progress: {}%", static_cast<int>(std::lround(progress * 100.0f)));
}

void DragFollowPathDemo::Start() {
  if (!dragFollowPath) return;
  dragFollowPath->OnProgress = Bind(this, &DragFollowPathDemo::Show);
  dragFollowPath->Init();
  Show(dragFollowPath->Progress());
}

void DragFollowPathDemo::Update() {
  if (dragFollowPath && Engine::Input::GetKeyDown(Engine::KeyCode::R)) {
    dragFollowPath->Reset();
    // Reset does not raise OnProgress, so the text has to be refreshed here.
    Show(dragFollowPath->Progress());
  }
}

void DragFollowPathDemo::Show(float progress) {
  if (progressText) progressText->SetText(ProgressText(progress));
}

// DrawPathDemo
// -------------------------------------------------------------------------------------

void DrawPathDemo::Start() {
  if (!movingPoint) return;
  // The target is fixed once, from the local position at start; with the defaults the point takes
  // 1.5 s out and 1.5 s back.
  Engine::TransformTweens::Move(movingPoint.Get(), movingPoint->LocalPosition() + offset,
                                halfPeriod, /*local=*/true)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Yoyo);
}

void DrawPathDemo::LateUpdate() {
  if (drawPath) drawPath->RendererPath();
}

// MoveFollowPathDemo -----------------------------------------------------------------------------

void MoveFollowPathDemo::Start() {
  if (!path || !mover || steps < 1) return;
  step_ = 0;
  mover->SetPosition(path->GetPos(0.0f));
  if (!stepByKey) NextStep();
}

void MoveFollowPathDemo::Update() {
  // A press while a step is still running is dropped, so steps do not overlap.
  if (stepByKey && Engine::Input::GetKeyDown(Engine::KeyCode::RightArrow) && !tween_.IsActive()) {
    NextStep();
  }
}

void MoveFollowPathDemo::NextStep() {
  if (!path || !mover || steps < 1) return;
  if (step_ >= steps) {  // round again from the start
    step_ = 0;
    mover->SetPosition(path->GetPos(0.0f));
  }
  const Engine::Vec3 to = path->GetPos(static_cast<float>(step_ + 1) / steps);
  // Straight-line distance over speed: 3 units at 15 per second take 0.2 s.
  const float duration = velocity > 0 ? glm::distance(mover->Position(), to) / velocity : 0.0f;
  // Counted when the move begins, so step_ is the step the mover is heading for.
  ++step_;
  tween_ = Engine::TransformTweens::Move(mover.Get(), to, duration, /*local=*/false)
               .SetEase(Engine::Ease::Linear);
  if (!stepByKey) tween_.OnComplete(Bind(this, &MoveFollowPathDemo::NextStep));
}

// DemoDragObject ---------------------------------------------------------------------------------

void DemoDragObject::Start() {
  if (!dragObject) return;
  dragObject->SetHorizontal(horizontal);
  dragObject->SetVertical(vertical);
  dragObject->Init();
}

}  // namespace Zenk::ActionLib
