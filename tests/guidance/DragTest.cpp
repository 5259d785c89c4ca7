// Dragging along a path in steps (directions, overshoot, progress, the end) and free dragging,
// with drags given directly and through the real input path; and the paths demo scene played
// by a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/guidance/GuidanceContent.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/guidance/ActionLibDemos.h"
#include "game/guidance/CustomPath.h"
#include "game/guidance/DragFollowPath.h"
#include "game/guidance/DragObject.h"
#include "game/guidance/PointDir.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Zenk::ActionLib::CustomPath;
using Zenk::ActionLib::DragFollowPath;
using Zenk::ActionLib::DragObject;
using Zenk::ActionLib::PointDir;
using Dir = PointDir::DirOption;

namespace {

// Runs an object along a path in fixed steps, then drags one freely, and last plays the demo scene
// built on the first. Path tests build path and image with Make, then call DragBy, which hands
// over one drag vector and applies it at once, or send a finger through the input feed. Results
// are read from the image's world position and from the list of progress values that the callback
// fills. In the finger tests 100 canvas units make one world unit.
class DragFollowPathTest : public TestSupport::UiWorldTest {
 protected:
  /// A straight path from `a` to `b` (handles at thirds), the first point allowing `dir`, and
  /// a draggable image that follows it in `steps` steps.
  DragFollowPath* Make(Vec3 a, Vec3 b, Dir dir, int steps = 30) {
    GameObject* go = GameObject::Create("Path");
    // On a straight path the handles at thirds make the curve run evenly: from 0 to 3 the four
    // control points sit at 0, 1, 2 and 3, so thirty equal steps are 0.1 each.
    auto* path = go->AddComponent<CustomPath>();
    const Vec3 ends[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
      GameObject* p = GameObject::Create("P" + std::to_string(i), go);
      p->transform()->SetPosition(ends[i]);
      const Vec3 other = ends[1 - i];
      GameObject::Create("In", p)->transform()->SetPosition(ends[i] + (other - ends[i]) / 3.0f);
      GameObject::Create("Out", p)->transform()->SetPosition(ends[i] + (other - ends[i]) / 3.0f);
    }
    // For None the point gets no PointDir component at all, rather than one set to None.
    if (dir != Dir::None) path->GetPoint(0)->AddComponent<PointDir>()->dir = dir;
    // Lengths are measured from the points and handles, so those must be in place by now.
    path->MeasureLengths();
    // Each call overwrites this pointer, so a test that calls Make twice must destroy the earlier
    // image itself.
    moved = MakeImage("Moved", Root(), {0, 0}, {100, 100});
    auto* relay = moved->gameObject()->AddComponent<EventTrigger>();
    auto* follow = go->AddComponent<DragFollowPath>();
    follow->breakPoint = steps;
    follow->SetMovePath(path);
    follow->SetDragObject(relay);
    follow->OnProgress = [this](float p) { told.push_back(p); };
    // Init comes last, once step count, path, dragged object and callback are all set.
    follow->Init();
    return follow;
  }
  Vec3 At() const { return moved->transform()->Position(); }
  void DragBy(DragFollowPath* f, Vec3 v) {
    f->SetCurrentDragVt(v);
    f->MoveObject();
  }

  Image* moved = nullptr;
  std::vector<float> told;
};

TEST_F(DragFollowPathTest, APathWhoseFirstPointAllowsNoDirectionCannotBeDragged) {
  DragFollowPath* f = Make({0, 0, 0}, {3, 0, 0}, Dir::None);
  for (Vec3 v : {Vec3(0.05f, 0, 0), Vec3(-0.05f, 0, 0), Vec3(0, 0.05f, 0), Vec3(0, -0.05f, 0)}) {
    DragBy(f, v);
  }
  EXPECT_EQ(At(), Vec3(0, 0, 0));
  EXPECT_TRUE(told.empty());
}

TEST_F(DragFollowPathTest, DragsAgainstTheAllowedDirectionMoveNothing) {
  struct Case {
    Dir dir;
    Vec3 end;
    Vec3 against;
  };
  // In the last case the sideways part (0.3) outweighs the upward 0.05. A vertical step takes only
  // y, so the drag is still refused, and its negative still moves the object 0.05 down.
  for (const Case& c : std::vector<Case>{{Dir::Right, {3, 0, 0}, {-0.05f, 0, 0}},
                                         {Dir::Left, {-3, 0, 0}, {0.05f, 0, 0}},
                                         {Dir::Up, {0, 3, 0}, {0, -0.05f, 0}},
                                         {Dir::Down, {0, -3, 0}, {0.3f, 0.05f, 0}}}) {
    DragFollowPath* f = Make({0, 0, 0}, c.end, c.dir);
    DragBy(f, c.against);
    EXPECT_EQ(At(), Vec3(0, 0, 0)) << static_cast<int>(c.dir);
    DragBy(f, -c.against);  // and the other way does
    EXPECT_GT(glm::length(At()), 0.01f) << static_cast<int>(c.dir);
    Destroy(f->gameObject());
    Destroy(moved->gameObject());
    // The frame lets both destroys complete before the next Make builds a path and image under the
    // same names.
    Frames(1);
  }
}

TEST_F(DragFollowPathTest, OnASlantedStepNoDragEverMovesTheObjectBackwards) {
  DragFollowPath* f = Make({0, 0, 0}, {3, 3, 0}, Dir::Right);
  const Vec3 along = glm::normalize(Vec3(1, 1, 0));
  float reached = 0;
  // The list mixes drags whose allowed direction and path direction disagree. {0.01, -0.5} goes
  // right, yet its projection on the diagonal is about -0.35, and {-0.02, 0.5} goes left with a
  // positive projection.
  const std::vector<Vec3> drags = {{0.02f, 0, 0},   {0.01f, -0.5f, 0}, {0.03f, 0.4f, 0},
                                   {0.001f, -2, 0}, {-0.02f, 0.5f, 0}, {0.02f, -0.02f, 0}};
  for (int round = 0; round < 20; ++round) {
    for (Vec3 v : drags) {
      DragBy(f, v);
      const float now = glm::dot(At(), along);
      EXPECT_GE(now, reached - 1e-5f);
      // The direction has length 1, so the length of the cross product is the object's distance
      // from the line.
      EXPECT_NEAR(glm::length(glm::cross(At(), along)), 0, 1e-4) << "left the path";
      reached = now;
    }
  }
  // Without this an object that never moved would pass every check in the loop.
  EXPECT_GT(reached, 1.0f);
}

TEST_F(DragFollowPathTest, AFastDragStopsAtTheEndOfItsStepAndCountsOneStep) {
  DragFollowPath* f = Make({0, 0, 0}, {3, 0, 0}, Dir::Right);  // steps of 0.1
  // The drag is ten steps long, but one MoveObject finishes one step at most and the surplus is
  // dropped.
  DragBy(f, {1.0f, 0, 0});
  EXPECT_NEAR(At().x, 0.1f, 1e-4);
  EXPECT_EQ(f->CurrentPoint(), 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_FLOAT_EQ(told[0], 1.0f / 30);
}

TEST_F(DragFollowPathTest, ProgressIsToldInStepsOfOneBreakPointThToOneThenDragsDoNothing) {
  DragFollowPath* f = Make({0, 0, 0}, {3, 0, 0}, Dir::Right);
  // A 0.1 step takes two of these drags, 0.07 and then the remaining 0.03, so about 60 finish the
  // path and the others must add no progress call.
  for (int i = 0; i < 200; ++i) DragBy(f, {0.07f, 0, 0});
  ASSERT_EQ(told.size(), 30u);
  for (int k = 1; k <= 30; ++k) EXPECT_FLOAT_EQ(told[k - 1], float(k) / 30) << k;
  EXPECT_EQ(f->Progress(), 1.0f);
  EXPECT_NEAR(At().x, 3.0f, 1e-4);
  const Vec3 end = At();
  for (Vec3 v : {Vec3(0.5f, 0, 0), Vec3(5, 0, 0)}) DragBy(f, v);
  EXPECT_EQ(At(), end);
  EXPECT_EQ(told.size(), 30u);

  // Reset must also make the object draggable again; the 0.2 drag is cut at the first step's end
  // as before.
  f->Reset();
  EXPECT_EQ(f->Progress(), 0.0f);
  EXPECT_NEAR(At().x, 0, 1e-5);
  DragBy(f, {0.2f, 0, 0});
  EXPECT_NEAR(At().x, 0.1f, 1e-4);
}

TEST_F(DragFollowPathTest, AVerticalStepTakesOnlyTheDragsYAndABadStepCountIsMended) {
  DragFollowPath* f = Make({0, 0, 0}, {0, 3, 0}, Dir::Up, /*steps=*/0);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "breakPoint 0 is below 1"));
  // Moving the full 0.2 shows that the mended count gives a step at least that long; with thirty
  // steps the object would stop at 0.1.
  DragBy(f, {0.5f, 0.2f, 0});
  EXPECT_NEAR(At().x, 0, 1e-6);
  EXPECT_NEAR(At().y, 0.2f, 1e-5);
}

TEST_F(DragFollowPathTest, AFingerPushesTheObjectAlongThroughTheEventSystem) {
  DragFollowPath* f = Make({0, 0, 0}, {3, 0, 0}, Dir::Right);
  Drag(Screen({0, 0}), Screen({150, 0}), /*steps=*/10);  // 1.5 units to the right
  EXPECT_GT(f->Progress(), 0.3f);
  // The finger covers 1.5 of 3 units, so 0.5 is the most the object may reach. It can end lower,
  // since a move of 0.15 is longer than a step and loses its surplus.
  EXPECT_LE(f->Progress(), 0.5f);
  EXPECT_NEAR(At().y, 0, 1e-5);
  EXPECT_NEAR(At().x, f->Progress() * 3, 1e-3);  // always on a step's end or between
}

class DragObjectTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    image = MakeImage("Gem", Root(), {0, 0}, {120, 120});
    drag = image->gameObject()->AddComponent<DragObject>();
    drag->Init();
  }
  Vec3 At() const { return image->transform()->Position(); }
  Image* image = nullptr;
  DragObject* drag = nullptr;
};

TEST_F(DragObjectTest, TheObjectFollowsTheFingerKeepingWhereItWasHeld) {
  // The finger takes hold off centre and moves by (200, 100). An object that snapped its centre to
  // the finger would end at (2.2, 1.1) instead.
  Drag(Screen({20, 10}), Screen({220, 110}), 5);
  EXPECT_NEAR(At().x, 2.0f, 1e-3);
  EXPECT_NEAR(At().y, 1.0f, 1e-3);
}

TEST_F(DragObjectTest, AxesAndTheSwitchLimitTheMove) {
  drag->SetVertical(false);
  Drag(Screen({0, 0}), Screen({100, 100}), 5);
  EXPECT_NEAR(At().x, 1.0f, 1e-3);
  EXPECT_NEAR(At().y, 0.0f, 1e-5);
  drag->SetVertical(true);
  drag->SetIsDragable(false);
  // The drag starts where the first one left the object, so it is the switch that stops it and not
  // a miss.
  Drag(Screen({100, 0}), Screen({300, 200}), 5);
  EXPECT_NEAR(At().x, 1.0f, 1e-3);
}

TEST_F(DragObjectTest, RemovedListenersStopTheDragAndInitBringsThemBack) {
  drag->RemoveAllListener();
  Drag(Screen({0, 0}), Screen({100, 0}), 5);
  EXPECT_NEAR(At().x, 0, 1e-5);
  drag->Init();
  drag->Init();  // once
  EXPECT_EQ(drag->eventTrigger()->ListenerCount(EventTriggerType::Drag), 1u);
  Drag(Screen({0, 0}), Screen({100, 0}), 5);
  EXPECT_NEAR(At().x, 1.0f, 1e-3);
}

TEST(DemoTextTest, ProgressIsShownInWholePercent) {
  using Zenk::ActionLib::DragFollowPathDemo;
  EXPECT_EQ(DragFollowPathDemo::ProgressText(0), "Progress: 0%");
  // A thirtieth is 3.33 percent, shown without its fraction.
  EXPECT_EQ(DragFollowPathDemo::ProgressText(1.0f / 30), "Progress: 3%");
  EXPECT_EQ(DragFollowPathDemo::ProgressText(1), "Progress: 100%");
}

TEST_F(DragFollowPathTest, ThePathsDemoSceneIsPlayedByAFinger) {
  Content::RegisterPathsDemo();
  SceneManager::LoadSceneAsync(Content::DemoScene("paths"));
  // Loading is asynchronous, so time must pass before the scene is active and its objects can be
  // found.
  Seconds(0.5);
  ASSERT_EQ(SceneManager::ActiveScene().Name(), "Demo paths");
  GameObject* star = nullptr;
  Text* label = nullptr;
  World::Get().ForEachObject([&](GameObject& go) {
    if (go.Name() == "Star") star = &go;
    if (go.Name() == "Progress") label = go.GetComponent<Text>();
  });
  ASSERT_TRUE(star && label);
  EXPECT_EQ(label->text(), "Progress: 0%");
  const Vec3 s = Camera::Main()->WorldToScreenPoint(star->transform()->Position());
  // Screen y grows upwards, so subtracting 200 drags down.
  Drag({s.x, s.y}, {s.x, s.y - 200}, 10);  // down the road's first stretch
  EXPECT_NE(label->text(), "Progress: 0%");
  EXPECT_LT(star->transform()->Position().y, 3.0f - 1.0f);
  // The R key starts the demo over, which the label shows by returning to 0%.
  InputFeed::KeyDown(KeyCode::R);
  Frames(1);
  InputFeed::KeyUp(KeyCode::R);
  Frames(1);
  EXPECT_EQ(label->text(), "Progress: 0%");
}

}  // namespace
