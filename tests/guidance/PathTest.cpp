// Bezier paths: measured lengths against the curve's true length, locating a fraction of the
// path (boundaries included), points on the curve, the polyline drawn, and the rectangle tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/guidance/CustomPath.h"
#include "game/guidance/DrawPath.h"
#include "game/guidance/RectDetection.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Zenk::ActionLib::CustomPath;
using Zenk::ActionLib::DrawPath;
using Zenk::ActionLib::RectDetection;

namespace {

// The true length: Gauss-Legendre (5 points) on |B'(t)| over many small intervals, in double.
double ReferenceLength(Vec3 p0f, Vec3 p1f, Vec3 p2f, Vec3 p3f) {
  // The points are widened to double before any arithmetic, so the reference adds no float
  // rounding of its own.
  const glm::dvec3 p0(p0f), p1(p1f), p2(p2f), p3(p3f);
  auto speed = [&](double t) {
    const double s = 1 - t;
    // This is the derivative of the cubic Bezier; the integral of its length over t from 0 to 1 is
    // the curve's length.
    const glm::dvec3 d = 3 * s * s * (p1 - p0) + 6 * s * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    return glm::length(d);
  };
  // Nodes and weights are those for the interval from -1 to 1, so the weights add up to 2.
  const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                       0.9061798459386640};
  const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                       0.4786286704993665, 0.2369268850561891};
  // Where the speed drops to zero, as at a cusp, its graph has a kink that the rule fits badly;
  // short intervals confine that error to a tiny part of the sum.
  const int n = 4000;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double a = double(i) / n, b = double(i + 1) / n;
    // Each node is mapped to its interval as midpoint plus half the width times x, and the weight
    // is scaled by the same half width.
    for (int k = 0; k < 5; ++k) sum += w[k] * speed((a + b) / 2 + (b - a) / 2 * x[k]) * (b - a) / 2;
  }
  return sum;
}

// One cubic segment: p0 and p3 are its ends, p1 and p2 its handles. The name only labels a
// failure.
struct Curve {
  std::string name;
  Vec3 p0, p1, p2, p3;
};

TEST(PathLengthTest, EverySegmentIsMeasuredWithinATenthOfAPercent) {
  // The shapes are hard in different ways. The cusp's speed is zero at t = 0.5, the loop ends
  // where it starts so its chord is 0, and the last curve is about 0.03 long near 1000, where
  // neighbouring floats lie about 0.00006 apart, some 0.2 percent of the length.
  const std::vector<Curve> curves = {
      {"straight", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
      {"gentle arc", {0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}},
      {"S bend", {-3, 0, 0}, {0, 6, 0}, {0, -6, 0}, {3, 0, 0}},
      {"hairpin", {0, 0, 0}, {10, 10, 0}, {-10, 10, 0}, {0.5f, 0, 0}},
      {"cusp", {0, 0, 0}, {4, 3, 0}, {0, 3, 0}, {4, 0, 0}},
      {"loop", {0, 0, 0}, {6, 6, 0}, {-6, 6, 0}, {0, 0, 0}},
      {"short and far",
       {1000, 1000, 0},
       {1000.01f, 1000, 0},
       {1000.02f, 1000.01f, 0},
       {1000.03f, 1000, 0}},
  };
  for (const Curve& c : curves) {
    const double truth = ReferenceLength(c.p0, c.p1, c.p2, c.p3);
    const double measured = CustomPath::MeasureBezier(c.p0, c.p1, c.p2, c.p3);
    EXPECT_NEAR(measured, truth, truth * 1e-3) << c.name;
  }
  // With all four points equal the length must be exactly 0, and a relative tolerance would say
  // nothing here.
  EXPECT_EQ(CustomPath::MeasureBezier({1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}), 0.0);
}

class PathTest : public TestSupport::UiWorldTest {
 protected:
  /// A path object with points at `at`; handles a third of the way to the neighbours
  /// (straight segments) unless `curved`.
  CustomPath* MakePath(const std::vector<Vec3>& at, bool curved = false) {
    GameObject* go = GameObject::Create("Path");
    auto* path = go->AddComponent<CustomPath>();
    for (size_t i = 0; i < at.size(); ++i) {
      GameObject* p = GameObject::Create("P" + std::to_string(i), go);
      p->transform()->SetPosition(at[i]);
      // An end point has no neighbour on one side and stands in for it, so that handle sits on the
      // point itself, apart from any bend.
      const Vec3 prev = i > 0 ? at[i - 1] : at[i];
      const Vec3 next = i + 1 < at.size() ? at[i + 1] : at[i];
      const Vec3 bend = curved ? Vec3(0, 1, 0) : Vec3(0);
      // The order matters: In must be child 0 and Out child 1. When curved, In goes up and Out
      // down by 1, so a segment from (0, 0) to (3, 0) gets handles (1, -1) and (2, 1), an S shape.
      GameObject::Create("In", p)->transform()->SetPosition(at[i] + (prev - at[i]) / 3.0f + bend);
      GameObject::Create("Out", p)->transform()->SetPosition(at[i] + (next - at[i]) / 3.0f - bend);
    }
    path->MeasureLengths();
    return path;
  }
};

TEST_F(PathTest, LengthsAreMeasuredPerSegmentFromThePointsAndTheirHandles) {
  CustomPath* path = MakePath({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, /*curved=*/true);
  ASSERT_EQ(path->PathLengths().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    GameObject* a = path->GetPoint(i);
    GameObject* b = path->GetPoint(i + 1);
    // A segment runs from a point through its own Out handle and the next point's In handle to the
    // next point.
    const double truth =
        ReferenceLength(a->transform()->Position(), a->Child(1)->transform()->Position(),
                        b->Child(0)->transform()->Position(), b->transform()->Position());
    EXPECT_NEAR(path->PathLengths()[i], truth, truth * 1e-3);
  }
  EXPECT_FLOAT_EQ(path->TotalLength(), path->PathLengths()[0] + path->PathLengths()[1]);
}

TEST_F(PathTest, GetInforPathGivesTheSegmentAndFractionAtItsBoundaries) {
  CustomPath* path = MakePath({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  // Setting the lengths by hand makes the fractions exact. The total is 4, so t = 0.5 lies 2 units
  // along: past the first segment's 1, and 1 of 3 into the second. A t above 1 is held at the
  // path's end.
  path->SetPathLengths({1, 3});
  struct Case {
    float t;
    int segment;
    float fraction;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0},
                                         {0.125f, 0, 0.5f},
                                         {0.25f, 0, 1},  // on the boundary: the earlier's end
                                         {0.5f, 1, 1.0f / 3},
                                         {1, 1, 1},
                                         {1.5f, 1, 1}}) {
    const auto [segment, fraction] = path->GetInfoPath(c.t);
    EXPECT_EQ(segment, c.segment) << c.t;
    EXPECT_FLOAT_EQ(fraction, c.fraction) << c.t;
  }
  path->SetPathLengths({});
  // With no lengths there is no segment to name, so the index is -1 and the fraction 1.
  EXPECT_EQ(path->GetInfoPath(0.5f), std::make_pair(-1, 1.0f));
  path->SetPathLengths({0, 2});  // a segment without length gives no NaN
  // At t = 0 the fraction within the empty segment would be 0 divided by 0.
  const auto [s0, f0] = path->GetInfoPath(0);
  EXPECT_EQ(s0, 0);
  EXPECT_FALSE(std::isnan(f0));
}

TEST_F(PathTest, PointsLieOnTheCurveFromEndToEnd) {
  CustomPath* path = MakePath({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  EXPECT_NEAR(glm::distance(path->GetPos(0.0f), Vec3(0, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(path->GetPos(1.0f), Vec3(2, 2, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(path->GetPos(0.5f), Vec3(2, 0, 0)), 0, 1e-4);  // halfway: the corner
  // The path is 4 units long, so a quarter is 1 unit, the middle of the first segment. The
  // tolerance leaves room for the error of the measured lengths.
  EXPECT_NEAR(glm::distance(path->GetPos(0.25f), Vec3(1, 0, 0)), 0, 1e-3);
  // No such segment: the first point, and an error line instead of a crash.
  EXPECT_EQ(path->GetPos(5, 0.5f), Vec3(0, 0, 0));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "no segment 5"));
}

TEST_F(PathTest, DrawPathLaysPointNumbPointsEndingAtThePathsEnd) {
  CustomPath* path = MakePath({{0, 0, 0}, {5, 0, 0}});
  auto* draw = path->gameObject()->AddComponent<DrawPath>();
  draw->line = path->gameObject()->AddComponent<LineRenderer>();
  draw->path = path;
  draw->pointNumb = 5;
  draw->RendererPath();
  const std::vector<Vec3>& pts = draw->line->Points();
  ASSERT_EQ(pts.size(), 5u);
  // The last point is put on the path's end instead of at 4/5, so the final gap is 2 units where
  // the others are 1.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(pts[k].x, k, 1e-3);  // k / 5 of 5 units
  EXPECT_NEAR(pts[4].x, 5, 1e-5);
}

TEST_F(PathTest, RectDetectionCountsTheLeftAndBottomEdgesButNotTheRightAndTop) {
  RectTransform* ui = MakeRect("Area", Root(), {100, 50}, {200, 100});  // world centre (1, 0.5)
  // The scale turns canvas units into world units: centre (100, 50) and size (200, 100) become a 2
  // by 1 rectangle with its lower left corner at the origin.
  RectDetection area(ui, 0.01f);
  EXPECT_NEAR(area.rect.x, 0, 1e-5);
  EXPECT_NEAR(area.rect.y, 0, 1e-5);
  EXPECT_NEAR(area.rect.width, 2, 1e-5);
  EXPECT_NEAR(area.rect.height, 1, 1e-5);
  area.rect = {0, 0, 2, 1};  // exact edges for the cases below
  struct Case {
    Vec3 p;
    bool in;
  };
  for (const Case& c : std::vector<Case>{{{0, 0.5f, 0}, true},
                                         {{2, 0.5f, 0}, false},
                                         {{1, 0, 0}, true},
                                         {{1, 1, 0}, false},
                                         {{0, 0, 0}, true},
                                         {{1.999f, 0.999f, 0}, true},
                                         {{-0.001f, 0.5f, 0}, false}}) {
    EXPECT_EQ(area.CheckIn(c.p), c.in) << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(area.NearPos({1.2f, 0.3f, 7}), Vec3(1.2f, 0.3f, 7));
  // Each axis is clamped by itself and z is kept. The result lies on the right edge, which CheckIn
  // counts as outside, so a nearest point need not pass that test.
  EXPECT_EQ(area.NearPos({5, -3, 7}), Vec3(2, 0, 7));
  RectTransform* inside = MakeRect("Inside", Root(), {150, 60}, {10, 10});
  RectTransform* outside = MakeRect("Outside", Root(), {-150, 60}, {10, 10});
  EXPECT_TRUE(area.CheckIn(inside));
  EXPECT_FALSE(area.CheckIn(outside));
  // ChangeRect makes the area take over the given element's rectangle, so the element that was
  // outside is now within it.
  area.ChangeRect(outside);
  EXPECT_TRUE(area.CheckIn(outside));
}

}  // namespace
