// Touch phases from the feed, quick taps within one frame, the mouse as touch 0, multi-touch
// off, and keys.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Feeds raw pointer and key events and checks what Input reports after each frame. Events queued
// before a frame become visible when Frames runs, so every test feeds first, steps, and then
// reads. Mouse button 0 is checked as a mirror of the single touch.
class InputTest : public TestSupport::WorldTest {};

TEST_F(InputTest, PhasesOfOnePointerFrameByFrame) {
  struct Step {
    std::function<void()> feed;
    TouchPhase phase;
    Vec2 position, delta;
    bool held, down, up;
  };
  const Step steps[] = {
      {[] {
         InputFeed::PointerDown(0, {10, 20});
       },
       TouchPhase::Began,
       {10, 20},
       {0, 0},
       true,
       true,
       false},
      {[] {}, TouchPhase::Stationary, {10, 20}, {0, 0}, true, false, false},
      {[] {
         // Two moves in one frame are merged, and the delta counts from the previous frame's
         // position: (18, 24) - (10, 20) = (8, 4), not the last move's (3, 4).
         InputFeed::PointerMove(0, {15, 20});
         InputFeed::PointerMove(0, {18, 24});
       },
       TouchPhase::Moved,
       {18, 24},
       {8, 4},
       true,
       false,
       false},
      {[] {
         InputFeed::PointerUp(0, {18, 24});
       },
       TouchPhase::Ended,
       {18, 24},
       {0, 0},
       false,
       false,
       true},
  };
  for (const Step& s : steps) {
    s.feed();
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
    EXPECT_EQ(Input::GetMouseButton(0), s.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
  }
  // An ended touch is reported for one frame only, while the mouse position stays where the
  // pointer was last.
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::MousePosition(), Vec2(18, 24));
}

TEST_F(InputTest, ATapWithinOneFrameIsDownThenUpNextFrame) {
  InputFeed::PointerDown(0, {5, 5});
  InputFeed::PointerUp(0, {5, 5});
  InputFeed::KeyDown(KeyCode::Escape);
  InputFeed::KeyUp(KeyCode::Escape);
  // Down and up arrive together, but the up is held back for a frame, so code that polls once a
  // frame misses neither.
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstTouchUntilItEnds) {
  Application::SetMultiTouchEnabled(false);
  InputFeed::PointerDown(1, {1, 1});
  Frames(1);
  InputFeed::PointerDown(2, {2, 2});
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  InputFeed::PointerUp(1, {1, 1});
  // One frame reports finger 1 as ended, the next reports it gone.
  Frames(2);
  EXPECT_EQ(Input::TouchCount(), 0);  // finger 2 went down while 1 was reported: never seen
  InputFeed::PointerDown(3, {3, 3});
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  // Fingers 2 and 3 were never lifted, so both are reported once multi-touch is on again. This
  // also restores the setting for later tests.
  Application::SetMultiTouchEnabled(true);
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: an empty touch
}

}  // namespace
