// CustomPath: a path of cubic Bezier segments through point objects. The path object's children,
// in order, are the points; each point's child 0 is its incoming handle and child 1 its outgoing
// handle (a point without handles is its own handle). Segment i runs from point i to i + 1.
//
// The segment lengths are measured once, when the path is built (Awake, or MeasureLengths()
// after a builder moved the points): each segment is sampled as a polyline, finer and finer,
// until the length is within 0.1 % of the curve's; nothing measures them at run time.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Zenk::ActionLib {

class CustomPath : public Engine::Component {
 public:
  /// Declared with the path; nothing reads them at run time.
  int division = 5;
  static constexpr float delta = 0.05f;

  const std::vector<float>& PathLengths() const { return pathLengths_; }
  float TotalLength() const { return totalLength_; }
  /// Stores lengths measured elsewhere (one per segment).
  void SetPathLengths(std::vector<float> lengths);
  /// Measures and stores the lengths of the segments from the points as they are now.
  void MeasureLengths();
  /// Number of points (children), and of segments.
  int PointCount() const;
  int SegmentCount() const { return PointCount() > 1 ? PointCount() - 1 : 0; }

  /// Point object number `order`; null when there is none.
  Engine::GameObject* GetPoint(int order) const;
  /// A fraction `t` of the whole length as (segment, fraction within it). No lengths: (-1, 1).
  /// A fraction on a boundary gives the end of the earlier segment; above 1, (last, 1).
  std::pair<int, float> GetInfoPath(float t) const;
  /// The point at fraction `totalDelta` of the path's length.
  Engine::Vec3 GetPos(float totalDelta) const;
  /// The point at Bezier parameter `segmentDelta` of segment `pathOrder`. A segment that does not
  /// exist gives the first point (or the path's own position without points), logged.
  Engine::Vec3 GetPos(int pathOrder, float segmentDelta) const;
  /// The Bezier point at `segmentDelta` between two path points.
  static Engine::Vec3 GetPos(Engine::GameObject* startPoint, Engine::GameObject* endPoint,
                             float segmentDelta);
  /// The Bezier curve through its four control points at `t`.
  static Engine::Vec3 Bezier(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3,
                             float t);
  /// The length of a cubic Bezier curve within a relative error of `tolerance`.
  static double MeasureBezier(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3,
                              double tolerance = 1e-4);

 protected:
  void Awake() override;

 private:
  std::vector<float> pathLengths_;
  float totalLength_ = 0;
};

}  // namespace Zenk::ActionLib
