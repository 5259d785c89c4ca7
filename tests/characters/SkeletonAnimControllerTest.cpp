// SkeletonAnimController's contract: nothing before initialisation, one-shots that complete
// once (or never, when replaced), pauses that stretch the end, events at their times, the
// setup-pose reset on every start, and skins that show at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "game/characters/SkeletonAnimController.h"
#include "skeleton/SkeletonFixture.h"
#include "support/UiTestKit.h"

namespace {

using namespace Engine;
using Zenk::Animation::SkeletonAnimController;

// Puts a controller on a UI object in a stepped test world and checks both what it reports and
// what its skeleton shows. SetUp builds the graphic and the controller and hooks the three
// signals, so that every start, end and event adds a time-stamped line to one shared list. Most
// tests then call InitValue, start animations and move the clock with Seconds, comparing the lines
// with the expected order and times. Completion callbacks are counted apart from the lines,
// because a replaced animation still raises its end signal but not its callback.
class ControllerTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    TestSupport::AddLolly();
    auto* rect = MakeRect("Body", canvas->gameObject(), {0, -300}, {10, 10});
    graphic = rect->gameObject()->AddComponent<SkeletonGraphic>();
    graphic->setup.skeletonDataName = "Lolly";
    graphic->Initialize();  // it woke before it was told its skeleton
    controller = rect->gameObject()->AddComponent<SkeletonAnimController>();
    // The flag reads true when another animation cut this one short and false when it ran out. One
    // decimal absorbs the frame step, so an end a few milliseconds off 2 s still reads 2.0.
    controller->OnEndAnim.Add([this](const std::string& name, bool cut) {
      got.push_back(fmt::format("end {} {} @{:.1f}", name, cut, Time::Now()));
    });
    controller->OnStartAnim.Add([this](const std::string& name) {
      got.push_back(fmt::format("start {} @{:.1f}", name, Time::Now()));
    });
    controller->OnEvent.Add([this](const std::string& name, int i) {
      got.push_back(fmt::format("event {} {} @{:.1f}", name, i, Time::Now()));
    });
  }
  SkeletonAnimController::SkeletonAnim Idle() { return {"IDLE", {}}; }
  SkeletonAnimController::SkeletonAnim Jump() { return {"JUMP", {}}; }

  SkeletonGraphic* graphic = nullptr;
  SkeletonAnimController* controller = nullptr;
  std::vector<std::string> got;
};

// JUMP completes within 1.5 s in the follow-up test below, so a start that had taken effect here
// would have left lines and a completion by 2 s.
TEST_F(ControllerTest, NothingHappensBeforeInitialisation) {
  int completed = 0;
  controller->PlayAnimation(Jump(), false, true, [&] { ++completed; });
  controller->StopCurrentAnimation();
  Seconds(2);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(graphic->AnimationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(controller->CurrentAnim(), "");
}

TEST_F(ControllerTest, OneShotCompletesOnceAtItsLengthThenIdles) {
  controller->InitValue();
  int completed = 0;
  controller->PlayAnimation(Idle(), false, false, [&] { ++completed; });  // 2 s
  EXPECT_EQ(controller->CurrentAnim(), "IDLE");
  // The two steps bracket the 2 s length, at 1.9 s and 2.2 s, so the test does not depend on the
  // exact frame of the end.
  Seconds(1.9);
  EXPECT_EQ(completed, 0);
  Seconds(0.3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"start IDLE @0.0", "end IDLE false @2.0"}));
  EXPECT_EQ(controller->CurrentAnim(), "");
  EXPECT_EQ(graphic->AnimationState()->GetCurrent(0), nullptr);  // tracks cleared
  // Three more seconds are longer than another pass of IDLE, so a repeat or a timer left running
  // would raise the count to 2.
  Seconds(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(ControllerTest, OneShotReplacedMidWayNeverCompletes) {
  controller->InitValue();
  int completed = 0;
  controller->PlayAnimation(Idle(), false, false, [&] { ++completed; });
  Seconds(1);
  controller->PlayAnimation(Jump(), true);
  // IDLE would have ended at 2 s. Running on to 6 s shows that its timer went with it, and the
  // exact count of three lines shows that no second end was raised.
  Seconds(5);
  EXPECT_EQ(completed, 0);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], "end IDLE true @1.0");
  EXPECT_EQ(got[2], "start JUMP @1.0");
  EXPECT_EQ(controller->CurrentAnim(), "JUMP");  // a loop stays current, with no end
}

// The end timer must follow the animation, not the world's clock, which runs on while the track
// stands still.
TEST_F(ControllerTest, PauseStretchesTheEndTimer) {
  controller->InitValue();
  controller->PlayAnimation(Idle(), false);  // 2 s
  Seconds(0.5);
  controller->PauseAnim(true);
  EXPECT_FLOAT_EQ(graphic->AnimationState()->timeScale, 0);
  const float frozen = graphic->AnimationState()->GetCurrent(0)->TrackTime();
  Seconds(1);
  EXPECT_FLOAT_EQ(graphic->AnimationState()->GetCurrent(0)->TrackTime(), frozen);
  controller->timeScaleDefault = 1;
  controller->PauseAnim(false);
  // The 2 s animation had played 0.5 s and then stood for 1 s, so 1.5 s are left and the end falls
  // at 0.5 + 1 + 1.5 = 3.0, inside this step to 3.5 s.
  Seconds(2);
  EXPECT_EQ(got.back(), "end IDLE false @3.0");
}

TEST_F(ControllerTest, EventsAtTheirTimes) {
  controller->InitValue();
  // The floats are seconds from the start, and each event reports its position in the list: 0.5
  // gives 0 and 1.2 gives 1. The first line recorded is the start, so the events begin at got[1].
  controller->PlayAnimation({"IDLE", {0.5f, 1.2f}}, true, true);
  Seconds(2);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], "event IDLE 0 @0.5");
  EXPECT_EQ(got[2], "event IDLE 1 @1.2");
  // A new animation stops the events of the old one.
  got.clear();
  controller->PlayAnimation({"JUMP", {0.5f}}, true, false);
  // This start is replaced in the same frame, yet its events at 0.3 s and 0.4 s would fall inside
  // the step below if they survived. The last JUMP has no events of its own, so any event line
  // must come from a replaced animation.
  controller->PlayAnimation({"IDLE", {0.3f, 0.4f}}, true, true);
  controller->PlayAnimation(Jump(), true);
  Seconds(2);
  for (const auto& line : got) EXPECT_EQ(line.find("event"), std::string::npos) << line;
}

TEST_F(ControllerTest, EveryStartResetsTheSkeletonToItsSetupPose) {
  controller->InitValue();
  Skeleton* sk = controller->Skeleton();
  ASSERT_TRUE(sk);
  // Both the bone and the slot are moved off the setup pose by hand. The checks follow the start
  // with no frame between, so the reset has to happen inside PlayAnimation and not at the next
  // update.
  sk->FindBone("arm")->rotation = 45;
  sk->SetAttachment(*sk->FindSlot("eyes"), "EyesClosed");
  controller->PlayAnimation(Jump(), true);
  EXPECT_FLOAT_EQ(sk->FindBone("arm")->rotation, -90);
  EXPECT_EQ(sk->FindSlot("eyes")->attachmentName, "EyesOpen");
}

TEST_F(ControllerTest, SkinShowsInTheSameFrameAndFollowUpsRunFromTheCompletion) {
  controller->SetSkin("_doctor");  // before InitValue: initialises first
  EXPECT_TRUE(controller->IsInit());
  EXPECT_EQ(controller->Skeleton()->FindSlot("body")->attachment->picture, "TestCoat");
  // The completion may start the next animation (AnimControl's follow-up loop).
  controller->PlayAnimation(Jump(), false, false,
                            [this] { controller->PlayAnimation(Idle(), true); });
  // The callback starts IDLE from inside JUMP's completion. Clearing the tracks or the current
  // name after the callback would wipe the new animation, so that clean-up has to come first.
  Seconds(1.5);
  EXPECT_EQ(controller->CurrentAnim(), "IDLE");
  EXPECT_EQ(graphic->AnimationState()->GetCurrent(0)->Animation()->name, "IDLE");
}

TEST_F(ControllerTest, RoutinesOnAnotherHostOutliveNothing) {
  auto* hostGo = GameObject::Create("Host");
  auto* host = hostGo->AddComponent<Behaviour>();
  controller->InitValue(host);
  int completed = 0;
  controller->PlayAnimation({"IDLE", {0.5f}}, false, true, [&] { ++completed; });
  // The event at 0.5 s and the end at 2 s are both still due when the controller goes, and the
  // host lives on through the 3 s that follow.
  Destroy(controller->gameObject());  // the controller goes; its host's routines must not touch it
  Seconds(3);
  EXPECT_EQ(completed, 0);

  // A host that goes stops the timers.
  auto* rect = MakeRect("Body2", canvas->gameObject(), {0, 0}, {10, 10});
  rect->gameObject()->AddComponent<SkeletonGraphic>()->setup.skeletonDataName = "Lolly";
  auto* c2 = rect->gameObject()->AddComponent<SkeletonAnimController>();
  auto* host2 = GameObject::Create("Host2")->AddComponent<Behaviour>();
  c2->InitValue(host2);
  c2->PlayAnimation(Jump(), false, false, [&] { ++completed; });
  // Here the controller stays and only the host goes, so nothing is left to run the end timer and
  // the shared count stays at 0.
  Destroy(host2->gameObject());
  Seconds(2);
  EXPECT_EQ(completed, 0);
}

TEST_F(ControllerTest, RefusedSkeletonPlaysOnWithoutDrawing) {
  auto* rect = MakeRect("Nobody", canvas->gameObject(), {0, 0}, {10, 10});
  rect->gameObject()->AddComponent<SkeletonGraphic>()->setup.skeletonDataName = "NoSuchOne";
  auto* c = rect->gameObject()->AddComponent<SkeletonAnimController>();
  c->InitValue();
  int completed = 0;
  c->PlayAnimation(Jump(), false, false, [&] { ++completed; });
  c->SetSkin("_doctor");
  c->PauseAnim(true);
  c->PauseAnim(false);
  Frames(2);
  EXPECT_EQ(completed, 1);  // no length: the gesture is over at once and the game goes on
  // Starting, changing the skin and pausing all run against the absent skeleton, yet only one
  // error is logged in total.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
