// Rect layout: one table of anchor and pivot cases, children keeping their anchored positions,
// world moves moving the anchored position, pivots kept in place, and degenerate sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "support/UiTestKit.h"

using namespace Engine;

namespace {

// Checks how a rect's anchors, pivot, anchored position and size turn into a local rect and a
// position in its parent, and back again. A table covers the layout arithmetic against a fixed
// parent, and the later tests change one thing after the fact: the parent's size, the world
// position, the pivot or the window. Most results are compared within a small tolerance because
// they come out of float arithmetic. Tests that resize the window lay the canvas out by hand
// before reading it, as no frame is run in between.
class RectTransformTest : public TestSupport::UiWorldTest {};

struct LayoutCase {
  const char* name;
  // Anchors and pivot are fractions, 0 to 1 from bottom-left to top-right, of the parent's rect
  // and of the rect itself. The size delta is added to the span between the anchors: 400 wide with
  // -20 gives 380.
  Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  // Measured from the pivot, so x is minus the pivot fraction times the width: a centred pivot
  // with width 380 gives -190.
  Rect expectedRect;     // local
  Vec2 expectedLocalXY;  // in the parent's space (parent rect: 400 x 200 centred)
};

TEST_F(RectTransformTest, AnchorAndPivotTable) {
  // The local position is a point between the anchors, picked by the pivot fraction, plus the
  // anchored position. The parent spans -200 to 200 and -100 to 100, so the bottom-left case gives
  // (-200 + 10, -100 + 20) = (-190, -80). Sizes below zero are clamped to 0: 400 - 500 becomes an
  // empty width.
  const LayoutCase cases[] = {
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {-50, -25, 100, 50},
       {0, 0}},
      {"bottom-left corner, pivot bottom-left",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       {0, 0, 100, 50},
       {-190, -80}},
      {"top-right corner, pivot top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-5, -5},
       {40, 40},
       {-40, -40, 40, 40},
       {195, 95}},
      {"stretch both, inset 10",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {-190, -90, 380, 180},
       {0, 0}},
      {"stretch x, top band",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 30},
       {-200, -30, 400, 30},
       {0, 100}},
      {"stretch, pivot off-centre",
       {0, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0, 400, 200},
       {-200, -100}},
      {"negative size is empty",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {-10, 5},
       {0, -2.5f, 0, 5},
       {0, 0}},
      {"stretch narrower than inset is empty",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-500, 0},
       {0, -100, 0, 200},
       {0, 0}},
  };
  RectTransform* parent = MakeRect("Parent", Root(), {0, 0}, {400, 200});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = GameObject::Create(c.name, parent->gameObject());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    const Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.expectedRect.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expectedRect.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expectedRect.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expectedRect.height, 1e-3f);
    EXPECT_NEAR(go->transform()->LocalPosition().x, c.expectedLocalXY.x, 1e-3f);
    EXPECT_NEAR(go->transform()->LocalPosition().y, c.expectedLocalXY.y, 1e-3f);
    // Read back after the layout to show that the anchored position comes out as it was set.
    EXPECT_NEAR(rt->AnchoredPosition().x, c.anchored.x, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, c.anchored.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
  RectTransform* parent = MakeRect("Parent", Root(), {0, 0}, {400, 200});
  RectTransform* corner = MakeRect("Corner", parent->gameObject(), {0, 0}, {10, 10});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-5, -5});
  // Stretched over the parent, so the resize has to pass through this rect to reach the one inside
  // it.
  RectTransform* band = MakeRect("Band", parent->gameObject(), {0, 0}, {0, 0});
  band->SetAnchors({0, 0}, {1, 1});
  RectTransform* inBand = MakeRect("InBand", band->gameObject(), {0, 0}, {4, 4});
  inBand->SetAnchors({0, 0}, {0, 0});
  inBand->SetAnchoredPosition({3, 3});

  parent->SetSizeDelta({600, 300});
  EXPECT_EQ(corner->AnchoredPosition(), Vec2(-5, -5));
  // The parent's right edge is now at 600 / 2 = 300, and the corner sits 5 to the left of it.
  EXPECT_NEAR(corner->transform()->LocalPosition().x, 295, 1e-3f);
  EXPECT_EQ(band->rect().width, 600);
  EXPECT_EQ(inBand->AnchoredPosition(), Vec2(3, 3));
  // The band's left edge has moved to -300, and 3 to the right of that is -297.
  EXPECT_NEAR(inBand->transform()->LocalPosition().x, -297, 1e-3f);
}

TEST_F(RectTransformTest, WorldMovesAndPivotsKeepingTheirPlace) {
  RectTransform* rt = MakeRect("Box", Root(), {100, 50}, {200, 100});
  // Setting a world position sets the anchored position.
  const Vec3 world = rt->transform()->Position() + Vec3(1.0f, 0.5f, 0);  // 100 px, 50 px
  rt->transform()->SetPosition(world);
  // A canvas unit is 0.01 world units here, so moving by 1.0 and 0.5 adds 100 and 50 to the
  // starting (100, 50).
  EXPECT_NEAR(rt->AnchoredPosition().x, 200, 1e-2f);
  EXPECT_NEAR(rt->AnchoredPosition().y, 100, 1e-2f);

  // Turned and scaled unevenly on purpose: keeping the rect in place then needs the pivot's shift
  // to go through both, which a plain upright box would not show.
  rt->transform()->SetLocalEulerAngles({0, 0, 30});
  rt->transform()->SetLocalScale({2, 1, 1});
  const auto before = rt->WorldCorners();
  rt->SetPivotKeepPlace({0, 1});
  const auto after = rt->WorldCorners();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::length(before[i] - after[i]), 0, 1e-4f) << i;
  EXPECT_EQ(rt->Pivot(), Vec2(0, 1));

  // The plain setter keeps the anchored position, so the rect moves.
  const Vec2 anchored = rt->AnchoredPosition();
  rt->SetPivot({0.5f, 0.5f});
  EXPECT_NEAR(glm::length(rt->AnchoredPosition() - anchored), 0, 1e-3f);
}

TEST_F(RectTransformTest, BadAndDegenerateValuesNeverGiveNaN) {
  RectTransform* rt = MakeRect("Box", Root(), {0, 0}, {0, 0});
  rt->SetSizeDelta({NAN, 5});
  rt->SetAnchoredPosition({INFINITY, 0});
  // One error for each refused value.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  // The height is 0 and not 5: one bad component makes the setter refuse the whole size, and the
  // old one stays.
  EXPECT_EQ(rt->rect(), (Rect{0, 0, 0, 0}));
  rt->SetPivotKeepPlace({0, 0});  // a zero-size rect has nowhere to move
  for (const Vec3& c : rt->WorldCorners()) {
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
  }
  // A canvas on a window of no height: no NaN either.
  Screen::SetSize(0, 0);
  canvas->UpdateLayout();
  for (const Vec3& c : rt->WorldCorners()) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
}

TEST_F(RectTransformTest, CanvasFillsTheScreenInReferenceUnits) {
  auto* rt = canvas->GetComponent<RectTransform>();
  EXPECT_EQ(rt->rect().Size(), Vec2(1920, 1080));
  Screen::SetSize(960, 540);  // half size: factor 0.5, still 1920 x 1080 canvas units
  // At half the window size the canvas keeps its 1920 x 1080 units, and only the factor changes.
  canvas->UpdateLayout();
  EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-6f);
  EXPECT_NEAR(rt->rect().width, 1920, 1e-3f);
  // A child in the top-right corner sits in the top-right of the screen.
  RectTransform* box = MakeRect("Corner", Root(), {0, 0}, {100, 100});
  box->SetAnchors({1, 1}, {1, 1});
  box->SetPivot({1, 1});
  box->SetAnchoredPosition({0, 0});
  // Corner 2 is the top-right one. Sent through the camera, it has to land on the window's own
  // corner, (960, 540) in pixels, which ties the canvas layout to what the camera shows.
  const Vec3 topRight = camera->WorldToScreenPoint(box->WorldCorners()[2]);
  EXPECT_NEAR(topRight.x, 960, 1e-2f);
  EXPECT_NEAR(topRight.y, 540, 1e-2f);
}

}  // namespace
