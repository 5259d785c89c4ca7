#include "engine/physics2d/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The interval of the corners' projections on `axis`.
void Project(const std::array<Vec2, 4>& corners, Vec2 axis, float& lo, float& hi) {
  lo = hi = glm::dot(corners[0], axis);
  for (size_t i = 1; i < 4; ++i) {
    const float d = glm::dot(corners[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// Separating axis test over the edge normals of `axes` (a box's two edge directions suffice:
// opposite edges are parallel).
bool SeparatedAlongEdgesOf(const Shape2D& axes, const Shape2D& a, const Shape2D& b) {
  for (size_t i = 0; i < 2; ++i) {
    const Vec2 edge = axes.corners[i + 1] - axes.corners[i];
    const Vec2 normal(-edge.y, edge.x);
    if (glm::dot(normal, normal) <= 0) continue;  // a flat box: the other axes decide
    float aLo, aHi, bLo, bHi;
    Project(a.corners, normal, aLo, aHi);
    Project(b.corners, normal, bLo, bHi);
    if (aHi < bLo || bHi < aLo) return true;
  }
  return false;
}

bool BoxBox(const Shape2D& a, const Shape2D& b) {
  return !SeparatedAlongEdgesOf(a, a, b) && !SeparatedAlongEdgesOf(b, a, b);
}

float DistanceSquaredToSegment(Vec2 p, Vec2 s0, Vec2 s1) {
  const Vec2 d = s1 - s0;
  const float len2 = glm::dot(d, d);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - s0, d) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec2 q = s0 + d * t - p;
  return glm::dot(q, q);
}

bool BoxCircle(const Shape2D& box, const Shape2D& circle) {
  // Inside: the centre is on the same side of every edge (either winding: a mirrored box
  // turns the other way round).
  int positive = 0, negative = 0;
  for (size_t i = 0; i < 4; ++i) {
    const float side =
        Cross(box.corners[(i + 1) % 4] - box.corners[i], circle.center - box.corners[i]);
    if (side > 0) ++positive;
    if (side < 0) ++negative;
  }
  if (positive == 0 || negative == 0) return true;
  const float r2 = circle.radius * circle.radius;
  for (size_t i = 0; i < 4; ++i) {
    if (DistanceSquaredToSegment(circle.center, box.corners[i], box.corners[(i + 1) % 4]) <= r2)
      return true;
  }
  return false;
}

}  // namespace

Shape2D Shape2D::Circle(Vec2 center, float radius) {
  Shape2D s;
  s.circle = true;
  s.center = center;
  s.radius = std::abs(radius);
  s.bounds = Rect{center.x - s.radius, center.y - s.radius, 2 * s.radius, 2 * s.radius};
  return s;
}

Shape2D Shape2D::Box(Vec2 center, Vec2 halfX, Vec2 halfY) {
  Shape2D s;
  s.center = center;
  s.corners = {center - halfX - halfY, center + halfX - halfY, center + halfX + halfY,
               center - halfX + halfY};
  Vec2 lo = s.corners[0], hi = s.corners[0];
  for (const Vec2& c : s.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  s.bounds = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return s;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  if (!BoundsOverlap(a.bounds, b.bounds)) return false;
  if (a.circle && b.circle) {
    const Vec2 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (a.circle) return BoxCircle(b, a);
  if (b.circle) return BoxCircle(a, b);
  return BoxBox(a, b);
}

}  // namespace Engine
