/*
 * Builds a skeleton and its animation state from one shared data object, moves them through time
 * and turns the posed slots into quads. Initialize makes both and Clear drops both, so Valid can
 * test the skeleton alone. Time goes into the state first, Refresh then poses the bones and
 * updates their world transforms, and Draw reads the result without changing it.
 */
#include "engine/skeleton/SkeletonInstance.h"

namespace Engine {

bool SkeletonInstance::Initialize(const SkeletonSetup& setup, bool overwrite) {
  if (Valid() && !overwrite) return true;
  Clear();
  // Recorded before the failure returns, so EnsureInitialized does not load a refused name again
  // every frame.
  tried_ = setup.skeletonDataName;
  if (setup.skeletonDataName.empty()) return false;
  std::shared_ptr<const SkeletonData> data = SkeletonData::Load(setup.skeletonDataName);
  if (!data) return false;
  skeleton_ = std::make_unique<Engine::Skeleton>(data);
  state_ = std::make_unique<Engine::AnimationState>(data);
  state_->timeScale = setup.timeScale;
  if (!setup.initialSkinName.empty()) skeleton_->SetSkin(setup.initialSkinName);
  if (!setup.startingAnimation.empty()) {
    state_->SetAnimation(0, setup.startingAnimation, setup.startingLoop);
  }
  Refresh();
  return true;
}

// Leaves tried_ as it is: EnsureInitialized will not rebuild a cleared instance under the same
// name, only a call to Initialize will.
void SkeletonInstance::Clear() {
  state_.reset();
  skeleton_.reset();
}

void SkeletonInstance::Advance(float delta) {
  if (!Valid()) return;
  state_->Update(delta);
  if (!Valid()) return;  // a listener may have cleared it
  Refresh();
}

void SkeletonInstance::Refresh() {
  if (!Valid()) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonInstance::Draw(DrawList& list, const Mat4& toScreen, Color tint) const {
  if (!Valid()) return;
  // Orthographic: a flat skeleton maps to screen by an affine map of x and y.
  const float m00 = toScreen[0][0], m01 = toScreen[0][1];
  // The first index is the column, so m10 is the share of y that goes into screen x.
  const float m10 = toScreen[1][0], m11 = toScreen[1][1];
  const float m30 = toScreen[3][0], m31 = toScreen[3][1];
  const Color base{tint.r * skeleton_->color.r, tint.g * skeleton_->color.g,
                   tint.b * skeleton_->color.b, tint.a * skeleton_->color.a};
  const auto& bones = skeleton_->Bones();
  for (const Slot& slot : skeleton_->Slots()) {
    const AttachmentData* att = slot.attachment;
    if (!att || att->sprite->Empty()) continue;
    const Color color{base.r * slot.color.r * att->color.r, base.g * slot.color.g * att->color.g,
                      base.b * slot.color.b * att->color.b, base.a * slot.color.a * att->color.a};
    // Written as a negation so that a NaN alpha is skipped along with zero and negative ones.
    if (!(color.a > 0)) continue;
    const Bone& bone = bones[static_cast<size_t>(slot.bone)];
    std::array<Vec2, 4> corners;
    for (size_t i = 0; i < 4; ++i) {
      const Vec2 p = bone.LocalToWorld(att->corners[i]);
      corners[i] = Vec2(m00 * p.x + m10 * p.y + m30, m01 * p.x + m11 * p.y + m31);
    }
    list.AddQuad(corners, att->uvs, att->sprite->texture(), color);
  }
}

}  // namespace Engine
