// The value side of a tweener: what it reads at its start and writes at every step. The engine
// calls a value only while the tween's target lives, so a value may hold a raw pointer to the
// target itself; anything else it reaches must go through a Ref.
#pragma once

#include <functional>
#include <utility>

#include "engine/math/Math.h"

namespace Engine {

class TweenValue {
 public:
  virtual ~TweenValue() = default;
  /// Takes the start value; called once, when the tween first plays (after its delay).
  virtual void Start() = 0;
  /// Writes the value at eased progress `t`; `increments` is the number of whole changes to
  /// add on top (incremental loops), 0 otherwise.
  virtual void Apply(float t, int increments) = 0;
  /// Relative tweens read their end as an offset from the start.
  virtual void SetRelative(bool relative) { (void)relative; }
};

// Arithmetic of the value types a property tween can carry.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec4 TweenLerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) { return Lerp(a, b, t); }
inline float TweenAdd(float a, float b) { return a + b; }
inline Vec2 TweenAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 TweenAdd(Vec3 a, Vec3 b) { return a + b; }
inline Vec4 TweenAdd(Vec4 a, Vec4 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float TweenScale(float a, float k) { return a * k; }
inline Vec2 TweenScale(Vec2 a, float k) { return a * k; }
inline Vec3 TweenScale(Vec3 a, float k) { return a * k; }
inline Vec4 TweenScale(Vec4 a, float k) { return a * k; }
inline Color TweenScale(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
inline float TweenSub(float a, float b) { return a - b; }
inline Vec2 TweenSub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 TweenSub(Vec3 a, Vec3 b) { return a - b; }
inline Vec4 TweenSub(Vec4 a, Vec4 b) { return a - b; }
inline Color TweenSub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

/// A value read through a getter and written through a setter, from its start to `end`.
template <class T>
class PropertyValue final : public TweenValue {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  PropertyValue(Getter getter, Setter setter, T end)
      : setter_(std::move(setter)), to_(end), getter_(std::move(getter)), end_(end) {}

  void Start() override {
    start_ = getter_ ? getter_() : T{};
    to_ = relative_ ? TweenAdd(start_, end_) : end_;
    change_ = TweenSub(to_, start_);
  }
  void Apply(float t, int increments) override {
    T v = TweenLerp(start_, to_, t);
    if (increments != 0) v = TweenAdd(v, TweenScale(change_, static_cast<float>(increments)));
    setter_(v);
  }
  void SetRelative(bool relative) override { relative_ = relative; }

 private:
  // What every step reads first, together.
  Setter setter_;
  T start_{};
  T to_;
  Getter getter_;
  T end_;
  T change_{};
  bool relative_ = false;
};

/// A number that only exists in the tween: `onUpdate` gets it at every step.
class FloatValue final : public TweenValue {
 public:
  FloatValue(float from, float to, std::function<void(float)> onUpdate)
      : from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}
  void Start() override {}
  void Apply(float t, int increments) override {
    const float v = from_ + (to_ - from_) * (t + static_cast<float>(increments));
    if (onUpdate_) onUpdate_(v);
  }

 private:
  float from_, to_;
  std::function<void(float)> onUpdate_;
};

}  // namespace Engine
