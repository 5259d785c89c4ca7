// TutorialManager: the hand pointer that shows a child what to tap, or where to drag, once the
// child has not touched the screen for a while. One overlay, made on first use from the
// template "Tutorial Canvas"; screens and mini-games ask it to point at a fixed point, at a
// moving object, or along a drag, and call Stop() as soon as the child does the right thing.
//
// A hint waits `delayStartTime` (3 s) without a new touch before it first shows, stays until
// the next new touch, then waits `noReactTime` (5 s) before it shows again, until Stop().
// Idle time is real time (a paused game still counts it); the tap runs on real time, the drag
// hint on the game's time. Only a touch in its first frame counts: a finger held down or
// sliding neither resets the wait nor hides the hand.
//
// [SECTION] Scene data  [SECTION] Hints  [SECTION] Building blocks
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace Zenk::Tutorial {

class TutorialManager : public Engine::Behaviour {
 public:
  /// The resource name of the overlay's template.
  static constexpr const char* kTemplateName = "Tutorial Canvas";

  // [SECTION] Scene data (set by the template) ----------------------------------------------------
  /// The pointer: its world position is the point shown, its x scale its facing.
  Engine::Ref<Engine::RectTransform> pointerTrans;
  /// The hand picture inside the pointer; its anchored position makes the tap.
  Engine::Ref<Engine::RectTransform> imageTrans;
  /// The hand's offset from the point at the top of a tap.
  Engine::Vec2 vt{100, -100};
  /// Seconds of each half of a tap.
  float moveTime = 0.5f;
  std::string sortingLayer = "Default";
  int orderInLayer = 0;

  /// The overlay, made from "Tutorial Canvas" when there is none (a destroyed one counts as
  /// none). Null only when the template is missing or has no TutorialManager (logged).
  static TutorialManager* Instance();

  float DelayStartTime() const { return delayStartTime_; }
  void SetDelayStartTime(float v) { delayStartTime_ = v; }
  float NoReactTime() const { return noReactTime_; }
  void SetNoReactTime(float v) { noReactTime_ = v; }
  /// World units per second along a drag hint.
  float PointerVelocity() const { return pointerVelocity_; }
  void SetPointerVelocity(float v) { pointerVelocity_ = v; }

  // [SECTION] Hints -------------------------------------------------------------------------------
  /// Tap hint at a fixed world point. `isRight` false mirrors the hand.
  void StartPointer(Engine::Vec3 pos, bool isRight = true);
  /// Tap hint that follows an object's world position every frame. Stop() before the target
  /// goes; a target found gone ends the hint (logged).
  void StartPointer(Engine::GameObject* target, bool isRight = true);
  /// Drag hint: the pointer slides from `startPos` to `endPos`, over and over.
  void StartPointer(Engine::Vec3 startPos, Engine::Vec3 endPos, bool isRight = true);
  /// Ends every hint at the end of this frame (a hint started later in this frame too).
  void Stop();

  /// Restarts the idle wait: `onNoReact` once the wait time passes without a new touch; each
  /// new touch starts the wait over. Replaces the idle wait that was running.
  void WaitUserNoReact(std::function<void()> onNoReact);
  /// Re-arms a hint without making it a first showing again.
  void StartPointerLoop(Engine::Vec3 pos, bool isRight = true);
  void StartPointerLoop(Engine::GameObject* target, bool isRight = true);
  void StartPointerLoop(Engine::Vec3 startPos, Engine::Vec3 endPos, bool isRight = true);

  // [SECTION] Building blocks -------------------------------------------------------------------
  /// Shows the pointer at a world point with its facing; with `isAnim` the hand taps.
  void SetupPointer(Engine::Vec3 position, bool isRight, bool isAnim = true);
  /// One tap (down and up in `moveTime` each, real time), then again, until killed.
  void AnimPointerImage();
  /// Slides the pointer from `startPos` to `endPos` at PointerVelocity(), looping from the start.
  void MovePointer(Engine::Vec3 startPos, Engine::Vec3 endPos);
  /// Hides the pointer and kills its tweens; routines go on.
  void StopPointer();
  /// A touch began this frame.
  static bool CheckUserClick();
  /// Gives the overlay canvas the current main camera.
  void AttachCamera();

  /// Shown now.
  bool IsPointerShown() const;
  /// True from a StartPointer until the hint has been shown once.
  bool IsFirstTime() const { return isFirstTime_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Engine::Routine IEWaitUserNoReact(std::function<void()> onNoReact);
  Engine::Routine IEWaitUserClick(std::function<void()> onUserClick);
  Engine::Routine IEFollow(Engine::Ref<Engine::GameObject> target);
  Engine::Routine IEStopAtEndOfFrame();
  /// Starts the tap wait of a shown hint; on the touch, hides it and calls `rearm`.
  void WaitTapThen(std::function<void(TutorialManager*)> rearm);
  void SetFacing(bool isRight);

  float delayStartTime_ = 3.0f;
  float noReactTime_ = 5.0f;
  float pointerVelocity_ = 7.0f;
  bool isFirstTime_ = false;
  Engine::RoutineHandle waitUserNoReactCorou_;
  Engine::RoutineHandle followCorou_;
  Engine::EventHandle sceneLoaded_;
  bool attachedOnce_ = false;
};

}  // namespace Zenk::Tutorial
