// Transforms: Euler angles and their order, world and local spaces through parents, reparenting
// and the world matrix cache.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Checks on rotations and vectors ------------------------------------------------------------

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  const float d = glm::length(actual - expected);
  if (d <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d
         << " away from (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Two rotations are the same when they move every axis to the same place.
testing::AssertionResult SameRotation(Quat a, Quat b, float tolerance = 1e-4f) {
  for (const Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
    if (auto r = Near(a * axis, b * axis, tolerance); !r) return r;
  }
  return testing::AssertionSuccess();
}

/// The difference of two angles in degrees, folded into [0, 180].
float AngleGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Single-axis turns written out by hand (right-handed, degrees), independent of the library.
Vec3 TurnX(Vec3 v, float deg) {
  const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
Vec3 TurnY(Vec3 v, float deg) {
  const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
Vec3 TurnZ(Vec3 v, float deg) {
  const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// Euler angles -------------------------------------------------------------------------------

struct EulerCase {
  Vec3 in;
  Vec3 out;  // what EulerFromQuat gives back: the same angles, or the folded form at the poles
};

const EulerCase kEulerCases[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{90, 0, 0}, {90, 0, 0}},
    {{0, 90, 0}, {0, 90, 0}},
    {{0, 0, 90}, {0, 0, 90}},
    {{270, 0, 0}, {270, 0, 0}},
    {{0, 180, 0}, {0, 180, 0}},
    {{0, 0, 180}, {0, 0, 180}},
    {{10, 20, 30}, {10, 20, 30}},
    {{45, 30, 60}, {45, 30, 60}},
    {{30, 200, 10}, {30, 200, 10}},
    {{350, 10, 5}, {350, 10, 5}},
    {{300, 359, 1}, {300, 359, 1}},
    {{89, 120, 250}, {89, 120, 250}},
    {{271, 100, 200}, {271, 100, 200}},
    // At the poles a turn about z is the same as one about y: it is all folded into y.
    {{90, 30, 0}, {90, 30, 0}},
    {{90, 30, 40}, {90, 350, 0}},
    {{270, 30, 40}, {270, 70, 0}},
    // Past the pole the same rotation has its x in [0, 90] or [270, 360).
    {{180, 0, 0}, {0, 180, 180}},
    {{120, 0, 0}, {60, 180, 180}},
};

TEST(EulerTest, RoundTrips) {
  for (const EulerCase& c : kEulerCases) {
    SCOPED_TRACE(testing::Message() << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
    const Quat q = QuatFromEuler(c.in);
    const Vec3 back = EulerFromQuat(q);
    EXPECT_LT(AngleGap(back.x, c.out.x), 1e-3f) << back.x;
    EXPECT_LT(AngleGap(back.y, c.out.y), 1e-3f) << back.y;
    EXPECT_LT(AngleGap(back.z, c.out.z), 1e-3f) << back.z;
    EXPECT_TRUE(SameRotation(QuatFromEuler(back), q));
  }
}

TEST(EulerTest, EveryRotationComesBackInRangeAndUnchanged) {
  // A grid that crowds around the poles, where the conversion is hardest.
  const float xs[] = {0,       1,      45,      88,     89.5f, 89.8f, 89.9f, 89.99f,
                      90,      90.01f, 90.1f,   90.2f,  135,   180,   225,   269.8f,
                      269.95f, 270,    270.05f, 270.3f, 300,   359.9f};
  const float others[] = {0, 0.5f, 40, 90, 135, 180, 200, 270, 333, 359.5f};
  for (const float x : xs) {
    for (const float y : others) {
      for (const float z : others) {
        const Vec3 in(x, y, z);
        const Quat q = QuatFromEuler(in);
        const Vec3 back = EulerFromQuat(q);
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ", " << z << ") -> (" << back.x
                                        << ", " << back.y << ", " << back.z << ")");
        for (int i = 0; i < 3; ++i) {
          ASSERT_GE(back[i], 0.0f);
          ASSERT_LT(back[i], 360.0f);
        }
        // 1e-4 is about 0.006 degrees of turn.
        ASSERT_TRUE(SameRotation(QuatFromEuler(back), q));
      }
    }
  }
}

TEST(EulerTest, TurnsZFirstThenXThenY) {
  const Vec3 angles[] = {{90, 90, 0}, {90, 0, 90}, {0, 90, 90}, {30, 60, 90}, {350, 10, 200}};
  const Vec3 v(1, 2, 3);
  for (const Vec3& a : angles) {
    SCOPED_TRACE(testing::Message() << "(" << a.x << ", " << a.y << ", " << a.z << ")");
    const Vec3 byHand = TurnY(TurnX(TurnZ(v, a.z), a.x), a.y);
    EXPECT_TRUE(Near(QuatFromEuler(a) * v, byHand));
  }
  // One axis at a time, to pin the direction of each turn.
  EXPECT_TRUE(Near(QuatFromEuler({90, 0, 0}) * Vec3(0, 1, 0), {0, 0, 1}));
  EXPECT_TRUE(Near(QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0}));
  EXPECT_TRUE(Near(QuatFromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0}));
  // (90, 90, 0): x takes up to forward, then y takes forward to right.
  EXPECT_TRUE(Near(QuatFromEuler({90, 90, 0}) * Vec3(0, 1, 0), {1, 0, 0}));
}

// Transforms in a tree ------------------------------------------------------------------------

class TransformTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, -2, 5});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 3, 0.5f});
    child = GameObject::Create("child", parent);
  }

  /// Where the parent puts a point of its local space, worked out by hand: scale, turn 90
  /// degrees about y, move.
  static Vec3 ParentToWorld(Vec3 p) { return TurnY(p * Vec3(2, 3, 0.5f), 90) + Vec3(10, -2, 5); }

  Transform* P() { return parent->transform(); }
  Transform* C() { return child->transform(); }

  GameObject* parent = nullptr;
  GameObject* child = nullptr;
};

TEST_F(TransformTest, WorldAndLocalThroughAParent) {
  const Vec3 points[] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1}, {-4, 2.5f, 8}};
  for (const Vec3& local : points) {
    SCOPED_TRACE(testing::Message() << "(" << local.x << ", " << local.y << ", " << local.z << ")");
    const Vec3 world = ParentToWorld(local);
    EXPECT_TRUE(Near(P()->TransformPoint(local), world));
    EXPECT_TRUE(Near(P()->InverseTransformPoint(world), local));
    C()->SetLocalPosition(local);
    EXPECT_TRUE(Near(C()->Position(), world));
  }
  EXPECT_TRUE(Near(P()->TransformDirection({0, 0, 1}), {1, 0, 0}));
  EXPECT_TRUE(Near(P()->Forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(P()->Right(), {0, 0, -1}));
  EXPECT_TRUE(Near(P()->Up(), {0, 1, 0}));
  EXPECT_TRUE(Near(C()->LossyScale(), {2, 3, 0.5f}));

  // The matrices agree with the point functions and undo each other.
  const Vec3 p(3, -1, 2);
  EXPECT_TRUE(Near(Vec3(P()->LocalToWorld() * Vec4(p, 1)), ParentToWorld(p)));
  const Mat4 roundTrip = P()->WorldToLocal() * P()->LocalToWorld();
  EXPECT_TRUE(Near(Vec3(roundTrip * Vec4(p, 1)), p));

  // A grandchild goes through both.
  C()->SetLocalPosition({1, 0, 0});
  C()->SetLocalEulerAngles({0, 0, 90});
  GameObject* grandchild = GameObject::Create("grandchild", child);
  grandchild->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(Near(grandchild->transform()->Position(), ParentToWorld(Vec3(1, 1, 0))));
  EXPECT_TRUE(SameRotation(grandchild->transform()->Rotation(),
                           QuatFromEuler({0, 90, 0}) * QuatFromEuler({0, 0, 90})));
}

TEST_F(TransformTest, SetPositionAndRotationLandAtTheWorldValues) {
  const Vec3 targets[] = {{0, 0, 0}, {10, -2, 5}, {1, 2, 3}, {-7, 0.25f, 100}};
  for (const Vec3& target : targets) {
    SCOPED_TRACE(testing::Message()
                 << "(" << target.x << ", " << target.y << ", " << target.z << ")");
    C()->SetPosition(target);
    EXPECT_TRUE(Near(C()->Position(), target));
    EXPECT_TRUE(Near(ParentToWorld(C()->LocalPosition()), target));
  }

  const Quat world = QuatFromEuler({20, 30, 40});
  C()->SetRotation(world);
  EXPECT_TRUE(SameRotation(C()->Rotation(), world));
  EXPECT_TRUE(SameRotation(P()->Rotation() * C()->LocalRotation(), world));
  C()->SetEulerAngles({0, 0, 0});
  EXPECT_TRUE(SameRotation(C()->Rotation(), Quat(1, 0, 0, 0)));
  EXPECT_TRUE(SameRotation(C()->LocalRotation(), QuatFromEuler({0, 270, 0})));
}

TEST_F(TransformTest, SetParentKeepingTheWorldValues) {
  GameObject* free = GameObject::Create("free");
  Transform* t = free->transform();
  t->SetLocalPosition({4, 5, 6});
  t->SetLocalEulerAngles({10, 20, 30});
  t->SetLocalScale({4, 6, 1});
  const Vec3 position = t->Position();
  const Quat rotation = t->Rotation();
  const Vec3 scale = t->LossyScale();

  free->SetParent(parent, true);
  ASSERT_EQ(free->Parent(), parent);
  EXPECT_TRUE(Near(t->Position(), position));
  EXPECT_TRUE(SameRotation(t->Rotation(), rotation));
  EXPECT_TRUE(Near(t->LossyScale(), scale));
  EXPECT_TRUE(Near(t->LocalScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(ParentToWorld(t->LocalPosition()), position));

  // And back out to the scene's roots.
  free->SetParent(nullptr, true);
  EXPECT_EQ(free->Parent(), nullptr);
  EXPECT_TRUE(Near(t->Position(), position));
  EXPECT_TRUE(Near(t->LocalPosition(), position));
  EXPECT_TRUE(SameRotation(t->Rotation(), rotation));
  EXPECT_TRUE(Near(t->LocalScale(), scale));
}

TEST_F(TransformTest, SetParentKeepingTheLocalValues) {
  GameObject* free = GameObject::Create("free");
  Transform* t = free->transform();
  t->SetLocalPosition({1, 1, 1});
  t->SetLocalEulerAngles({0, 0, 90});
  t->SetLocalScale({1, 2, 1});
  (void)t->Position();  // fill the cache while it is a root

  free->SetParent(parent, false);
  EXPECT_EQ(t->LocalPosition(), Vec3(1, 1, 1));
  EXPECT_TRUE(SameRotation(t->LocalRotation(), QuatFromEuler({0, 0, 90})));
  EXPECT_EQ(t->LocalScale(), Vec3(1, 2, 1));
  EXPECT_TRUE(Near(t->Position(), ParentToWorld({1, 1, 1})));
  EXPECT_TRUE(SameRotation(t->Rotation(), QuatFromEuler({0, 90, 0}) * QuatFromEuler({0, 0, 90})));
  EXPECT_TRUE(Near(t->LossyScale(), {2, 6, 0.5f}));
}

TEST_F(TransformTest, MovingAParentMovesItsChildren) {
  C()->SetLocalPosition({1, 0, 0});
  GameObject* grandchild = GameObject::Create("grandchild", child);
  grandchild->transform()->SetLocalPosition({0, 1, 0});
  Transform* g = grandchild->transform();

  // Read everything once so that every cache is filled.
  EXPECT_TRUE(Near(C()->Position(), ParentToWorld({1, 0, 0})));
  EXPECT_TRUE(Near(g->Position(), ParentToWorld({1, 1, 0})));
  const uint64_t childVersion = C()->Version();
  const uint64_t grandchildVersion = g->Version();
  const uint64_t parentVersion = P()->Version();

  struct Move {
    const char* what;
    void (*apply)(Transform*);
    Vec3 childWorld;       // where the child then is
    Vec3 grandchildWorld;  // and its own child
  };
  const Move moves[] = {
      {"position",
       [](Transform* p) {
         p->SetLocalPosition({0, 0, 0});
       },
       {0, 0, -2},
       {0, 3, -2}},
      {"rotation",
       [](Transform* p) { p->SetLocalRotation(Quat(1, 0, 0, 0)); },
       {2, 0, 0},
       {2, 3, 0}},
      {"scale",
       [](Transform* p) {
         p->SetLocalScale({1, 1, 1});
       },
       {1, 0, 0},
       {1, 1, 0}},
      {"world position",
       [](Transform* p) {
         p->SetPosition({0, 5, 0});
       },
       {1, 5, 0},
       {1, 6, 0}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    m.apply(P());
    EXPECT_TRUE(Near(C()->Position(), m.childWorld));
    EXPECT_TRUE(Near(g->Position(), m.grandchildWorld));
    EXPECT_TRUE(Near(C()->TransformPoint({0, 1, 0}), m.grandchildWorld));
  }
  EXPECT_GT(P()->Version(), parentVersion);
  EXPECT_GT(C()->Version(), childVersion);
  EXPECT_GT(g->Version(), grandchildVersion);

  // Moving a child leaves its parent where it is.
  const uint64_t before = P()->Version();
  C()->SetLocalPosition({3, 0, 0});
  EXPECT_EQ(P()->Version(), before);
  EXPECT_TRUE(Near(P()->Position(), {0, 5, 0}));
  EXPECT_TRUE(Near(g->Position(), {3, 6, 0}));
}

TEST_F(TransformTest, ReparentingMovesTheCachedWorldValues) {
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({100, 0, 0});
  C()->SetLocalPosition({1, 0, 0});
  GameObject* grandchild = GameObject::Create("grandchild", child);
  EXPECT_TRUE(Near(grandchild->transform()->Position(), ParentToWorld({1, 0, 0})));

  child->SetParent(other, false);
  EXPECT_TRUE(Near(C()->Position(), {101, 0, 0}));
  EXPECT_TRUE(Near(grandchild->transform()->Position(), {101, 0, 0}));
  other->transform()->SetLocalPosition({200, 0, 0});
  EXPECT_TRUE(Near(grandchild->transform()->Position(), {201, 0, 0}));
  P()->SetLocalPosition({-50, 0, 0});  // the old parent no longer matters
  EXPECT_TRUE(Near(grandchild->transform()->Position(), {201, 0, 0}));
}

}  // namespace
