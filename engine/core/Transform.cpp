/*
 * Keeps local position, rotation and scale, and derives world values through the chain of parents.
 * Setters mark the whole subtree dirty, and the matrix is rebuilt only when next read.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace Engine {

Transform* Transform::Parent() const {
  GameObject* p = gameObject()->Parent();
  return p ? p->transform() : nullptr;
}

void Transform::MarkDirty() {
  // Children are marked even if already dirty, because their versions must rise too.
  dirty_ = true;
  ++version_;
  GameObject* go = gameObject();
  for (size_t i = 0; i < go->ChildCount(); ++i) go->Child(i)->transform()->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  // Normalized so that the matrix built from it is a pure rotation.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    // Applied right to left: scale, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* parent = Parent();
    // Asking the parent first also refreshes any dirty ancestors.
    localToWorld_ = parent ? parent->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = Parent();
  // With an unrotated, unscaled parent at x = 10, world x = 12 is stored as local x = 2.
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = Parent();
  // Undoes the parent's world rotation, so that Rotation multiplies back to the requested one.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

}  // namespace Engine
