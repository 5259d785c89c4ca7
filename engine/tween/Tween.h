// Tween: a handle to a tweener, a sequence or a delayed call living in the world's TweenEngine.
// Handles are small values, safe to copy and to keep: once the tween is killed (or completes),
// every operation on an old handle does nothing and IsActive() is false, even after its pooled
// slot serves another tween. A default-made handle is "none".
//
//   Tween t = TransformTweens::MoveLocal(tr, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack);
//   t.OnComplete(Bind(this, &Door::Opened));
//
// Timing: a tween made during frame N first updates in frame N+1 and takes its start value then
// (after its delay). A killed tween's OnComplete never runs.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace Engine {

class Object;

enum class LoopType : uint8_t {
  Restart,      ///< every loop plays from the start again
  Yoyo,         ///< odd loops play backwards
  Incremental,  ///< every loop goes on from where the last one ended
};

class Tween {
 public:
  Tween() = default;

  /// True while the tween exists: made and not yet killed or completed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// True once it has started (its delay has passed and its start value was taken).
  bool IsStarted() const;
  /// Part of a sequence (then the sequence drives it, and killing it is refused).
  bool IsNested() const;

  /// The ease of the whole tween; Back's overshoot or Elastic's amplitude, and Elastic's period.
  Tween SetEase(Ease ease, float overshoot = Easing::kBackOvershoot, float period = 0) const;
  /// A custom curve in place of a named ease.
  Tween SetEase(EaseCurve curve) const;
  /// Seconds to wait before the tween starts (and takes its start value).
  Tween SetDelay(float seconds) const;
  /// Number of plays (-1: endless) and how each one follows the last.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// True: real time, ignoring the game's time scale. False (default): scaled time.
  Tween SetIgnoreTimeScale(bool ignore) const;
  /// The end value is an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  /// The object this tween animates (kill by target finds it; it is dropped once it dies).
  Tween SetTarget(Object* target) const;

  Tween OnStart(std::function<void()> fn) const;
  Tween OnUpdate(std::function<void()> fn) const;
  /// After every loop (also the last).
  Tween OnStepComplete(std::function<void()> fn) const;
  Tween OnComplete(std::function<void()> fn) const;
  /// When the tween goes away for any reason: completed, killed, or its target destroyed.
  Tween OnKill(std::function<void()> fn) const;

  void Pause() const;
  void Play() const;
  /// Jumps to the end, running what remains of its callbacks, then ends. Endless loops: nothing.
  void Complete() const;
  /// Ends the tween at once; with `complete`, first as Complete() does.
  void Kill(bool complete = false) const;

  /// One loop's duration (without delay), or all loops (-1 for endless).
  float Duration(bool includeLoops = false) const;
  float Delay() const;
  int Loops() const;
  int CompletedLoops() const;
  /// Seconds played since it started, delay excluded, all loops.
  float Elapsed() const;
  /// The target, null when there is none or it has been destroyed.
  Object* Target() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenEngine;
  Tween(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}

  uint32_t index_ = 0;
  uint64_t serial_ = 0;
};

/// A tween made of tweens placed on one timeline. A tween put in a sequence gets its start value
/// when the sequence reaches it, and the leftover of a step carries into what follows.
class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Adds `t` at the end. `t` must be fresh: not started, not in a sequence.
  Sequence Append(Tween t) const;
  /// Adds `t` at the start time of the last tween, interval or callback added.
  Sequence Join(Tween t) const;
  /// Adds `t` at `atTime` seconds.
  Sequence Insert(float atTime, Tween t) const;
  Sequence AppendInterval(float seconds) const;
  /// Moves everything later by `seconds`.
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> fn) const;
  Sequence InsertCallback(float atTime, std::function<void()> fn) const;

 private:
  friend class TweenEngine;
  Sequence(uint32_t index, uint64_t serial) : Tween(index, serial) {}
};

}  // namespace Engine
