// BoneFollower: keeps an object on a bone of the skeleton renderer of its parent object (UI or
// world), after the skeletons have been advanced (LateUpdate). Used for hand anchors: what is
// parented to the follower moves with the hand. A bone the skeleton lacks leaves the object
// where it is.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class BoneFollower : public Behaviour {
 public:
  std::string boneName;
  /// A point in the bone's own space to follow instead of its origin (the middle of a hand
  /// rather than the wrist), in skeleton units.
  Vec2 offset{0, 0};
  /// Also turn with the bone (in the plane).
  bool followRotation = false;

 protected:
  void LateUpdate() override;
};

}  // namespace Engine
