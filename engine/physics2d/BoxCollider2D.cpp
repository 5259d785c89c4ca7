/*
 * Places a box collider's local offset and size in world space.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/Transform.h"

namespace Engine {

Shape2D BoxCollider2D::WorldShape() const {
  const Mat4& m = transform()->LocalToWorld();
  // With w = 1 the centre is translated; the half axes use w = 0, so they only turn and scale.
  const Vec4 center = m * Vec4(Offset(), 0, 1);
  const Vec4 halfX = m * Vec4(size_.x * 0.5f, 0, 0, 0);
  const Vec4 halfY = m * Vec4(0, size_.y * 0.5f, 0, 0);
  return Shape2D::Box(Vec2(center), Vec2(halfX), Vec2(halfY));
}

}  // namespace Engine
