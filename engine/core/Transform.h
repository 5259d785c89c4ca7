// Transform: position, rotation and scale of a GameObject relative to its parent, with the
// world values derived from the chain of parents. Rotations are full 3D quaternions; Euler
// angles are in degrees and apply z first, then x, then y. Every GameObject has exactly one.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  /// The world scale, as far as a scale survives rotations of the parents.
  Vec3 LossyScale() const;

  /// Local space of this transform to world space, and back.
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

  /// The parent's transform, or null for a root.
  Transform* Parent() const;

  /// Bumped whenever this transform or one of its parents moves; lets caches notice.
  uint64_t Version() const { return version_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();  // this transform and its whole subtree

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 localToWorld_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
};

}  // namespace Engine
