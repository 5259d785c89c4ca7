#include "game/guidance/CustomPath.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Zenk::ActionLib {

using Engine::GameObject;
using Engine::Vec3;

namespace {

Vec3 PositionOf(const GameObject* go) { return go->transform()->Position(); }

/// A point's handle (0 incoming, 1 outgoing), or the point itself when it has none.
Vec3 Handle(const GameObject* point, size_t index) {
  return point->ChildCount() > index ? PositionOf(point->Child(index)) : PositionOf(point);
}

// In double and about the first point, so that far from the origin the samples do not jitter
// by float rounding (which a fine polyline would add up into length).
double Polyline(const glm::dvec3 (&c)[4], int n) {
  double length = 0;
  glm::dvec3 prev = c[0];
  for (int k = 1; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    const double s = 1.0 - t;
    const glm::dvec3 next =
        s * s * s * c[0] + 3.0 * s * s * t * c[1] + 3.0 * s * t * t * c[2] + t * t * t * c[3];
    length += glm::distance(prev, next);
    prev = next;
  }
  return length;
}

}  // namespace

void CustomPath::Awake() { MeasureLengths(); }

void CustomPath::SetPathLengths(std::vector<float> lengths) {
  pathLengths_ = std::move(lengths);
  totalLength_ = 0;
  for (float l : pathLengths_) totalLength_ += l;
}

void CustomPath::MeasureLengths() {
  std::vector<float> lengths;
  for (int i = 0; i < SegmentCount(); ++i) {
    const GameObject* a = GetPoint(i);
    const GameObject* b = GetPoint(i + 1);
    lengths.push_back(static_cast<float>(
        MeasureBezier(PositionOf(a), Handle(a, 1), Handle(b, 0), PositionOf(b))));
  }
  SetPathLengths(std::move(lengths));
}

double CustomPath::MeasureBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, double tolerance) {
  // A finer polyline is never shorter and its error falls about fourfold per halving, so once
  // a halving adds less than `tolerance` of the length, what is left is a third of that.
  const glm::dvec3 origin(p0);
  const glm::dvec3 c[4] = {glm::dvec3(0.0), glm::dvec3(p1) - origin, glm::dvec3(p2) - origin,
                           glm::dvec3(p3) - origin};
  int n = 8;
  double coarse = Polyline(c, n);
  while (n < (1 << 16)) {
    n *= 2;
    const double fine = Polyline(c, n);
    const bool settled = fine - coarse <= tolerance * fine;
    coarse = fine;
    if (settled) break;
  }
  return coarse;
}

int CustomPath::PointCount() const { return static_cast<int>(gameObject()->ChildCount()); }

GameObject* CustomPath::GetPoint(int order) const {
  if (order < 0 || order >= PointCount()) return nullptr;
  return gameObject()->Child(static_cast<size_t>(order));
}

std::pair<int, float> CustomPath::GetInfoPath(float t) const {
  if (pathLengths_.empty()) return {-1, 1.0f};
  float d = totalLength_ * t;
  for (size_t i = 0; i < pathLengths_.size(); ++i) {
    const float length = pathLengths_[i];
    if (d > length) {
      d -= length;
      continue;
    }
    // A segment without length has its whole span at one point.
    return {static_cast<int>(i), length > 0 ? d / length : 1.0f};
  }
  return {static_cast<int>(pathLengths_.size()) - 1, 1.0f};
}

Vec3 CustomPath::GetPos(float totalDelta) const {
  const auto [segment, fraction] = GetInfoPath(totalDelta);
  return GetPos(segment, fraction);
}

Vec3 CustomPath::GetPos(int pathOrder, float segmentDelta) const {
  GameObject* a = GetPoint(pathOrder);
  GameObject* b = GetPoint(pathOrder + 1);
  if (!a || !b) {
    Engine::Log::Error(
        fmt::format("CustomPath '{}': no segment {} among {}", Name(), pathOrder, SegmentCount()));
    GameObject* first = GetPoint(0);
    return first ? PositionOf(first) : transform()->Position();
  }
  return GetPos(a, b, segmentDelta);
}

Vec3 CustomPath::GetPos(GameObject* startPoint, GameObject* endPoint, float segmentDelta) {
  return Bezier(PositionOf(startPoint), Handle(startPoint, 1), Handle(endPoint, 0),
                PositionOf(endPoint), segmentDelta);
}

Vec3 CustomPath::Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float s = 1.0f - t;
  return s * s * s * p0 + 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t * p3;
}

}  // namespace Zenk::ActionLib
