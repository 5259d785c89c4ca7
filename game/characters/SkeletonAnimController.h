// SkeletonAnimController: the thin layer between game code and the skeleton runtime. It plays
// one named animation at a time on track 0, looped or once, tells listeners when animations
// start, end and reach their timed events, calls a completion once a one-shot has run its
// length, pauses and resumes, changes the skin and sets the drawing order.
//
// The timing routines run on a host (the controller itself unless one is given) and count the
// game's scaled frame time while not paused, so a pause stretches a one-shot's end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/skeleton/SkeletonRenderers.h"

namespace Zenk::Animation {

class SkeletonAnimController : public Engine::Behaviour {
 public:
  /// One animation by name, with the times (seconds from its start, ascending) of its events.
  struct SkeletonAnim {
    std::string animName;
    std::vector<float> eventTime;
  };
  /// One skin by name.
  struct SkinAnim {
    std::string skinName;
  };

  /// (animation name, cut off by another animation).
  Engine::Event<const std::string&, bool> OnEndAnim;
  /// (animation name, event index from 0).
  Engine::Event<const std::string&, int> OnEvent;
  Engine::Event<const std::string&> OnStartAnim;

  /// The runtime's time scale when not paused.
  float timeScaleDefault = 1.0f;

  /// Initialises once (later calls do nothing): finds the renderer on this object (the world
  /// one first, else the UI one) and, whenever any animation starts, resets the skeleton to its
  /// setup pose. Without a host the controller hosts its own routines.
  void InitValue(Engine::Behaviour* host = nullptr);
  /// Plays `anim` on track 0 after stopping the current one; ignored before InitValue.
  void PlayAnimation(const SkeletonAnim& anim, bool isLoop, bool hasEvent = false,
                     std::function<void()> onComplete = {});
  /// Stops the timing routines and reports the current animation as cut off; the skeleton
  /// keeps showing it until another is set.
  void StopCurrentAnimation();
  /// Sets the skin, resets the slots and refreshes a UI renderer at once. Before InitValue it
  /// initialises first (without a host).
  void SetSkin(const std::string& skin);
  /// Pausing stops the runtime's time and the timing routines' clocks.
  void PauseAnim(bool pause);
  /// The sorting layer (and order) of the world renderer; nothing for a UI renderer.
  void SetAnimOrder(const std::string& layerName, int sortingOrder);
  void SetAnimOrder(const std::string& layerName);

  /// Raises OnEvent(animName, i) at each of `animTime` (see the header comment).
  Engine::Routine WaitEventAnim(std::vector<float> animTime, std::string animName);
  /// After `animTime` seconds: idle, tracks cleared, OnEndAnim(animName, false), onComplete.
  Engine::Routine WaitEventEnd(float animTime, std::string animName,
                               std::function<void()> onComplete);

  Engine::SkeletonAnimation* skeletonAnimation() const { return skeletonAnimation_.Get(); }
  Engine::SkeletonGraphic* skeletonGraphic() const { return skeletonGraphic_.Get(); }
  /// The runtime's state and skeleton of the renderer found at InitValue (null before, or
  /// when its skeleton was refused).
  Engine::AnimationState* AnimationState() const;
  Engine::Skeleton* Skeleton() const;
  /// The current animation's name; empty when none.
  const std::string& CurrentAnim() const { return currentAnim_; }
  bool IsPause() const { return isPause_; }
  bool Loop() const { return loop_; }
  bool IsInit() const { return isInit_; }

 private:
  static Engine::Routine EventTimer(Engine::Ref<SkeletonAnimController> self,
                                    std::vector<float> animTime, std::string animName);
  static Engine::Routine EndTimer(Engine::Ref<SkeletonAnimController> self, float animTime,
                                  std::string animName, std::function<void()> onComplete);
  Engine::Behaviour* Host() const;
  void StopRoutine(Engine::RoutineHandle& handle);

  Engine::Ref<Engine::SkeletonAnimation> skeletonAnimation_;
  Engine::Ref<Engine::SkeletonGraphic> skeletonGraphic_;
  bool isPause_ = false;
  bool loop_ = false;
  Engine::RoutineHandle eventAnimCorou_;
  Engine::RoutineHandle endAnimCorou_;
  std::string currentAnim_;
  Engine::Ref<Engine::Behaviour> host_;
  bool isInit_ = false;
  std::uint64_t playSerial_ = 0;
};

/// Demo: plays one animation, looped, whenever a key is pressed.
class TestAnim : public Engine::Behaviour {
 public:
  Engine::Ref<SkeletonAnimController> controller;
  SkeletonAnimController::SkeletonAnim anim;
  Engine::KeyCode key = Engine::KeyCode::Space;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Zenk::Animation
