// TweenerExtra: the record a looping effect of TweenManager keeps up to date. Each step of the
// effect is one tween whose completion starts the next, and the record always holds the step
// that runs now, so killing `tweener` stops the whole effect.
//
// The effect hands out a TweenerExtraRef: a generational handle (engine/core/Handle.h) to its
// record in the table of running effects, a plain value to copy and keep. While the effect goes
// on, `handle->tweener` is the step that runs now; once it has ended (its last step completed,
// or a step killed, or its target gone) the record is gone and the handle reads a tweener of
// none. The effect's own steps reach the record through the same handle.
#pragma once

#include <cstddef>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Zenk::Common {

struct TweenerExtra {
  Engine::Tween tweener;
};

class TweenerExtraRef {
 public:
  TweenerExtraRef() = default;
  TweenerExtraRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): "no effect"
  /// True for the handle of an effect that was started (running or ended).
  explicit operator bool() const { return static_cast<bool>(id_); }
  bool operator==(std::nullptr_t) const { return !*this; }

  /// The effect as it is now: an empty record once it has ended.
  TweenerExtra Read() const {
    const TweenerExtra* record = Table().Get(id_);
    return record ? *record : TweenerExtra{};
  }
  struct View {
    TweenerExtra record;
    const TweenerExtra* operator->() const { return &record; }
  };
  View operator->() const { return {Read()}; }
  /// True while the effect goes on.
  bool Running() const { return Table().Get(id_) != nullptr; }

  // For the effects of TweenManager --------------------------------------------------------
  /// A new effect's record.
  static TweenerExtraRef Start() {
    TweenerExtraRef ref;
    ref.id_ = Table().Add(TweenerExtra{});
    return ref;
  }
  /// Makes `step` the step that runs now and ends the effect when that step is killed before
  /// it completes (a completed step has already handed over to the next, or ends the effect).
  /// A step of an effect that has ended is killed at once.
  void Run(Engine::Tween step) const {
    TweenerExtra* record = Table().Get(id_);
    if (!record) {
      step.Kill();
      return;
    }
    record->tweener = step;
    const TweenerExtraRef self = *this;
    step.OnKill([self, step] {
      if (const TweenerExtra* now = Table().Get(self.id_); now && now->tweener == step) self.End();
    });
  }
  /// Ends the effect: every copy of the handle reads it as ended.
  void End() const { Table().Remove(id_); }

 private:
  // The running effects (the main thread's), made on first use and never freed.
  static Engine::HandleTable<TweenerExtra>& Table() {
    TJ_ASSERT_MAIN_THREAD();
    static auto* table = new Engine::HandleTable<TweenerExtra>();
    return *table;
  }
  Engine::Handle id_;
};

}  // namespace Zenk::Common
