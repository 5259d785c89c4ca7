// CircleCollider2D: a circle of `Radius` around `Offset` in the object's local space. Its world
// radius is scaled by the larger of the object's world x and y scales, so it stays a circle.
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  /// Negative radii count as their magnitude.
  void SetRadius(float radius) { radius_ = std::abs(radius); }

  Shape2D WorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
