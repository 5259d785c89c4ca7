/*
 * Holds the working pose of one skeleton and composes local bone values into transforms in
 * skeleton space. The constructor links bones and slots to the shared data by index, takes the
 * setup pose and composes it once. Later changes to local values reach the world fields when
 * UpdateWorldTransform runs again. Bones, slots and the current skin point into the data that
 * data_ keeps alive.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

// The first matrix column (a, c) is where the x axis points, so a = 0 and c = 2 give 90 degrees
// whatever the length.
float Bone::WorldRotation() const { return std::atan2(c, a) * kRadToDeg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->Bones().size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->Bones()[i];
    bones_[i].parent = bones_[i].data->parent;
  }
  slots_.resize(data_->Slots().size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data = &data_->Slots()[i];
    slots_[i].bone = slots_[i].data->bone;
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  const int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  const int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
  const SkinData* skin = nullptr;
  if (!name.empty()) {
    skin = data_->FindSkin(name);
    if (!skin) {
      Log::Error(fmt::format("Skeleton '{}': no skin '{}'", data_->Name(), name));
      return false;
    }
  }
  skin_ = skin;
  // Resolved attachments may still belong to the former skin, so every slot is looked up again
  // under the name it has.
  for (Slot& slot : slots_) SetAttachment(slot, std::string(slot.attachmentName));
  return true;
}

void Skeleton::SetAttachment(Slot& slot, std::string_view attachment) {
  if (slot.attachmentName != attachment) slot.attachmentName = attachment;
  slot.attachment = nullptr;
  if (attachment.empty()) return;
  // The index comes from the slot's address, so the argument must be an element of slots_ and not
  // a copy.
  const int index = static_cast<int>(&slot - slots_.data());
  if (skin_) slot.attachment = skin_->Find(index, attachment);
  if (!slot.attachment) slot.attachment = data_->DefaultSkin().Find(index, attachment);
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& bone : bones_) {
    bone.x = bone.data->x;
    bone.y = bone.data->y;
    bone.rotation = bone.data->rotation;
    bone.scaleX = bone.data->scaleX;
    bone.scaleY = bone.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& slot : slots_) {
    slot.color = slot.data->color;
    SetAttachment(slot, slot.data->attachment);
  }
}

void Skeleton::UpdateWorldTransform() {
  for (Bone& bone : bones_) {
    const float r = bone.rotation * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // The local matrix is scale first, then rotation: 90 degrees with scaleX 2 and scaleY 1 gives
    // about (0 -1; 2 0).
    const float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
    const float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    if (bone.parent < 0) {
      bone.a = la;
      bone.b = lb;
      bone.c = lc;
      bone.d = ld;
      bone.worldX = bone.x;
      bone.worldY = bone.y;
      continue;
    }
    // The parent has a lower index, so its world values are already those of this pass.
    const Bone& p = bones_[static_cast<size_t>(bone.parent)];
    bone.a = p.a * la + p.b * lc;
    bone.b = p.a * lb + p.b * ld;
    bone.c = p.c * la + p.d * lc;
    bone.d = p.c * lb + p.d * ld;
    bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
    bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
  }
}

}  // namespace Engine
