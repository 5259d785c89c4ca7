// BoxCollider2D: a rectangle of `Size` around `Offset` in the object's local space; it turns
// and scales with the object's world transform.
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 Size() const { return size_; }
  /// Negative sizes count as their magnitude.
  void SetSize(Vec2 size) { size_ = glm::abs(size); }

  Shape2D WorldShape() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace Engine
