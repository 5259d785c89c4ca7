/*
 * Moves one item by drag or by tap, and ends each try either placed on a target or back at its
 * home. Dragging is handled here, while a tap is passed to the shelf control, which is given the
 * item to pick. The placed flag closes the item to further moves, and the canvas group decides
 * whether touches reach it. Moves and scales are tweened with the transform as target, so one call
 * can stop them before a new action begins.
 */
#include "game/minigames/order1/OrderGame1Drag.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/guidance/DragFollowPath.h"
#include "game/minigames/order1/OrderGame1Manager.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"
#include "game/minigames/order1/OrderGame1State2.h"
#include "game/minigames/order1/OrderGame1Target.h"

namespace Game::Scripts::OrderGame1 {

using Zenk::Common::TweenManager;

namespace {
/// The wiggle of a lifted item: this many degrees each way, a swing this long.
constexpr float kWiggleDegrees = 8.0f;
constexpr float kWiggleSeconds = 0.25f;
constexpr float kLiftSeconds = 0.15f;
}  // namespace

void OrderGame1Drag::Awake() {
  canvasGroup_ = gameObject()->GetComponent<Engine::CanvasGroup>();
  if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<Engine::CanvasGroup>();
}

void OrderGame1Drag::OnEnable() {
  // Enabling the item again makes it playable afresh, even if it was placed before.
  correctItem_ = false;
  SetTakesTouches(true);
}

Engine::SpriteRef OrderGame1Drag::Picture() const {
  const auto* image = gameObject()->GetComponent<Engine::Image>();
  return image ? image->sprite() : nullptr;
}

bool OrderGame1Drag::TakesTouches() const { return canvasGroup_ && canvasGroup_->BlocksRaycasts(); }

void OrderGame1Drag::SetTakesTouches(bool takes) {
  if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetBlocksRaycasts(takes);
}

void OrderGame1Drag::StopTweens() {
  // This finds tweens by their target, which is why the tweens in this class set the transform as
  // theirs. Scale is left where it stopped, so callers set or tween it themselves.
  Engine::Tweens::Kill(transform());
  wiggle_.Kill();
  wiggle_ = {};
  lifted_ = false;
  transform()->SetLocalEulerAngles(Engine::Vec3(0));
}

void OrderGame1Drag::Lift() {
  if (correctItem_ || lifted_) return;
  StopTweens();
  lifted_ = true;
  gameObject()->SetAsLastSibling();
  Engine::Transform* t = transform();
  Engine::TransformTweens::Scale(t, Engine::Vec3(liftScale, liftScale, 1), kLiftSeconds)
      .SetTarget(t);
  // Starting at -8 degrees lets the yoyo loop swing evenly between -8 and 8, each swing taking
  // 0.25 seconds.
  t->SetLocalEulerAngles({0, 0, -kWiggleDegrees});
  wiggle_ = Engine::TransformTweens::Rotate(t, {0, 0, kWiggleDegrees}, kWiggleSeconds)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetTarget(t);
}

void OrderGame1Drag::PutDown() {
  if (!lifted_) return;
  // Also straightens the item, since the endless wiggle may be stopped at any angle.
  StopTweens();
  Engine::TransformTweens::Scale(transform(), Engine::Vec3(1), kLiftSeconds).SetTarget(transform());
}

void OrderGame1Drag::OnBeginDrag(Engine::PointerEventData&) {
  if (correctItem_) return;
  if (OrderGame1State2* phase = OrderGame1State2::Instance()) phase->StopHint();
  if (OrderGame1ShelvesState2Control* shelf = OrderGame1ShelvesState2Control::Instance()) {
    shelf->DragStarts(this);  // a drag puts down what a tap picked up
  }
  StopTweens();
  // A drag can interrupt a lift or a shrink halfway, so the size is set outright.
  transform()->SetLocalScale(Engine::Vec3(1));
  dragging_ = true;
  SetTakesTouches(false);  // the drop reaches what lies under the item
  gameObject()->SetAsLastSibling();
}

void OrderGame1Drag::OnDrag(Engine::PointerEventData& data) {
  if (!dragging_) return;
  const Engine::Vec3 p = Zenk::ActionLib::PointerWorldPoint(data.position);
  const Engine::Vec3 here = transform()->Position();
  // Only x and y follow the finger; z stays so the item keeps its depth.
  transform()->SetPosition({p.x, p.y, here.z});
}

void OrderGame1Drag::OnEndDrag(Engine::PointerEventData&) {
  if (!dragging_) return;
  // Cleared before the placed check, so an item placed during its drag does not remain marked as
  // dragging.
  dragging_ = false;
  if (correctItem_) return;  // a silhouette took it
  Fail();
}

void OrderGame1Drag::OnPointerClick(Engine::PointerEventData&) {
  // A click that arrives during a drag must not also pick the item up.
  if (correctItem_ || dragging_) return;
  if (OrderGame1ShelvesState2Control* shelf = OrderGame1ShelvesState2Control::Instance()) {
    shelf->Pick(this);
  }
}

void OrderGame1Drag::PlaceOn(OrderGame1Target* target) {
  if (!target || correctItem_) return;
  StopTweens();
  // Set ahead of the hop: the guard above then refuses a second placing, so the item scores once,
  // and OnEndDrag does not treat the drop as a failure.
  correctItem_ = true;
  target->SetFilled();
  SetTakesTouches(false);  // placed for good
  Engine::Transform* t = transform();
  auto* tweens = TweenManager::Instance();
  tweens->TweenJumpTime(t, target->transform()->Position(), hopHeight, 1, hopSeconds, false)
      .SetTarget(t);
  // Runs alongside the hop for the same time, so a lifted item at 1.15 lands at its normal size.
  Engine::TransformTweens::Scale(t, Engine::Vec3(1), hopSeconds).SetTarget(t);
  if (OrderGame1Manager* game = OrderGame1Manager::Instance()) game->AddScore();
  Own::AudioManager::Ins()->PlayCollectAud();
}

void OrderGame1Drag::Fail() {
  if (correctItem_) return;
  StopTweens();
  transform()->SetLocalScale(Engine::Vec3(1));
  // A drag has already turned touches off, but a failed tap has not.
  SetTakesTouches(false);
  Own::AudioManager::Ins()->PlayFailAud();
  TweenManager::Instance()->ShakeFail(transform(), Engine::Bind(this, [](OrderGame1Drag* self) {
                                        // Touches return before the hop home, so the child can
                                        // grab the item in flight; the new drag kills the hop
                                        // through its target. Without a home the item stays where
                                        // it was dropped but can still be used.
                                        self->SetTakesTouches(true);
                                        if (Engine::Transform* home = self->defaultPos.Get()) {
                                          Engine::Transform* t = self->transform();
                                          TweenManager::Instance()
                                              ->TweenJumpTime(t, home->Position(), self->hopHeight,
                                                              1, self->hopSeconds, false)
                                              .SetTarget(t);
                                        }
                                      }));
}

}  // namespace Game::Scripts::OrderGame1
