/*
 * Places a circle collider's local offset and radius in world space.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/core/Transform.h"

namespace Engine {

Shape2D CircleCollider2D::WorldShape() const {
  const Mat4& m = transform()->LocalToWorld();
  const Vec4 center = m * Vec4(Offset(), 0, 1);
  const float sx = glm::length(Vec2(m * Vec4(1, 0, 0, 0)));
  const float sy = glm::length(Vec2(m * Vec4(0, 1, 0, 0)));
  // With axis lengths 2 and 3, a radius of 0.5 becomes 1.5.
  return Shape2D::Circle(Vec2(center), radius_ * std::max(sx, sy));
}

}  // namespace Engine
