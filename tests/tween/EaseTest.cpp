/*
 * Checks Easing::Evaluate as a plain function of curve and time fraction, with no world or frames.
 * One test sweeps the enum for the shared end points, one compares chosen curves with exact
 * values, and one samples two shapes that leave the 0 to 1 range.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
  // The sweep casts integers, so a curve is covered only while its value lies between Unset and
  // InOutBounce.
  for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0.0f, 1e-3f);
    EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1.0f, 1e-3f);
    EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 2), 1.0f, 1e-3f);  // clamped
  }
}

struct Point {
  Ease ease;
  float t, expected;
};

TEST(EaseTest, KnownPoints) {
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 0.29289f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::InCirc, 0.5f, 0.13397f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      // Back with overshoot 1.70158: InBack dips to about -0.1 near t = 0.37.
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(static_cast<int>(p.ease));
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-4f);
  }
}

TEST(EaseTest, BackOvershootsAndElasticRings) {
  float lowest = 1, highest = 0;
  for (int i = 0; i <= 100; ++i) {
    lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, i / 100.0f));
    highest = std::max(highest, Easing::Evaluate(Ease::OutElastic, i / 100.0f));
  }
  // Steps of 0.01 catch the dip closely enough for this tolerance; the elastic peak only has to
  // pass 1.
  EXPECT_NEAR(lowest, -0.1002f, 1e-3f);
  EXPECT_GT(highest, 1.0f);
}

}  // namespace
