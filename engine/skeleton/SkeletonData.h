// SkeletonData: one skeleton file (docs/skeleton-format.md) read and checked: bones, slots,
// skins of region attachments and keyed animations. Shared by every skeleton made from it and
// never changed after loading.
//
// Loading by name reads the data asset "skeletons/<name>" through Resources, merges a file that
// extends another over it, and checks every name. A file that is missing, does not parse, or
// names something that is not there is refused with one error line naming the file and the
// place; the name then gives null (said once per world).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"

namespace Engine {

struct BoneData {
  std::string name;
  int parent = -1;  ///< index of the parent bone (earlier in the list); -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  ///< setup attachment name; empty: none
  Color color;
};

/// A region picture placed in its bone's space; the corners are ready for drawing.
struct AttachmentData {
  std::string name;
  std::string picture;
  SpriteRef sprite;
  std::array<Vec2, 4> corners{};  ///< in bone space: bottom-left, bottom-right, top-right, top-left
  std::array<Vec2, 4> uvs{};
  Color color;
};

struct SkinData {
  std::string name;
  /// Per slot index, the attachments of that slot in this skin.
  std::vector<std::vector<AttachmentData>> slots;
  const AttachmentData* Find(int slot, std::string_view attachment) const;
};

/// The shape of the way from one key to the next.
struct Curve {
  enum class Kind { Linear, Stepped, Eased, Bezier } kind = Kind::Linear;
  Ease ease = Ease::Linear;
  std::array<float, 4> bezier{};
  /// Progress in [0, 1] to the value's share.
  float Apply(float t) const;
};

struct Key2 {
  float time = 0;
  Vec2 value{0};
  Curve curve;
};
struct ColorKey {
  float time = 0;
  Color color;
  Curve curve;
};
struct AttachmentKey {
  float time = 0;
  std::string name;  ///< empty: nothing shown
};

struct BoneTimeline {
  enum class Kind { Rotate, Translate, Scale } kind = Kind::Rotate;
  int bone = 0;
  std::vector<Key2> keys;  ///< rotate uses value.x
};
struct SlotColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;
};
struct SlotAttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct EventData {
  float time = 0;
  std::string name;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotColorTimeline> colors;
  std::vector<SlotAttachmentTimeline> attachments;
  std::vector<EventData> events;  ///< in time order

  float Duration() const { return duration; }
};

class SkeletonData {
 public:
  /// The skeleton "skeletons/<name>", loaded and checked once per world; null when refused.
  static std::shared_ptr<const SkeletonData> Load(std::string_view name);
  /// Reads a merged file; on failure returns null and says where in `error` ("place: what").
  static std::shared_ptr<SkeletonData> Parse(std::string name, const Json& json,
                                             std::string& error);

  const std::string& Name() const { return name_; }
  const std::vector<BoneData>& Bones() const { return bones_; }
  const std::vector<SlotData>& Slots() const { return slots_; }
  const std::vector<SkinData>& Skins() const { return skins_; }
  const std::vector<Animation>& Animations() const { return animations_; }

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  /// Null when there is no skin of that name.
  const SkinData* FindSkin(std::string_view name) const;
  const SkinData& DefaultSkin() const { return skins_.front(); }
  const Animation* FindAnimation(std::string_view name) const;

 private:
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkinData> skins_;  ///< "default" first
  std::vector<Animation> animations_;
};

}  // namespace Engine
