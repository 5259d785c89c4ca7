// The tutorial hand pointer: when it first shows (3 s of no new touch) and later (5 s), what a
// new touch does and what a held or sliding finger does not, Stop at the end of the frame, the
// drag hint's loop from its start, following an object, real-time idling, and the camera after
// scene loads. Touches go through the real input feed, one frame each.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/guidance/GuidanceContent.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/guidance/TutorialManager.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Zenk::Tutorial::TutorialManager;

namespace {

/// Runs `fn` in its Update of the next frame, once.
class RunInUpdate : public Behaviour {
 public:
  std::function<void()> fn;

 protected:
  void Update() override {
    if (auto f = std::exchange(fn, nullptr)) f();
  }
};

class TutorialPointerTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    Resources::AddJson("Tween manager", "{}");
    Content::RegisterTutorialCanvas();
    tm = TutorialManager::Instance();
    ASSERT_NE(tm, nullptr);
  }
  bool Shown() const { return tm->IsPointerShown(); }
  Vec3 PointerPos() const { return tm->pointerTrans->transform()->Position(); }
  /// A tap somewhere on the screen (a new touch in its first frame, then the release).
  void TapAnywhere() { Tap({1500, 900}); }

  TutorialManager* tm = nullptr;
};

TEST_F(TutorialPointerTest, TheOverlayIsMadeOnceOnTopAndStartsHidden) {
  EXPECT_EQ(TutorialManager::Instance(), tm);
  auto* overlay = tm->gameObject()->GetComponent<Canvas>();
  EXPECT_EQ(overlay->camera(), camera);
  EXPECT_EQ(overlay->SortingOrder(), 900);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(tm->DelayStartTime(), 3.0f);
  EXPECT_EQ(tm->NoReactTime(), 5.0f);
  EXPECT_EQ(tm->PointerVelocity(), 7.0f);
}

TEST_F(TutorialPointerTest, ATapHintFirstShowsAfterThreeSecondsWithoutANewTouch) {
  const Vec3 at{2, 1, 0};
  tm->StartPointer(at);
  Seconds(2.9);
  EXPECT_FALSE(Shown());
  Seconds(0.2);
  ASSERT_TRUE(Shown());
  EXPECT_NEAR(PointerPos().x, 2, 1e-4);
  EXPECT_NEAR(PointerPos().y, 1, 1e-4);
  EXPECT_FALSE(tm->IsFirstTime());
  Seconds(10);  // stays until a new touch
  EXPECT_TRUE(Shown());
}

TEST_F(TutorialPointerTest, ATouchDuringTheFirstWaitStartsTheThreeSecondsOver) {
  tm->StartPointer(Vec3{0, 0, 0});
  Seconds(2.0);
  TapAnywhere();
  Seconds(2.9);
  EXPECT_FALSE(Shown());
  Seconds(0.2);
  EXPECT_TRUE(Shown());
}

TEST_F(TutorialPointerTest, ATapHidesTheHintAndItComesBackAfterFiveSeconds) {
  tm->StartPointer(Vec3{0, 0, 0});
  Seconds(3.1);
  ASSERT_TRUE(Shown());
  TapAnywhere();
  EXPECT_FALSE(Shown());
  Seconds(4.9);
  EXPECT_FALSE(Shown()) << "came back after the first wait's 3 s";
  Seconds(0.2);
  EXPECT_TRUE(Shown());
}

TEST_F(TutorialPointerTest, AHeldOrSlidingTouchNeitherResetsTheWaitNorHidesTheHint) {
  tm->StartPointer(Vec3{0, 0, 0});
  Press({400, 400});  // a new touch at 1 frame: the wait counts from here
  for (int i = 0; i < 100; ++i) MoveTo({400.0f + i, 400});
  Seconds(1.2);  // held still: 2.87 s since the touch began
  EXPECT_FALSE(Shown());
  Seconds(0.2);
  ASSERT_TRUE(Shown());
  for (int i = 0; i < 60; ++i) MoveTo({500.0f - i, 420});
  Release({440, 420});
  Seconds(1.0);
  EXPECT_TRUE(Shown());
}

TEST_F(TutorialPointerTest, AStopAtTheEndOfTheFrameEndsAHintStartedInThatFrame) {
  auto* runner = GameObject::Create("Runner")->AddComponent<RunInUpdate>();
  runner->fn = [this] {
    tm->Stop();
    tm->StartPointer(Vec3{1, 1, 0});
  };
  Frames(1);
  Seconds(8);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(tm->RunningRoutines(), 0);

  // A hint started in the next frame is not touched by that stop.
  tm->Stop();
  Frames(1);
  tm->StartPointer(Vec3{1, 1, 0});
  Seconds(3.1);
  EXPECT_TRUE(Shown());
}

TEST_F(TutorialPointerTest, StopHidesAShownHintForGood) {
  tm->StartPointer(Vec3{0, 0, 0});
  Seconds(3.1);
  ASSERT_TRUE(Shown());
  tm->Stop();
  EXPECT_TRUE(Shown());  // until the end of the frame
  Frames(1);
  EXPECT_FALSE(Shown());
  TapAnywhere();
  Seconds(10);
  EXPECT_FALSE(Shown());
}

TEST_F(TutorialPointerTest, ADragHintStartsAtItsStartAndEachLoopJumpsBackThere) {
  // A tap hint killed midway leaves the hand anywhere; the drag hint's fingertip is the point.
  tm->StartPointer(Vec3{0, 0, 0});
  Seconds(3.3);
  tm->Stop();
  Frames(1);
  tm->pointerTrans->transform()->SetPosition({-5, -5, 0});
  const Vec3 start{-2, 0, 0}, end{1.5f, 0, 0};  // 3.5 units: half a second a loop
  tm->StartPointer(start, end);
  Seconds(2.8);  // sampling begins before the showing
  std::vector<float> xs;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    if (Shown()) xs.push_back(PointerPos().x);
  }
  ASSERT_GT(xs.size(), 60u);
  EXPECT_NEAR(xs.front(), start.x, 7.0 / 60 + 1e-3);  // at most one frame along
  int jumps = 0;
  for (size_t i = 1; i < xs.size(); ++i) {
    EXPECT_GE(xs[i], start.x - 1e-3);
    EXPECT_LE(xs[i], end.x + 1e-3);
    if (xs[i] < xs[i - 1] - 1.0f) {
      ++jumps;
      EXPECT_NEAR(xs[i], start.x, 7.0 / 60 + 1e-3);
    }
  }
  EXPECT_GE(jumps, 2);
  EXPECT_NEAR(PointerPos().y, 0, 1e-4);
  EXPECT_EQ(tm->imageTrans->AnchoredPosition(), Vec2(0, 0));
}

TEST_F(TutorialPointerTest, AFollowingHintKeepsToItsTargetAndEndsQuietlyIfTheTargetGoes) {
  auto* target = MakeRect("Target", Root(), {0, 0}, {100, 100});
  tm->StartPointer(target->gameObject());
  Seconds(3.1);
  ASSERT_TRUE(Shown());
  target->transform()->SetPosition({3, -2, 0});
  Frames(2);
  EXPECT_NEAR(PointerPos().x, 3, 1e-4);
  EXPECT_NEAR(PointerPos().y, -2, 1e-4);
  Destroy(target->gameObject());
  Frames(2);
  EXPECT_FALSE(Shown());
  TapAnywhere();
  Seconds(6);
  EXPECT_FALSE(Shown());
}

TEST_F(TutorialPointerTest, IdleTimeIsRealTimeSoAPausedGameStillShowsTheHint) {
  Time::SetTimeScale(0);
  tm->StartPointer(Vec3{0, 0, 0});
  Seconds(3.1);
  EXPECT_TRUE(Shown());
  Time::SetTimeScale(1);
}

TEST_F(TutorialPointerTest, TheHandTapsTowardsThePointAndFacesLeftWhenAsked) {
  tm->StartPointer(Vec3{0, 0, 0}, /*isRight=*/false);
  Seconds(3.1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(tm->pointerTrans->transform()->LocalScale().x, -1.0f);
  float nearest = 1e9f, farthest = 0;
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    const float d = glm::length(tm->imageTrans->AnchoredPosition());
    nearest = std::min(nearest, d);
    farthest = std::max(farthest, d);
  }
  EXPECT_LT(nearest, 5.0f);     // touches the point
  EXPECT_GT(farthest, 135.0f);  // and lifts off to vt (about 141 away)
}

TEST_F(TutorialPointerTest, TheOverlayTakesTheNewCameraAfterEachSceneLoad) {
  SceneManager::Register({"Next",
                          [](Scene&) {
                            auto* go = GameObject::Create("Next Camera");
                            go->AddComponent<Camera>()->SetOrthographicSize(5.4f);
                          },
                          {}});
  DontDestroyOnLoad(tm->gameObject());  // a screen that keeps the overlay across loads
  SceneManager::LoadSceneAsync("Next");
  Seconds(0.5);
  ASSERT_EQ(SceneManager::ActiveScene().Name(), "Next");
  auto* overlay = tm->gameObject()->GetComponent<Canvas>();
  ASSERT_NE(overlay->camera(), nullptr);
  EXPECT_EQ(overlay->camera()->gameObject()->Name(), "Next Camera");
  EXPECT_EQ(TutorialManager::Instance(), tm);
}

TEST_F(TutorialPointerTest, AnOverlayGoneWithItsSceneIsMadeAgainOnNextUse) {
  SceneManager::Register({"Other",
                          [](Scene&) {
                            auto* go = GameObject::Create("Other Camera");
                            go->AddComponent<Camera>()->SetOrthographicSize(5.4f);
                          },
                          {}});
  SceneManager::LoadSceneAsync("Other");
  Seconds(0.5);
  TutorialManager* again = TutorialManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->GetComponent<Canvas>()->camera()->gameObject()->Name(),
            "Other Camera");
}

}  // namespace
