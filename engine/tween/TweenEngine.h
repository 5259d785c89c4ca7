// TweenEngine: the world's tweens, sequences and delayed calls, pooled, and stepped once per
// frame by a Phase::Animate system at SystemOrder::kTweens (after Update and routines).
//
// [SECTION] Frame rules
// - A tween made during frame N is first stepped in frame N+1: it starts (after its delay) and
//   takes its start value then. Scaled tweens step by Time::DeltaTime(), real-time ones by
//   Time::UnscaledDeltaTime(), so a time scale of 0 halts only the scaled ones.
// - A tween whose target has been destroyed is dropped without touching the target (only its
//   OnKill runs); inside a sequence such a tween is skipped and the sequence plays on.
// - An exception from a value or a callback is logged naming the tween and its target, and that
//   tween is killed; it never leaves the engine's update.
// - Slots are reused through a free list and the per-frame walk allocates nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

enum class TweenLogBehaviour { ErrorsOnly, Default, Verbose };

struct TweenSettings {
  /// Kept for the game's set-up; slots are always reused, which handles make safe.
  bool recycleTweens = true;
  /// On: a dead target's tween is dropped quietly. Off: it is dropped too (nothing ever touches
  /// a dead target), with a warning naming it.
  bool safeMode = true;
  TweenLogBehaviour logBehaviour = TweenLogBehaviour::Default;
  /// The ease of tweeners that were given none.
  Ease defaultEase = Easing::kDefault;
};

class TweenEngine final : public Service {
 public:
  explicit TweenEngine(World& world);
  ~TweenEngine() override;

  /// The engine of the world, or null when no world is alive.
  static TweenEngine* Current();

  void Configure(const TweenSettings& settings) { settings_ = settings; }
  const TweenSettings& Settings() const { return settings_; }
  /// Makes room for this many tweens at once without growing during play.
  void Reserve(int tweens);

  // Making tweens -----------------------------------------------------------------------------
  /// A tweener of `value` over `duration`, animating `target` (may be null).
  Tween NewTweener(Object* target, std::unique_ptr<TweenValue> value, float duration);
  Sequence NewSequence();
  /// Calls `fn` after `delay` seconds; real time unless `ignoreTimeScale` is false.
  Tween NewDelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

  // Killing -----------------------------------------------------------------------------------
  /// Kills every tween whose target is `target`; returns how many.
  int KillTarget(const Object* target, bool complete = false);
  /// Kills every tween, sequence and pending delayed call.
  int KillAll(bool complete = false);

  /// Tweens alive now (sequences count once, with what they hold).
  int ActiveCount() const;
  /// Slots made so far (live and free): the pool's size.
  size_t PoolSize() const { return slots_.size(); }

  /// One frame's step; the engine's system calls it.
  void Update();

 private:
  friend class Tween;
  friend class Sequence;
  enum class Kind : uint8_t { Tweener, Sequence, Callback };
  struct Slot;
  struct Item {
    double start = 0;
    Slot* child = nullptr;  // null: a callback
    std::function<void()> callback;
    bool done = false;  // callback: fired in this pass
  };
  // Hot fields first: the frame step of a plain tweener reads only the first cache lines.
  struct Slot {
    uint64_t serial = 0;  // 0 while free
    Kind kind = Kind::Tweener;
    bool killed = false, paused = false, started = false, complete = false;
    bool ignoreTimeScale = false, hasTarget = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    int loops = 1, completedLoops = 0;
    double duration = 0, delay = 0, position = 0;
    int64_t createdFrame = 0;
    Slot* parent = nullptr;
    std::unique_ptr<TweenValue> value;
    Ref<Object> target;
    float overshoot = Easing::kBackOvershoot, period = 0;
    std::function<void()> onUpdate;
    EaseCurve curve;
    std::function<void()> onStart, onStepComplete, onComplete, onKill;
    uint32_t index = 0;
    // Sequences: items sorted by start time (stable), the current position on the timeline.
    std::vector<Item> items;
    double lastStart = 0, seqPos = 0;
  };

  Slot* Find(const Tween& t);
  const Slot* Find(const Tween& t) const;
  Slot& Allocate(Kind kind);
  void Release(Slot& s);
  Tween HandleOf(const Slot& s) const { return Tween(s.index, s.serial); }

  // Moves `s` to `pos` seconds on its own timeline (delay included), firing what it passes.
  void Goto(Slot& s, double pos);
  void Render(Slot& s, int loop, double local);
  void WalkSequence(Slot& s, double p);
  void RewindSequence(Slot& s);
  float Eased(const Slot& s, float t) const;
  double Span(const Slot& s) const;  // delay + all loops; endless counts once
  // Runs a callback of `s`; it may kill `s` or replace itself.
  void Call(Slot& s, std::function<void()> Slot::*which);
  void Kill(Slot& s, bool complete);
  void KillChildren(Slot& s);
  bool Alive(const Slot& s) const { return s.serial != 0 && !s.killed; }
  // Runs `fn` on `s`, turning an exception into a logged error and a kill.
  template <class F>
  void Guard(Slot& s, F&& fn);
  std::string Describe(const Slot& s) const;
  void AddItem(Slot& seq, double start, Slot* child, std::function<void()> callback);
  bool Adoptable(Slot& seq, const Tween& t, Slot** child);

  TweenSettings settings_;
  std::deque<Slot> slots_;  // stable addresses: callbacks may add tweens mid-walk
  std::vector<uint32_t> free_;
  std::vector<Slot*> active_;  // roots, in the order they were made
  bool needsCompact_ = false;
  bool updating_ = false;
};

template <class F>
inline void TweenEngine::Guard(Slot& s, F&& fn) {
  try {
    fn();
  } catch (...) {
    Log::Error(fmt::format("Exception in {}: {}", Describe(s), CurrentExceptionText()));
    if (!Alive(s)) return;
    try {
      Kill(s, false);
    } catch (...) {
      Log::Error(fmt::format("Exception in {}: {}", Describe(s), CurrentExceptionText()));
    }
  }
}

}  // namespace Engine
