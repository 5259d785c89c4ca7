// Skeleton: one posed copy of a SkeletonData: bones with their current local values and world
// transforms, slots with their current attachment and colour, and the current skin.
//
// A slot shows the attachment of its current name found in the current skin, else in the
// default skin. Animations write local values; UpdateWorldTransform then composes them down
// the tree (parents come before children).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  ///< local pose
  /// World transform in skeleton space: (a b; c d) and the position.
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  Vec2 WorldPosition() const { return {worldX, worldY}; }
  /// Rotation of the bone's x axis in skeleton space, in degrees.
  float WorldRotation() const;
  Vec2 LocalToWorld(Vec2 p) const {
    return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
  }
};

struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  Color color;
  std::string attachmentName;                  ///< empty: nothing shown
  const AttachmentData* attachment = nullptr;  ///< resolved through the skins
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  /// In draw order (first at the back).
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  /// Sets the skin by name (slots keep their attachment names, now looked up in it); an unknown
  /// name logs an error naming the skeleton and keeps the skin. Empty: only the default skin.
  bool SetSkin(std::string_view name);
  const SkinData* Skin() const { return skin_; }
  /// The skin's name, or empty for the default skin alone.
  std::string SkinName() const { return skin_ ? skin_->name : std::string(); }

  /// Shows `attachment` (empty: nothing) in the slot; a name no skin has shows nothing.
  void SetAttachment(Slot& slot, std::string_view attachment);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  /// Tint of the whole skeleton.
  Color color = Color::White();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const SkinData* skin_ = nullptr;
};

}  // namespace Engine
