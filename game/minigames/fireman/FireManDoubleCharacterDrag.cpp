/*
 * Turns pointer input into the pair's x position. Drags and taps share one path: the first touch
 * is used up to start the game, then the screen point becomes a local x and is checked against the
 * limits. A drag then sets x at once, while a tap starts a timed run. Both share the run tween and
 * the current direction, so a new move stops the old run before it turns the pair.
 */
#include "game/minigames/fireman/FireManDoubleCharacterDrag.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/guidance/DragFollowPath.h"
#include "game/minigames/fireman/FireManManager.h"

namespace Game::Scripts::FireMan {

void FireManDoubleCharacterDrag::Awake() {
  rectTransform_ = Engine::RectTransform::Of(gameObject());
  // A group set earlier through SetCanvasGroup is kept.
  if (!canvasGroup_) canvasGroup_ = gameObject()->GetComponent<Engine::CanvasGroup>();
  canvas_ = Engine::FindObjectOfType<Engine::Canvas>();
}

void FireManDoubleCharacterDrag::OnBeginDrag(Engine::PointerEventData&) {
  if (auto* group = canvasGroup_.Get()) group->SetBlocksRaycasts(false);
  gameObject()->SetAsLastSibling();
}

void FireManDoubleCharacterDrag::OnEndDrag(Engine::PointerEventData&) {
  // Reading locked_ here keeps a lock that was made in the middle of a drag.
  if (auto* group = canvasGroup_.Get()) group->SetBlocksRaycasts(!locked_);
}

void FireManDoubleCharacterDrag::Lock() {
  locked_ = true;
  if (auto* group = canvasGroup_.Get()) group->SetBlocksRaycasts(false);
}

bool FireManDoubleCharacterDrag::FirstTouch() {
  if (!firstTimeDrag_) return false;
  // Cleared before the delay starts, so StartGame is scheduled once; a second touch within that
  // delay already moves the pair.
  firstTimeDrag_ = false;
  Engine::Tweens::DelayedCall(firstTouchDelaySeconds, Engine::Bind(this, [](auto*) {
                                if (FireManManager* game = FireManManager::Instance()) {
                                  game->StartGame();
                                }
                              }));
  return true;
}

void FireManDoubleCharacterDrag::OnDrag(Engine::PointerEventData& data) {
  if (FirstTouch()) return;
  const float x = LocalXAt(data.position);
  // Checked before StopRun, so a finger outside the limits leaves a run to a tapped spot going.
  if (!InLimits(x)) return;
  StopRun();
  // Must come before SetX: Head compares x with the present position, and after the move the two
  // would be equal and the pair would not turn.
  Head(x);
  SetX(x);
}

void FireManDoubleCharacterDrag::TapAt(Engine::Vec2 screen) {
  if (FirstTouch()) return;
  const float x = LocalXAt(screen);
  if (!InLimits(x)) return;
  // Distance over speed keeps the pace constant: from -300 to 400 is 700 / 1400 = 0.5 s. The floor
  // of 1 avoids dividing by zero.
  RunTo(x, std::abs(x - X()) / std::max(runSpeed, 1.0f));
}

// Does not check the limits itself; TapAt does that before calling.
void FireManDoubleCharacterDrag::RunTo(float x, float seconds, std::function<void()> onArrive) {
  StopRun();
  Head(x);
  run_ = Engine::TransformTweens::MoveAxis(transform(), Engine::Axis::X, x, seconds)
             .SetEase(Engine::Ease::Linear)
             .OnComplete(Engine::Bind(
                 this, [onArrive = std::move(onArrive)](FireManDoubleCharacterDrag* self) {
                   // Arrived: the pair stands holding the sheet, ready to run either way.
                   self->currentDirection_ = kNoDirection;
                   // Idle comes before onArrive, so an animation started by the callback is not
                   // overwritten.
                   if (FireManDoubleCharacter* pair = self->doubleCharacter.Get()) pair->Idle();
                   if (onArrive) onArrive();
                 }));
}

// Leaves currentDirection_ alone, so a new move the same way goes on with the run animation
// instead of restarting it.
void FireManDoubleCharacterDrag::StopRun() {
  if (run_.IsActive()) run_.Kill();
  run_ = {};
}

// Acts only on a change of direction, because OnDrag calls it for each accepted event and would
// otherwise restart the animation each time. An x equal to the present one changes nothing.
void FireManDoubleCharacterDrag::Head(float x) {
  FireManDoubleCharacter* pair = doubleCharacter.Get();
  const float here = X();
  if (x > here && currentDirection_ != kRight) {
    if (pair) pair->MoveRight();
    currentDirection_ = kRight;
  } else if (x < here && currentDirection_ != kLeft) {
    if (pair) pair->MoveLeft();
    currentDirection_ = kLeft;
  }
}

void FireManDoubleCharacterDrag::ClapHand() {
  // A run left going would switch the pair to Idle on arrival and cut the clapping short.
  StopRun();
  if (FireManDoubleCharacter* pair = doubleCharacter.Get()) pair->ClapHand();
}

float FireManDoubleCharacterDrag::X() const { return transform()->LocalPosition().x; }

void FireManDoubleCharacterDrag::SetX(float x) {
  Engine::Vec3 p = transform()->LocalPosition();
  p.x = x;
  transform()->SetLocalPosition(p);
}

float FireManDoubleCharacterDrag::LocalXAt(Engine::Vec2 screen) const {
  const Engine::Vec3 world = Zenk::ActionLib::PointerWorldPoint(screen);
  const Engine::Transform* parent = transform()->Parent();
  // Without a parent, local and world coordinates are the same.
  return parent ? parent->InverseTransformPoint(world).x : world.x;
}

}  // namespace Game::Scripts::FireMan
