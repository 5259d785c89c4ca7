/*
 * Runs the transform tweens on real objects in a headless world and reads the transforms back
 * after a counted number of frames. Sixty frames make one second, so a 0.5 s tween is finished
 * after Frames(30). Tweens act only while frames run, so each test sets the starting pose first,
 * then starts the tween, then steps. The rotation modes share one parameterised test.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class TransformTweensTest : public TestSupport::WorldTest {
 protected:
  Transform* Make(const char* name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
  }
};

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTweensTest, MovesInLocalOrWorldSpaceAndOneAxisAlone) {
  Transform* parent = Make("parent");
  parent->SetPosition({10, 0, 0});
  Transform* local = Make("local", parent->gameObject());
  // Both children hang from a parent at x = 10, so the two spaces give different results: the
  // world tween must end at local x = -9 to stand at world x = 1.
  Transform* world = Make("world", parent->gameObject());
  Transform* axis = Make("axis");
  axis->SetLocalPosition({1, 2, 3});
  TransformTweens::Move(local, {1, 1, 0}, 0.5f, true);
  TransformTweens::Move(world, {1, 1, 0}, 0.5f, false);
  TransformTweens::MoveAxis(axis, Axis::Y, 8, 0.5f);
  Frames(30);
  ExpectVec(local->LocalPosition(), {1, 1, 0});
  ExpectVec(world->Position(), {1, 1, 0});
  ExpectVec(axis->LocalPosition(), {1, 8, 3});
}

TEST_F(TransformTweensTest, ScalesWholeOrOneAxis) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  b->SetLocalScale({2, 3, 4});
  TransformTweens::Scale(a, {0, 0, 0}, 0.4f);
  TransformTweens::ScaleAxis(b, Axis::Y, 1, 0.4f);
  Frames(24);
  ExpectVec(a->LocalScale(), {0, 0, 0});
  ExpectVec(b->LocalScale(), {2, 1, 4});
}

struct RotateCase {
  const char* name;
  RotateMode mode;
  float from, angle;  // about z, degrees
  float halfway;      // z halfway, in [0, 360)
  float end;
};

class RotateModeTest : public TransformTweensTest,
                       public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModeTest, RotatesAboutZInEachMode) {
  const RotateCase& c = GetParam();
  Transform* t = Make("spinner");
  t->SetLocalEulerAngles({0, 0, c.from});
  // Linear easing makes frame 30 of 60 exactly half the turn. LocalAxisAdd, for example, goes from
  // 30 by -180 to -150, which reads as 210; WorldAxisAdd goes from 30 by 45 to 75.
  TransformTweens::Rotate(t, {0, 0, c.angle}, 1.0f, c.mode).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(t->LocalEulerAngles().z, c.halfway, 0.05f);
  Frames(30);
  // Adding 360 before fmod folds a slightly negative angle into [0, 360) as well.
  EXPECT_NEAR(std::fmod(t->LocalEulerAngles().z + 360.0f, 360.0f), c.end, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RotateModeTest,
    ::testing::Values(
        // 10 to 350 the short way goes down through 0.
        RotateCase{"Fast", RotateMode::Fast, 10, 350, 0, 350},
        // The long way round: 10 up to 350 passes 180.
        RotateCase{"FastBeyond360", RotateMode::FastBeyond360, 10, 350, 180, 350},
        // Adding -360 turns a whole circle, halfway is opposite.
        RotateCase{"LocalAxisAdd", RotateMode::LocalAxisAdd, 30, -360, 210, 30},
        RotateCase{"WorldAxisAdd", RotateMode::WorldAxisAdd, 30, 90, 75, 120}),
    [](const ::testing::TestParamInfo<RotateCase>& p) { return std::string(p.param.name); });

TEST_F(TransformTweensTest, JumpHopsAndLandsOnTheTarget) {
  Transform* t = Make("jumper");
  Sequence s = TransformTweens::Jump(t, {4, 0, 0}, 2, 2, 1.0f);
  s.SetEase(Ease::Linear);
  EXPECT_EQ(s.Target(), t);
  float highest = 0;
  float lowestBetween = 10;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, t->LocalPosition().y);
    // Two hops share 60 frames, so after the 30th frame (i = 29) the first hop has just landed.
    if (i == 29) lowestBetween = t->LocalPosition().y;  // between the two hops
  }
  EXPECT_NEAR(highest, 2.0f, 0.01f);
  EXPECT_NEAR(lowestBetween, 0.0f, 0.01f);
  ExpectVec(t->LocalPosition(), {4, 0, 0});
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  Transform* t = Make("shaker");
  t->SetLocalPosition({5, 5, 0});
  TransformTweens::ShakePosition(t, 0.5f, 1.0f, 10);
  bool moved = false;
  // The shake lasts 30 frames; the last ten passes check that it stays at rest.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const Vec3 d = t->LocalPosition() - Vec3(5, 5, 0);
    EXPECT_LE(glm::length(d), 1.0f + 1e-4f);
    moved = moved || glm::length(d) > 0.1f;
  }
  // Without this, a shake that never moved the object would pass the distance check.
  EXPECT_TRUE(moved);
  ExpectVec(t->LocalPosition(), {5, 5, 0});
}

TEST_F(TransformTweensTest, KillByTransformStopsItsTweensAndJumps) {
  Transform* t = Make("t");
  Tween move = TransformTweens::Move(t, {1, 0, 0}, 1.0f);
  Sequence jump = TransformTweens::Jump(t, {0, 0, 0}, 1, 1, 1.0f);
  Frames(2);
  // The jump counts as one, whatever tweens its sequence holds.
  EXPECT_EQ(Tweens::Kill(t), 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(jump.IsActive());
}

}  // namespace
