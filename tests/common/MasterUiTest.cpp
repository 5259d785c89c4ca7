// The UI and pointer helpers of Master: relay listeners, alpha, canvases up the tree, the held
// pointer, and moving a pivot without moving the rect.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Master.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Zenk::Common::Master;

namespace {

// Calls Master's static helpers on UI objects built in a test world and checks the result through
// the engine: taps for listeners, colours for alpha, canvas pointers for the walk up the tree and
// world corners for the pivot. The tests share only the world and canvas of the base fixture, and
// each builds its own objects. Null arguments are passed as well, since the helpers are expected
// to accept them.
class MasterUiTest : public TestSupport::UiWorldTest {};

TEST_F(MasterUiTest, RelayListenersAreAddedAndRemovedOneByOneOrAllOfAType) {
  Image* image = MakeImage("Target", Root(), {0, 0}, {200, 200});
  auto* relay = image->gameObject()->AddComponent<EventTrigger>();
  int first = 0, second = 0;
  // The handle is what identifies one listener among several on the same event type. The second
  // handle is dropped, so that listener can later be removed only together with all of its type.
  const EventHandle a = Master::AddEventTriggerListener(relay, EventTriggerType::PointerDown,
                                                        [&](PointerEventData&) { ++first; });
  Master::AddEventTriggerListener(relay, EventTriggerType::PointerDown,
                                  [&](PointerEventData&) { ++second; });
  Tap(Screen({0, 0}));
  EXPECT_EQ(first + second, 2);
  Master::RemoveEventTriggerListener(relay, EventTriggerType::PointerDown, a);
  Tap(Screen({0, 0}));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  Master::RemoveAllEventTriggerListener(relay, EventTriggerType::PointerDown);
  Tap(Screen({0, 0}));
  EXPECT_EQ(second, 2);
  // Removing all listeners of a type takes away the type's entry itself, not just the callbacks in
  // it.
  EXPECT_FALSE(relay->HasEntry(EventTriggerType::PointerDown));
  // Null relays and callbacks are ignored.
  Master::AddEventTriggerListener(nullptr, EventTriggerType::PointerDown, {});
  Master::RemoveAllEventTriggerListener(nullptr, EventTriggerType::PointerDown);
}

TEST_F(MasterUiTest, ChangeAlphaKeepsTheColour) {
  Image* image = MakeImage("Image", Root(), {0, 0}, {10, 10});
  image->SetColor(Color{0.2f, 0.4f, 0.6f, 1});
  auto* text = MakeRect("Text", Root(), {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  Master::ChangeAlpha(image, 0.25f);
  Master::ChangeAlpha(text, 0.5f);
  Master::ChangeAlpha(sprite, 0.0f);
  // The cast gives the null a type, because a bare nullptr does not say which kind of component is
  // meant.
  Master::ChangeAlpha(static_cast<Image*>(nullptr), 1.0f);
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
  EXPECT_FLOAT_EQ(text->color().a, 0.5f);
  EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
}

TEST_F(MasterUiTest, NearestAndTopmostCanvasWalkUpFromTheObject) {
  auto* inner = MakeRect("Inner", Root(), {0, 0}, {100, 100})->gameObject()->AddComponent<Canvas>();
  Image* deep = MakeImage("Deep", inner->gameObject(), {0, 0}, {10, 10});
  Image* shallow = MakeImage("Shallow", Root(), {0, 0}, {10, 10});
  auto* loose = GameObject::Create("Loose")->AddComponent<SpriteRenderer>();
  // Deep sits under two nested canvases, so the nearest and the topmost differ. Shallow has one
  // above it, which is both, and Loose has none, which gives null.
  EXPECT_EQ(Master::GetNearestCanvas(deep), inner);
  EXPECT_EQ(Master::GetTopmostCanvas(deep), canvas);
  EXPECT_EQ(Master::GetNearestCanvas(shallow), canvas);
  EXPECT_EQ(Master::GetTopmostCanvas(shallow), canvas);
  EXPECT_EQ(Master::GetNearestCanvas(loose), nullptr);
  EXPECT_EQ(Master::GetTopmostCanvas(nullptr), nullptr);
}

TEST_F(MasterUiTest, HasTouchScreenWhileThePrimaryPointerIsHeld) {
  EXPECT_FALSE(Master::HasTouchScreen());
  Press(Screen({0, 0}));
  EXPECT_TRUE(Master::HasTouchScreen());
  // Moving while pressed must not end the hold; only the release does.
  MoveTo(Screen({50, 0}));
  EXPECT_TRUE(Master::HasTouchScreen());
  Release(Screen({50, 0}));
  EXPECT_FALSE(Master::HasTouchScreen());
}

// Pivots are fractions of the rect, with (0, 0) at its bottom-left and (1, 1) at its top-right
// corner. The angle is in degrees about z.
struct PivotCase {
  Vec2 from, to;
  Vec3 scale;
  float angle;
};

// A new pivot alone would shift the rect, so the position has to make up for it by the pivot
// change times the size, scaled and rotated. For the second case that is 0.5 * 200 * 2 = 200
// across and 0.5 * 100 * 0.5 = 25 up. The other cases add a quarter turn, a mirrored scale with a
// tilt, and a pivot that does not change.
TEST_F(MasterUiTest, SetPivotLeavesTheRectWhereItWas) {
  const std::vector<PivotCase> cases = {
      {{0.5f, 0.5f}, {0, 0}, {1, 1, 1}, 0},        {{0.5f, 0.5f}, {1, 1}, {2, 0.5f, 1}, 0},
      {{0, 0}, {0.5f, 1}, {1, 1, 1}, 90},          {{0.2f, 0.7f}, {0.9f, 0.1f}, {-1, 1, 1}, 30},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1}, 45},
  };
  for (const PivotCase& c : cases) {
    RectTransform* rt = MakeRect("Rect", Root(), {120, -40}, {200, 100});
    rt->SetPivot(c.from);
    rt->transform()->SetLocalScale(c.scale);
    rt->transform()->SetLocalEulerAngles({0, 0, c.angle});
    // The corners are read only after the starting pivot, scale and angle are in place, since
    // setting those moves them too.
    const auto before = rt->WorldCorners();
    Master::SetPivot(rt, c.to);
    const auto after = rt->WorldCorners();
    EXPECT_EQ(rt->Pivot(), c.to);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << "case " << c.angle << " corner " << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << "case " << c.angle << " corner " << i;
    }
  }
  Master::SetPivot(nullptr, {0, 0});
}

}  // namespace
