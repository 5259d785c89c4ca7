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
// - Slots are reused through a free list and the per-frame walk allocates nothing. What the
//   walk reads of a tween fits one cache line, kept in blocks apart from the callbacks and the
//   sequence's items, so that stepping many tweens reads memory in order.
#pragma once

#include <cstdint>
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
  size_t PoolSize() const { return size_; }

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
  // What the frame step of a tween reads, in one cache line; the rest is in its Cold record.
  struct alignas(64) Slot {
    double duration = 0, delay = 0, position = 0;
    std::unique_ptr<TweenValue> value;
    Handle target;              // no handle: no target
    uint32_t createdFrame = 0;  // the low bits of the frame it was made in
    int loops = 1, completedLoops = 0;
    uint32_t index = 0;
    Kind kind = Kind::Tweener;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    bool live : 1 = false;  // made and not yet released
    bool killed : 1 = false;
    bool paused : 1 = false;
    bool started : 1 = false;
    bool complete : 1 = false;
    bool ignoreTimeScale : 1 = false;
    bool mayUpdate : 1 = false;  // an OnUpdate was set
    bool curved : 1 = false;     // a custom curve was set
    bool nested : 1 = false;     // in a sequence, which drives it

    bool HasTarget() const { return static_cast<bool>(target); }
    Object* Target() const { return Object::Find(target); }
  };
  static_assert(sizeof(Slot) == 64, "a tween's hot fields fill one cache line");
  struct Cold {
    uint64_t serial = 0;  // 0 while free
    float overshoot = Easing::kBackOvershoot, period = 0;
    EaseCurve curve;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // Sequences: items sorted by start time (stable), the current position on the timeline.
    std::vector<Item> items;
    double lastStart = 0, seqPos = 0;
  };
  static constexpr uint32_t kBlockBits = 10;  // 1024 slots a block
  static constexpr uint32_t kBlockSize = 1u << kBlockBits;

  Slot& At(uint32_t index) { return hot_[index >> kBlockBits][index & (kBlockSize - 1)]; }
  Cold& ColdOf(const Slot& s) { return cold_[s.index >> kBlockBits][s.index & (kBlockSize - 1)]; }
  const Cold& ColdOf(const Slot& s) const { return const_cast<TweenEngine*>(this)->ColdOf(s); }
  Slot& Grow();  // a new free slot at the end of the pool

  Slot* Find(const Tween& t);
  const Slot* Find(const Tween& t) const;
  Slot& Allocate(Kind kind);
  void Release(Slot& s);
  Tween HandleOf(const Slot& s) const { return Tween(s.index, ColdOf(s).serial); }

  // Moves `s` to `pos` seconds on its own timeline (delay included), firing what it passes.
  void Goto(Slot& s, double pos);
  void Render(Slot& s, int loop, double local);
  void WalkSequence(Slot& s, double p);
  void RewindSequence(Slot& s);
  float Eased(const Slot& s, float t) const;
  double Span(const Slot& s) const;  // delay + all loops; endless counts once
  // Runs a callback of `s`; it may kill `s` or replace itself.
  void Call(Slot& s, std::function<void()> Cold::*which);
  void Kill(Slot& s, bool complete);
  void KillChildren(Slot& s);
  bool Alive(const Slot& s) const { return s.live && !s.killed; }
  // Runs `fn` on `s`, turning an exception into a logged error and a kill.
  template <class F>
  void Guard(Slot& s, F&& fn);
  std::string Describe(const Slot& s) const;
  void AddItem(Slot& seq, double start, Slot* child, std::function<void()> callback);
  bool Adoptable(Slot& seq, const Tween& t, Slot** child);

  TweenSettings settings_;
  // Blocks never move: callbacks may add tweens mid-walk.
  std::vector<std::unique_ptr<Slot[]>> hot_;
  std::vector<std::unique_ptr<Cold[]>> cold_;
  uint32_t size_ = 0;  // slots made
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
