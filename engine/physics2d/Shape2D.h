// Shape2D: a collider's outline in world space (a circle, or a box as four corners, which
// covers rotation, scale and the skew a rotated parent with a non-uniform scale can give), and
// the overlap tests between them. Touching edges count as overlapping.
#pragma once

#include <array>

#include "engine/math/Math.h"

namespace Engine {

struct Shape2D {
  bool circle = false;
  Vec2 center{0, 0};
  float radius = 0;               // circles
  std::array<Vec2, 4> corners{};  // boxes, in order around the outline
  Rect bounds;                    // the axis-aligned box around the shape

  static Shape2D Circle(Vec2 center, float radius);
  /// A box from its center and its two half-extent axes (the box spans center +- x +- y).
  static Shape2D Box(Vec2 center, Vec2 halfX, Vec2 halfY);
};

/// True when the two shapes overlap or touch.
bool Overlaps(const Shape2D& a, const Shape2D& b);

/// True when the bounds of two shapes overlap or touch.
inline bool BoundsOverlap(const Rect& a, const Rect& b) {
  return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

}  // namespace Engine
