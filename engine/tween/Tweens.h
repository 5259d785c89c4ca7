// Tweens: the front door of the tween library (what game code calls). Everything acts on the
// current world's TweenEngine; with no world alive it returns "none" handles and does nothing.
//
//   Tweens::DelayedCall(2.0f, Bind(this, &Intro::Next));            // real time by default
//   Tweens::To<float>(group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, 0.3f);
//   Sequence s = Tweens::NewSequence();
//   s.Append(a).AppendInterval(0.5f).Append(b).AppendCallback(done);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class Tweens {
 public:
  /// Sets the library up for the game (safe mode, logging, default ease).
  static void Init(const TweenSettings& settings);
  /// Makes room for this many tweeners and sequences without growing during play.
  static void SetCapacity(int tweeners, int sequences);

  /// A tweener of a property read by `getter` and written by `setter`, towards `end`. The
  /// tween calls them only while `target` lives (when a target is given): let them reach the
  /// target and nothing else, or reach other objects through a Ref.
  template <class T>
  static Tween To(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                  float duration) {
    TweenEngine* e = TweenEngine::Current();
    if (!e) return {};
    return e->NewTweener(
        target, std::make_unique<PropertyValue<T>>(std::move(getter), std::move(setter), end),
        duration);
  }
  /// A tweener of any value (jumps, shakes, rotations, typing...).
  static Tween Custom(Object* target, std::unique_ptr<TweenValue> value, float duration);
  /// A number that only exists in the tween: `onUpdate` receives it at every step.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
  /// Types `text` letter by letter through `setter`, rich-text tags kept whole (Linear ease).
  static Tween TypeText(Object* target, std::function<void(const std::string&)> setter,
                        std::string text, float duration);
  /// Calls `fn` once after `delay` seconds, in real time unless `ignoreTimeScale` is false.
  /// Not bound to any object: only killing tweens (one, or all) cancels it.
  static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
  static Sequence NewSequence();

  /// Kills every tween of `target`; returns how many.
  static int Kill(const Object* target, bool complete = false);
  /// Kills every tween, sequence and pending delayed call; returns how many.
  static int KillAll(bool complete = false);
  /// Tweens, sequences and delayed calls alive now.
  static int ActiveCount();
};

}  // namespace Engine
