// The tween manager's set-up, its composite effects (timing and end state) and its utilities.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/common/TweenManager.h"
#include "support/TestWorld.h"

using namespace Engine;
using namespace Zenk::Common;

namespace {

// Runs the manager's effects and tweens on one plain transform at a fixed 60 frames a second and
// checks value, callback count and handle at chosen frames. SetUp registers the manager's asset
// before it is first asked for; the set-up test works without the fixture to cover the missing
// asset. Composite effects return a handle to a record whose tweener is the step to kill, and the
// tests pass it to KillTween to end the effect.
class TweenManagerTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::AddJson(TweenManager::kAssetName, "{}");
    tm = TweenManager::Instance();
    t = GameObject::Create("thing")->transform();
  }
  float Z() const {  // z angle in (-180, 180]
    const float z = t->LocalEulerAngles().z;
    // Angles are folded so that a tilt to the other side reads as negative: 345 becomes -15.
    return z > 180 ? z - 360 : z;
  }
  TweenManager* tm = nullptr;
  Transform* t = nullptr;
};

void ExpectScale(Transform* t, float s, float tolerance = 1e-4f) {
  EXPECT_NEAR(t->LocalScale().x, s, tolerance);
  EXPECT_NEAR(t->LocalScale().y, s, tolerance);
  EXPECT_NEAR(t->LocalScale().z, s, tolerance);
}

TEST(TweenManagerSetupTest, AMissingAssetIsReportedAndAStandInServes) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  HeadlessLoop loop;
  TweenManager* tm = TweenManager::Instance();
  ASSERT_NE(tm, nullptr);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "\"Tween manager\" is missing"));
  EXPECT_EQ(TweenManager::Instance(), tm);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(loop.GetWorld().GetService<TweenEngine>().Settings().safeMode);
  EXPECT_GE(loop.GetWorld().GetService<TweenEngine>().PoolSize(), 550u);
}

TEST_F(TweenManagerTest, TheAssetLoadsByNameWithoutAnError) {
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(tm, Resources::Load<TweenManager>(TweenManager::kAssetName));
}

TEST_F(TweenManagerTest, ScaleToShowSnapsToZeroEvenWhenShownAndPopsIn) {
  int done = 0;
  tm->ScaleToShow(t, [&] { ++done; });
  ExpectScale(t, 0);  // at once, though it was at full size
  float highest = 0;
  // The scale is sampled every frame because the overshoot is over before the end. The 23 frames
  // stop one short of the 24 that make 0.4 s, so the callback must not have run yet.
  for (int i = 0; i < 23; ++i) {
    Frames(1);
    highest = std::max(highest, t->LocalScale().x);
  }
  EXPECT_GT(highest, 1.05f);  // OutBack overshoots
  EXPECT_EQ(done, 0);
  Frames(1);  // 0.4 s
  ExpectScale(t, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, ScaleToHideStartsAtOneAndShrinksAway) {
  // An odd starting size shows that hiding sets the scale to 1 at the call and does not shrink
  // from where it was.
  t->SetLocalScale({0.3f, 0.3f, 0.3f});
  int done = 0;
  tm->ScaleToHide(t, [&] { ++done; });
  ExpectScale(t, 1);
  Frames(5);
  EXPECT_GT(t->LocalScale().x, 1.0f);  // InBack winds up before it shrinks
  Frames(19);
  ExpectScale(t, 0);
  EXPECT_EQ(done, 1);
}

// The wiggle takes 6 frames to reach 15 degrees, 12 to swing across to -15 and 6 to return, 24 in
// all. No tween may be left active afterwards.
TEST_F(TweenManagerTest, ShakeFailWigglesForFourTenthsAndEndsStraight) {
  int done = 0;
  tm->ShakeFail(t, [&] { ++done; });
  Frames(6);
  EXPECT_NEAR(Z(), 15, 0.01f);
  Frames(12);
  EXPECT_NEAR(Z(), -15, 0.01f);
  Frames(5);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_NEAR(Z(), 0, 0.01f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenManagerTest, ScaleConfirmBumpsAndSettles) {
  int done = 0;
  tm->ScaleConfirm(t, [&] { ++done; });
  // The bump takes 0.2 s up to 1.2 and 0.1 s back to 1, and the callback waits for the way back.
  Frames(12);
  ExpectScale(t, 1.2f);
  Frames(6);
  ExpectScale(t, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, APulseEndsAtOneWhateverTheScaleWas) {
  t->SetLocalScale({3, 3, 3});
  int done = 0;
  auto record = tm->ScaleBlinkEffectTime(t, 0.25f, 2, false, [&] { ++done; });
  // The time covers one half of the pulse: 0.25 s is 15 frames up to 2 and another 15 down to 1,
  // although the object started at 3.
  Frames(15);
  ExpectScale(t, 2);
  Frames(15);
  ExpectScale(t, 1);
  EXPECT_EQ(done, 1);
  Frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(record->tweener.IsActive());
}

TEST_F(TweenManagerTest, ALoopingPulseCallsBackEveryCycleUntilItsStepIsKilled) {
  int done = 0;
  auto record = tm->ScaleBlinkEffectTime(t, 0.25f, 2, true, [&] { ++done; });
  Frames(90);  // three cycles of 0.5 s
  EXPECT_EQ(done, 3);
  // Killing the step that runs at this moment ends the whole loop, so no next cycle is started in
  // the four cycles' worth of frames that follow.
  tm->KillTween(record->tweener);
  Frames(120);
  EXPECT_EQ(done, 3);
}

// framesRun counts from the start of the effect, including the 15 frames the test steps before its
// first check.
struct SwingCase {
  bool loop;
  int framesRun;
  int expectedDone;
  bool stillActive;
};

class SwingTest : public TweenManagerTest, public ::testing::WithParamInterface<SwingCase> {};

// With a time of 0.5 a cycle is 4 * 0.5 = 2 s, or 120 frames. Over 360 frames the looping swing
// calls back three times and stays active, while the single one calls back once and ends level.
TEST_P(SwingTest, SwingsInCyclesOfFourTimesTime) {
  const SwingCase& c = GetParam();
  int done = 0;
  auto record = tm->SwingObj(t, 15, 0.5f, c.loop, [&] { ++done; });
  Frames(15);
  EXPECT_NEAR(Z(), 15, 0.01f);  // time / 2 up to the angle
  Frames(c.framesRun - 15);
  EXPECT_EQ(done, c.expectedDone);
  EXPECT_EQ(record->tweener.IsActive(), c.stillActive);
  if (!c.loop) {
    EXPECT_NEAR(Z(), 0, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, SwingTest,
                         ::testing::Values(SwingCase{false, 120 * 3, 1, false},
                                           SwingCase{true, 120 * 3, 3, true}));

TEST_F(TweenManagerTest, KillingTheSpinStopsItWhereItIs) {
  auto record = tm->Rotate(t, 1.0f);
  Frames(150);  // two and a half spins
  EXPECT_TRUE(record->tweener.IsActive());
  tm->KillTween(record->tweener);
  // The angle is read after the kill and must stay there: a killed spin neither jumps to its end
  // nor returns to its start.
  const float z = t->LocalEulerAngles().z;
  Frames(60);
  EXPECT_FLOAT_EQ(t->LocalEulerAngles().z, z);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  tm->KillTween(record->tweener);  // already gone: nothing
  tm->KillTween(Tween{});
}

TEST_F(TweenManagerTest, AnEffectsHandleReadsEndedForEveryCopyWhenItsStepIsKilledOrItEnds) {
  // Killed: the step that ran is killed, so the effect (and every copy of its handle) is over.
  auto spin = tm->Rotate(t, 1.0f);
  // The copy is taken before the kill and refers to the same record, so it must read as ended
  // without being touched itself.
  const auto copy = spin;
  Frames(30);
  EXPECT_TRUE(copy.Running());
  tm->KillTween(spin->tweener);
  EXPECT_FALSE(spin.Running());
  EXPECT_FALSE(copy.Running());
  EXPECT_FALSE(copy->tweener.IsActive());
  // Its last step done.
  auto pulse = tm->ScaleBlinkEffectTime(t, 0.25f, 2, false, nullptr);
  // One pulse is 30 frames, so it still runs at 29 and has ended by 31.
  Frames(29);
  EXPECT_TRUE(pulse.Running());
  Frames(2);
  EXPECT_FALSE(pulse.Running());
  // Its target gone.
  auto swing = tm->SwingObj(t, 15, 0.5f, true, nullptr);
  Frames(5);
  EXPECT_TRUE(swing.Running());
  // This swing loops and would not end by itself, so only the loss of its target can stop it.
  Destroy(t->gameObject());
  Frames(3);
  EXPECT_FALSE(swing.Running());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The duration is the size of the change over the speed, whatever its sign: a change of 1 at 2 per
// second takes 0.5 s both ways. The shrinking object takes its start value of 2 at the call.
TEST_F(TweenManagerTest, ScaleVelocityTakesTheSameTimeEitherWay) {
  Transform* other = GameObject::Create("other")->transform();
  Tween grow = tm->TweenScaleVelocity(t, 1.0f, 2.0f, 2.0f);
  Tween shrink = tm->TweenScaleVelocity(other, 2.0f, 1.0f, 2.0f);
  EXPECT_FLOAT_EQ(grow.Duration(), 0.5f);
  EXPECT_FLOAT_EQ(shrink.Duration(), 0.5f);
  ExpectScale(other, 2);
  Frames(30);
  ExpectScale(t, 2);
  ExpectScale(other, 1);
}

// No frame is stepped here, so the object stays at x = 1 for the first forms. From (1, 0) to (4,
// 4) is a distance of 5, and 5 / 2.5 = 2 s; along x it is 4 / 2 = 2 s. The y form is given its
// start, so -1 to 3 at speed 1 takes 4 s. A speed of 0 gives a duration of 0 and an error, not a
// division.
TEST_F(TweenManagerTest, VelocityFormsDivideTheDistance) {
  t->SetLocalPosition({1, 0, 0});
  EXPECT_FLOAT_EQ(tm->TweenMoveVelocity(t, {4, 4, 0}, 2.5f).Duration(), 2.0f);
  EXPECT_FLOAT_EQ(tm->TweenMoveVelocityX(t, 5.0f, 2.0f).Duration(), 2.0f);
  EXPECT_FLOAT_EQ(tm->TweenMoveVelocityY(t, -1.0f, 3.0f, 1.0f).Duration(), 4.0f);  // from -1
  EXPECT_FLOAT_EQ(t->LocalPosition().y, -1.0f);
  EXPECT_FLOAT_EQ(tm->TweenMoveVelocity(t, {0, 0, 0}, 0).Duration(), 0.0f);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "velocity must be above 0"));
}

TEST_F(TweenManagerTest, StartFormsSetTheValueAtTheCallEvenWhenDelayed) {
  // The start value is set when the tween is made, before the delay is added. After 30 frames of a
  // 60-frame delay the object still stands at 5.
  Tween move = tm->TweenMoveTime(t, {5, 0, 0}, {9, 0, 0}, 1.0f);
  move.SetDelay(1);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 5);
  Frames(30);
  EXPECT_FLOAT_EQ(t->LocalPosition().x, 5);
  Sequence jump = tm->TweenJumpTime(t, {1, 2, 0}, {3, 2, 0}, 1, 1, 0.5f, true);
  EXPECT_EQ(t->Position(), Vec3(1, 2, 0));
  EXPECT_TRUE(jump.IsActive());
}

TEST_F(TweenManagerTest, TweenDelayFollowsTimeScaleUnlessTold) {
  Time::SetTimeScale(0.5f);
  int64_t scaled = 0, real = 0;
  tm->TweenDelay(1, [&] { scaled = Time::FrameCount(); });
  tm->TweenDelay(
      1, [&] { real = Time::FrameCount(); }, true);
  Frames(130);
  EXPECT_EQ(scaled, 120);
  EXPECT_EQ(real, 60);
}

TEST_F(TweenManagerTest, KillAllTweenCancelsDelaysAndEffects) {
  int calls = 0;
  tm->TweenDelay(0.5f, [&] { ++calls; });
  tm->ScaleToShow(t, [&] { ++calls; });
  tm->SwingObj(t, 10, 1, true, [&] { ++calls; });
  Frames(2);
  tm->KillAllTween();
  // The wait outlasts everything that was pending: the delay due at frame 30, the pop-in at 24 and
  // the first swing cycle of 4 s at 240.
  Frames(300);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenManagerTest, FloatsAndEasedValues) {
  std::vector<float> seen;
  tm->TweenFloat(0, 10, 0.5f, [&](float v) { seen.push_back(v); });
  tm->TweenFloat(0, 1, 0.1f, nullptr);  // no listener: fine
  // With time stopped the tween may have reported its start value or nothing yet. Those 10 frames
  // do not count, so the 0.5 s end within the 30 frames after time resumes.
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_TRUE(seen.empty() || seen.back() == 0);  // scaled time
  Time::SetTimeScale(1);
  Frames(30);
  EXPECT_FLOAT_EQ(seen.back(), 10);
  // Halfway, InQuad gives 0.25 and the custom cube 0.125 of the range of 10, added to the start of
  // 10.
  EXPECT_FLOAT_EQ(tm->TweenEasedValue(10, 20, 0.5f, Ease::InQuad), 12.5f);
  EXPECT_FLOAT_EQ(tm->TweenEasedValue(10, 20, 0.5f, [](float x) { return x * x * x; }), 11.25f);
}

}  // namespace
