/*
 * Moves its object in LateUpdate to a point on a named bone, converting skeleton units into the
 * parent's local space and keeping the object's own local z.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonRenderers.h"

namespace Engine {

void BoneFollower::LateUpdate() {
  GameObject* parent = gameObject()->Parent();
  if (!parent || boneName.empty()) return;
  Engine::Skeleton* skeleton = nullptr;
  float scale = 1.0f;
  if (auto* ui = parent->GetComponent<SkeletonGraphic>()) {
    skeleton = ui->Skeleton();
  } else if (auto* world = parent->GetComponent<SkeletonAnimation>()) {
    skeleton = world->Skeleton();
    // A pixelsPerUnit of 50 gives a scale of 0.02; zero or less falls back to 0.01. A UI skeleton
    // keeps the scale of 1.
    scale = world->pixelsPerUnit > 0 ? 1.0f / world->pixelsPerUnit : 0.01f;
  }
  if (!skeleton) return;
  const Bone* bone = skeleton->FindBone(boneName);
  if (!bone) return;
  const Vec2 at = bone->LocalToWorld(offset);
  const Vec3 local(at.x * scale, at.y * scale, transform()->LocalPosition().z);
  transform()->SetLocalPosition(local);  // the parent's local space: its pivot is the origin
  if (followRotation) transform()->SetLocalEulerAngles({0, 0, bone->WorldRotation()});
}

}  // namespace Engine
