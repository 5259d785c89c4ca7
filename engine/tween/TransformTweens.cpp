/*
 * Animates a transform's position, scale and rotation by building tweens for the engine. Plain
 * moves and scales go through Tweens::To with a getter and a setter; rotations, jumps and shakes
 * have their own TweenValue, which reads the transform in Start and works out the whole result
 * from progress in Apply. Nothing is added up from frame to frame, so progress may skip ahead or
 * go back, but Start has to come first. A null transform gives an empty handle.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

// The values below hold the raw transform: the engine calls them only while it lives.

Vec3 GetPosition(Transform* t, bool local) { return local ? t->LocalPosition() : t->Position(); }
void SetPosition(Transform* t, bool local, Vec3 p) {
  if (local) {
    t->SetLocalPosition(p);
  } else {
    t->SetPosition(p);
  }
}
int Index(Axis axis) { return axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2; }

// fmod keeps the sign and leaves a value between -360 and 360, so one turn either way is enough:
// 350 gives -10, -270 gives 90, and 180 or -180 stays as it is.
float WrapSigned180(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

class RotationValue final : public TweenValue {
 public:
  RotationValue(Transform* t, Vec3 angles, RotateMode mode, bool local)
      : t_(t), angles_(angles), mode_(mode), local_(local) {}

  void Start() override {
    startQ_ = local_ ? t_->LocalRotation() : t_->Rotation();
    startEuler_ = EulerFromQuat(startQ_);
    // Read by the two Fast modes; the AxisAdd modes use the angles as the turn itself. From 350 to
    // 10 this is -340, which Fast wraps to 20 and FastBeyond360 keeps.
    change_ = angles_ - startEuler_;
    if (mode_ == RotateMode::Fast) {
      for (int i = 0; i < 3; ++i) change_[i] = WrapSigned180(change_[i]);
    }
  }
  void Apply(float t, int increments) override {
    // Incremental loops repeat the change on top of itself: halfway through the third loop,
    // increments is 2 and k is 2.5.
    const float k = t + static_cast<float>(increments);
    Quat q;
    switch (mode_) {
      case RotateMode::Fast:
      case RotateMode::FastBeyond360: q = QuatFromEuler(startEuler_ + change_ * k); break;
      // The order of the product picks the axes: left of the start rotation the turn is about the
      // world or parent axes, right of it about the object's own.
      case RotateMode::WorldAxisAdd: q = QuatFromEuler(angles_ * k) * startQ_; break;
      case RotateMode::LocalAxisAdd: q = startQ_ * QuatFromEuler(angles_ * k); break;
    }
    if (local_) {
      t_->SetLocalRotation(q);
    } else {
      t_->SetRotation(q);
    }
  }

 private:
  Transform* t_;
  Vec3 angles_;
  RotateMode mode_;
  bool local_;
  Quat startQ_{1, 0, 0, 0};
  Vec3 startEuler_{0};
  Vec3 change_{0};
};

class JumpValue final : public TweenValue {
 public:
  JumpValue(Transform* t, Vec3 to, float power, int jumps, bool local)
      : t_(t), to_(to), power_(power), jumps_(std::max(jumps, 1)), local_(local) {}

  void Start() override { start_ = GetPosition(t_, local_); }
  void Apply(float t, int increments) override {
    (void)increments;
    Vec3 p = start_ + (to_ - start_) * t;
    // Each hop rises and falls on a parabola: up like OutQuad, down like InQuad.
    float hop = t * static_cast<float>(jumps_);
    // With 2 jumps at t = 0.75 hop is 1.5 here; its fraction 0.5 is the top of the second hop,
    // where 4 * 0.5 * 0.5 = 1 gives the full power.
    hop -= std::floor(hop);
    if (t >= 1) hop = 0;
    p.y += power_ * 4 * hop * (1 - hop);
    SetPosition(t_, local_, p);
  }

 private:
  Transform* t_;
  Vec3 to_;
  float power_;
  int jumps_;
  bool local_;
  Vec3 start_{0};
};

class ShakeValue final : public TweenValue {
 public:
  ShakeValue(Transform* t, float duration, float strength, int vibrato, float randomness,
             bool snapping, bool fadeOut)
      : t_(t),
        duration_(duration),
        strength_(strength),
        vibrato_(vibrato),
        randomness_(randomness),
        snapping_(snapping),
        fadeOut_(fadeOut) {}

  void Start() override {
    start_ = t_->LocalPosition();
    // At least two moves, one out and one back. A vibrato of 10 over 0.5 seconds gives 5 moves and
    // so 6 points, the first and last of them zero.
    const int moves = std::max(2, static_cast<int>(std::lround(vibrato_ * duration_)));
    points_.assign(1, Vec3(0));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < moves; ++i) {
      // With fadeOut and 5 moves the reach goes 1, 0.8, 0.6, 0.4 of the strength before the
      // closing zero.
      const float reach =
          fadeOut_ ? strength_ * (1 - static_cast<float>(i - 1) / static_cast<float>(moves))
                   : strength_;
      if (i > 1) angle = angle - 180 + Random::Range(-randomness_, randomness_);
      const float rad = angle * kDegToRad;
      points_.emplace_back(std::cos(rad) * reach, std::sin(rad) * reach, 0);
    }
    points_.emplace_back(0);  // ends where it began
  }
  void Apply(float t, int increments) override {
    (void)increments;
    const float segments = static_cast<float>(points_.size() - 1);
    const float at = std::clamp(t, 0.0f, 1.0f) * segments;
    // At t = 1 the index would be the last point, which has no successor; capping it makes f equal
    // 1 on the last segment and lands on that point.
    const size_t i = std::min(static_cast<size_t>(at), points_.size() - 2);
    const float f = at - static_cast<float>(i);
    Vec3 p = start_ + points_[i] + (points_[i + 1] - points_[i]) * f;
    if (snapping_) p = glm::round(p);
    t_->SetLocalPosition(p);
  }

 private:
  Transform* t_;
  float duration_, strength_;
  int vibrato_;
  float randomness_;
  bool snapping_, fadeOut_;
  Vec3 start_{0};
  std::vector<Vec3> points_;  // offsets from the start, one per move
};

}  // namespace

Tween TransformTweens::Move(Transform* t, Vec3 to, float duration, bool local) {
  if (!t) return {};
  return Tweens::To<Vec3>(
      t, [t, local] { return GetPosition(t, local); },
      [t, local](Vec3 p) { SetPosition(t, local, p); }, to, duration);
}

Tween TransformTweens::MoveAxis(Transform* t, Axis axis, float to, float duration, bool local) {
  if (!t) return {};
  const int i = Index(axis);
  return Tweens::To<float>(
      t, [t, local, i] { return GetPosition(t, local)[i]; },
      [t, local, i](float v) {
        // Read afresh for each write, so what other tweens do to the other two axes meanwhile is
        // kept.
        Vec3 p = GetPosition(t, local);
        p[i] = v;
        SetPosition(t, local, p);
      },
      to, duration);
}

Tween TransformTweens::Scale(Transform* t, Vec3 to, float duration) {
  if (!t) return {};
  return Tweens::To<Vec3>(
      t, [t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to, duration);
}

Tween TransformTweens::ScaleAxis(Transform* t, Axis axis, float to, float duration) {
  if (!t) return {};
  const int i = Index(axis);
  return Tweens::To<float>(
      t, [t, i] { return t->LocalScale()[i]; },
      [t, i](float v) {
        Vec3 s = t->LocalScale();
        s[i] = v;
        t->SetLocalScale(s);
      },
      to, duration);
}

Tween TransformTweens::Rotate(Transform* t, Vec3 angles, float duration, RotateMode mode,
                              bool local) {
  if (!t) return {};
  return Tweens::Custom(t, std::make_unique<RotationValue>(t, angles, mode, local), duration);
}

Sequence TransformTweens::Jump(Transform* t, Vec3 to, float power, int jumps, float duration,
                               bool local) {
  if (!t) return {};
  Sequence s = Tweens::NewSequence();
  // The path runs linear because the easing sits on the sequence, whose Unset ease resolves to the
  // engine's default.
  s.Append(Tweens::Custom(t, std::make_unique<JumpValue>(t, to, power, jumps, local), duration)
               .SetEase(Ease::Linear));
  // KillTarget skips nested tweens, so the sequence needs the target itself to be found.
  s.SetTarget(t);
  s.SetEase(Ease::Unset);  // the whole jump eases like any tweener
  return s;
}

Tween TransformTweens::ShakePosition(Transform* t, float duration, float strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut) {
  if (!t) return {};
  // Linear keeps the moves equally long.
  return Tweens::Custom(t,
                        std::make_unique<ShakeValue>(t, duration, strength, vibrato, randomness,
                                                     snapping, fadeOut),
                        duration)
      .SetEase(Ease::Linear);
}

}  // namespace Engine
