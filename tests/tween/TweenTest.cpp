// The tween library's contract: when start values are taken, which clock a tween follows,
// killing, loops, sequences, destroyed targets, callbacks that change the engine, pooling.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

/// A target with one number; counts how often tweens write it.
class Box : public Behaviour {
 public:
  float value = 0;
  int writes = 0;
};

class TweenTest : public TestSupport::WorldTest {
 protected:
  Box* MakeBox(const std::string& name = "box") {
    return GameObject::Create(name)->AddComponent<Box>();
  }
  // The getter is handed over as a function so that the start value can be read late. The easing
  // is linear, so values in these tests follow directly from elapsed frames: 15 of 60 frames is a
  // quarter of the way. Callers chain further settings on the returned handle.
  static Tween Tween01(Box* box, float to, float duration) {
    return Tweens::To<float>(
               box, [box] { return box->value; },
               [box](float v) {
                 box->value = v;
                 ++box->writes;
               },
               to, duration)
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateNotAtTheCall) {
  Box* box = MakeBox();
  box->value = 5;
  Tween t = Tween01(box, 10, 1.0f);
  box->value = 2;  // changed after the call, before the first update
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsStarted());
  Frames(30);
  // Half of the way from 2 to 10 is 6; a start value taken at the call would give 7.5.
  EXPECT_NEAR(box->value, 6.0f, 1e-3f);  // from 2, not from 5
  Frames(30);
  EXPECT_FLOAT_EQ(box->value, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATweenMadeDuringAnUpdateFirstStepsInTheNextFrame) {
  TestSupport::Journal journal;
  Box* box = MakeBox();
  int64_t madeIn = 0, firstWrite = 0;
  TestSupport::MakeRecorder(journal, "maker", nullptr, [&](TestSupport::Recorder& r) {
    r.onUpdate = [&, box](TestSupport::Recorder& self) {
      // Acts in the third update only, so exactly one tween is made, in the middle of a running
      // frame.
      if (self.updates != 3) return;
      madeIn = Time::FrameCount();
      Tween01(box, 1, 1.0f).OnUpdate([&] {
        // Keeps the first update only; later ones must not overwrite the frame number.
        if (firstWrite == 0) firstWrite = Time::FrameCount();
      });
    };
  });
  Frames(6);
  EndWorld();  // the recorder writes into `journal` until its world goes
  ASSERT_GT(madeIn, 0);
  EXPECT_EQ(firstWrite, madeIn + 1);
}

TEST_F(TweenTest, DelayedCallWaitsInRealTimeUnlessTold) {
  Time::SetTimeScale(0.5f);
  int64_t real = 0, scaled = 0;
  Tweens::DelayedCall(1.0f, [&] { real = Time::FrameCount(); });
  // The last argument, false, puts this call on the scaled clock: at half speed, 1 s takes 120
  // frames instead of 60.
  Tweens::DelayedCall(
      1.0f, [&] { scaled = Time::FrameCount(); }, false);
  Frames(130);
  EXPECT_EQ(real, 60);
  EXPECT_EQ(scaled, 120);
}

TEST_F(TweenTest, TimeScaleZeroHaltsScaledTweensOnly) {
  Box* scaled = MakeBox("scaled");
  Box* unscaled = MakeBox("unscaled");
  Tween01(scaled, 1, 1.0f);
  Tween01(unscaled, 1, 1.0f).SetIgnoreTimeScale(true);
  Frames(15);
  Time::SetTimeScale(0);
  // With the scale at 0 the scaled tween stays at 15/60 = 0.25, while the unscaled one goes on to
  // 45/60 = 0.75.
  Frames(30);
  EXPECT_NEAR(scaled->value, 0.25f, 1e-3f);
  EXPECT_NEAR(unscaled->value, 0.75f, 1e-3f);
  Time::SetTimeScale(1);
  // The scaled tween resumes where it stopped: 15 + 45 frames complete its second.
  Frames(45);
  EXPECT_FLOAT_EQ(scaled->value, 1.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItPasses) {
  Box* box = MakeBox();
  int starts = 0;
  Tween t = Tween01(box, 1, 0.5f).SetDelay(0.5f).OnStart([&] { ++starts; });
  // One frame short of the 30-frame delay, so neither a write nor OnStart may have happened.
  Frames(29);
  box->value = 7;  // still waiting: this is the value it starts from
  EXPECT_EQ(box->writes, 0);
  EXPECT_EQ(starts, 0);
  Frames(16);  // 0.25 s into the tween: halfway
  EXPECT_EQ(starts, 1);
  // Frame 45 is 0.25 s past the delay, half of the 0.5 s tween: from 7 to 1 that is 4.
  EXPECT_NEAR(box->value, 4.0f, 1e-3f);
  EXPECT_TRUE(t.IsStarted());
}

TEST_F(TweenTest, AKilledTweenNeverCompletes) {
  Box* box = MakeBox();
  int completed = 0, killed = 0;
  Tween t = Tween01(box, 1, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Frames(10);
  t.Kill();
  Frames(70);
  EXPECT_EQ(completed, 0);
  // OnKill still runs, once, although OnComplete does not.
  EXPECT_EQ(killed, 1);
  EXPECT_LT(box->value, 0.25f);

  Tween u = Tween01(box, 3, 1.0f).OnComplete([&] { ++completed; });
  Frames(1);
  u.Kill(true);  // completing first: the end value and the completion, at once
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(box->value, 3.0f);
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, KillFromItsOwnUpdateStopsAtOnce) {
  Box* box = MakeBox();
  int completed = 0, updates = 0;
  // Declared before the assignment so that the callback can capture the handle by reference; it is
  // filled in before the first frame runs the callback.
  Tween t;
  t = Tween01(box, 1, 0.1f).OnUpdate([&] {
    if (++updates == 2) t.Kill();
  });
  t.OnComplete([&] { ++completed; });
  // The tween would finish after about 6 frames, so 20 are enough to expose a completion or a
  // third update.
  Frames(20);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsAlone) {
  Box* a = MakeBox("a");
  Box* b = MakeBox("b");
  int aDone = 0, bDone = 0;
  Tween01(a, 1, 0.5f).OnComplete([&] { ++aDone; });
  Tween01(a, 1, 0.5f).SetDelay(0.2f).OnComplete([&] { ++aDone; });
  Tween01(b, 1, 0.5f).OnComplete([&] { ++bDone; });
  Frames(5);
  // The delayed tween counts too, although it has not started after 5 frames.
  EXPECT_EQ(Tweens::Kill(a), 2);
  Frames(60);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  EXPECT_FLOAT_EQ(b->value, 1.0f);
}

TEST_F(TweenTest, KillAllCancelsPendingDelayedCalls) {
  Box* box = MakeBox();
  int calls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  Tweens::DelayedCall(
      2.0f, [&] { ++calls; }, false);
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(0.2f).AppendCallback([&] { ++calls; });
  Tween01(box, 1, 1.0f);
  Frames(3);
  // Two delayed calls, the sequence and the box tween make four; the callback inside the sequence
  // is not counted by itself.
  EXPECT_EQ(Tweens::KillAll(), 4);
  // More than 3 s, past the longest pending delay of 2 s, so a surviving call would show up in the
  // count.
  Frames(200);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_LT(box->value, 0.1f);
}

struct LoopCase {
  LoopType type;
  float at1_25;  // value 1.25 s in (second loop, a quarter through)
  float atEnd;   // after all three loops
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Each loop takes 60 frames. Frame 75 is a quarter into the second: Restart is back at 0.25, Yoyo
// runs down from 1 to 0.75, and Incremental adds to the first loop's end for 1.25. After three
// loops Yoyo has gone up, down and up, so it ends at 1, while Incremental has reached 3.
TEST_P(TweenLoopTest, ThreeLoopsOfEachKind) {
  const LoopCase& c = GetParam();
  Box* box = MakeBox();
  int steps = 0, completes = 0;
  Tween01(box, 1, 1.0f).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    ++completes;
  });
  Frames(75);
  EXPECT_NEAR(box->value, c.at1_25, 1e-3f);
  EXPECT_EQ(steps, 1);
  // Brings the total to 195 frames, past the 180 of three loops, so an extra step or completion
  // would be noticed.
  Frames(120);
  EXPECT_NEAR(box->value, c.atEnd, 1e-4f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.25f, 1.0f},
                                           LoopCase{LoopType::Yoyo, 0.75f, 1.0f},
                                           LoopCase{LoopType::Incremental, 1.25f, 3.0f}));

TEST_F(TweenTest, EndlessLoopsGoOnUntilKilled) {
  Box* box = MakeBox();
  int steps = 0;
  Tween t = Tween01(box, 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Frames(600);
  EXPECT_TRUE(t.IsActive());
  // A loop of 0.25 s takes 15 frames, and 600 / 15 = 40.
  EXPECT_EQ(steps, 40);
  t.Complete();  // endless: nothing to complete
  EXPECT_TRUE(t.IsActive());
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ASequenceStartsEachTweenWhenItReachesIt) {
  Box* box = MakeBox();
  box->value = 1;
  Sequence s = Tweens::NewSequence();
  s.Append(Tween01(box, 2, 0.5f)).Append(Tween01(box, 0, 0.5f));
  box->value = 0;  // the first tween starts from this, the second from the first's end (2)
  Frames(30);
  EXPECT_NEAR(box->value, 2.0f, 1e-4f);
  Frames(15);
  // Fifteen frames into the second tween is halfway from 2 to 0. Had it taken its start value when
  // it was appended, it would not pass through 1 here.
  EXPECT_NEAR(box->value, 1.0f, 1e-3f);
  Frames(20);
  EXPECT_FLOAT_EQ(box->value, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LeftoverTimeCarriesIntoTheNextTween) {
  HeadlessConfig big;
  big.step = 0.25;
  // The fixture's world is ended before a loop with the larger step replaces it; the box must be
  // made after that, so that it belongs to the new world.
  EndWorld();
  loop_ = std::make_unique<HeadlessLoop>(big);
  Box* box = MakeBox();
  Sequence s = Tweens::NewSequence();
  s.Append(Tween01(box, 1, 0.2f)).Append(Tween01(box, 2, 0.2f));
  Frames(1);
  // One 0.25 s step finishes the first tween at 1 and leaves 0.05 s, a quarter of the second
  // tween's 0.2 s on the way from 1 to 2.
  EXPECT_NEAR(box->value, 1.25f, 1e-4f);  // 0.05 s into the second tween
}

TEST_F(TweenTest, SequenceTimelinePlacesJoinsInsertsIntervalsAndCallbacks) {
  Box* a = MakeBox("a");
  Box* b = MakeBox("b");
  std::vector<std::string> events;
  auto note = [&](std::string what) {
    // The name is copied into the callback because it outlives the call to note; events is shared
    // by reference, so all callbacks write to one ordered list.
    return [&events, what] { events.push_back(what + "@" + std::to_string(Time::FrameCount())); };
  };
  Sequence s = Tweens::NewSequence();
  s.Append(Tween01(a, 1, 0.5f).OnComplete(note("a")))
      .Join(Tween01(b, 1, 0.25f).OnComplete(note("b")))
      .AppendInterval(0.5f)
      .AppendCallback(note("after interval"))
      .InsertCallback(0.25f, note("insert"))
      .OnComplete(note("sequence"));
  // Only the 0.5 s tween and the 0.5 s interval add length: the join runs beside the first tween,
  // and callbacks take no time.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Frames(70);
  // Comparing the whole list also fixes the order within a frame: the joined tween before the
  // inserted callback at 15, and the last callback before the sequence's own completion at 60.
  EXPECT_EQ(events, (std::vector<std::string>{"b@15", "insert@15", "a@30", "after interval@60",
                                              "sequence@60"}));
}

TEST_F(TweenTest, SequenceLoopsRewindTheirTweens) {
  Box* box = MakeBox();
  Sequence s = Tweens::NewSequence();
  s.Append(Tween01(box, 1, 0.5f)).Append(Tween01(box, 3, 0.5f));
  s.SetLoops(2, LoopType::Restart);
  Frames(45);
  // Frame 45 is halfway through the second tween, from 1 to 3.
  EXPECT_NEAR(box->value, 2.0f, 1e-3f);
  Frames(30);  // second loop, halfway through the first tween: back from 0
  EXPECT_NEAR(box->value, 0.5f, 1e-3f);

  Box* yo = MakeBox("yo");
  Sequence y = Tweens::NewSequence();
  y.Append(Tween01(yo, 1, 0.5f)).Append(Tween01(yo, 3, 0.5f));
  y.SetLoops(2, LoopType::Yoyo);
  Frames(75);  // a quarter back: halfway down the second tween
  EXPECT_NEAR(yo->value, 2.0f, 1e-3f);
  // Frame 135 is past the end of both loops at 120, and the backward loop must have undone both
  // tweens down to 0.
  Frames(60);
  EXPECT_NEAR(yo->value, 0.0f, 1e-4f);
}

TEST_F(TweenTest, AppendingATweenThatPlaysAlreadyIsRefused) {
  Box* box = MakeBox();
  Tween playing = Tween01(box, 1, 1.0f);
  Frames(2);
  Sequence s = Tweens::NewSequence();
  s.Append(playing);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "already playing"));
  EXPECT_FALSE(playing.IsNested());
  // The refused tween keeps running by itself and still reaches its end.
  Frames(60);
  EXPECT_FLOAT_EQ(box->value, 1.0f);
}

TEST_F(TweenTest, ADestroyedTargetsTweensAreDroppedWithoutTouchingIt) {
  Box* box = MakeBox();
  Box* other = MakeBox("other");
  int completes = 0, kills = 0;
  // This tween's target is the transform while the next one's is the Box; destroying their object
  // must drop both.
  Tween t = TransformTweens::Move(box->transform(), {5, 0, 0}, 1.0f)
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
  Tween v = Tween01(box, 1, 1.0f);
  Sequence s = Tweens::NewSequence();  // a nested tween of a dead target is skipped
  s.Append(Tween01(box, 1, 0.2f)).Append(Tween01(other, 1, 0.2f));
  Frames(5);
  Destroy(box->gameObject());
  Frames(60);  // under ASan a touch of the freed box would fail here
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(v.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  // Skipping the dead first tween must not stop the sequence from playing the second.
  EXPECT_FLOAT_EQ(other->value, 1.0f);
}

TEST_F(TweenTest, ExceptionsAreLoggedNamingTheTweenAndStayInside) {
  Box* box = MakeBox("thrower");
  int after = 0;
  Tween01(box, 1, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); });
  Tweens::DelayedCall(0.05f, [] { throw std::runtime_error("late boom"); });
  // Shows that exceptions thrown by the other two do not stop the engine from running later calls.
  Tweens::DelayedCall(0.1f, [&] { ++after; });
  Frames(20);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "target Box on 'thrower'"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "boom"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "delayed call"));
  EXPECT_EQ(after, 1);
}

// Callbacks that change the engine while it walks its tweens.
struct ChangeCase {
  const char* name;
  int expectedOtherCompletes;
  // A lower bound, not an exact count: the adding callback runs on each update of a 0.1 s tween,
  // so several delayed calls may complete.
  int expectedNewCompletes;
};

class TweenCallbackChangeTest : public TweenTest,
                                public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TweenCallbackChangeTest, ACallbackMayChangeTheEngineMidWalk) {
  const std::string what = GetParam().name;
  Box* owner = MakeBox("owner");
  int otherCompletes = 0, newCompletes = 0;
  Tween self;
  // The other tween needs 30 frames and the changing one about 6, so the change always comes while
  // the other is still playing. It then completes once unless the case kills it.
  Tween other = Tween01(MakeBox("other"), 1, 0.5f).OnComplete([&] { ++otherCompletes; });
  self = Tween01(owner, 1, 0.1f).OnUpdate([&, what, owner] {
    if (what == "kills itself") self.Kill();
    if (what == "kills a sibling") other.Kill();
    if (what == "adds a tween") Tweens::DelayedCall(0.1f, [&] { ++newCompletes; }).SetLoops(1);
    if (what == "destroys its owner") Destroy(owner->gameObject());
    if (what == "kills all") Tweens::KillAll();
    // Replaces the very function that is running, so the engine must keep that function alive
    // until it returns.
    if (what == "replaces itself") self.OnUpdate(nullptr);
  });
  Frames(60);
  EXPECT_EQ(otherCompletes, GetParam().expectedOtherCompletes);
  EXPECT_GE(newCompletes, GetParam().expectedNewCompletes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TweenCallbackChangeTest,
    ::testing::Values(ChangeCase{"kills itself", 1, 0}, ChangeCase{"kills a sibling", 0, 0},
                      ChangeCase{"adds a tween", 1, 1}, ChangeCase{"destroys its owner", 1, 0},
                      ChangeCase{"kills all", 0, 0}, ChangeCase{"replaces itself", 1, 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) {
      std::string n = p.param.name;
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "kills
      // itself" becomes "kills_itself".
      for (char& ch : n) ch = ch == ' ' ? '_' : ch;
      return n;
    });

TEST_F(TweenTest, OldHandlesNeverReachAReusedSlot) {
  Box* box = MakeBox();
  Tween old = Tween01(box, 1, 0.1f);
  Frames(10);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = Tween01(box, 2, 1.0f);
  // The finished tween's handle must have no effect. If it were matched by slot alone, Kill would
  // end the new tween, or SetDelay would give it a delay of 5 s.
  old.Kill();
  old.SetDelay(5);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FLOAT_EQ(fresh.Delay(), 0.0f);
}

TEST_F(TweenTest, ThePoolStopsGrowingInSteadyPlay) {
  Box* box = MakeBox();
  auto& engine = world().GetService<TweenEngine>();
  size_t size = 0;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) Tween01(box, 1, 0.05f);
    // Five frames outlast the 0.05 s tweens, which need about three, so each batch of 50 is over
    // before the next one asks for places.
    Frames(5);
    // The size is taken after the third round, once the pool has had time to fill; the remaining
    // 17 rounds must reuse what is there.
    if (round == 2) size = engine.PoolSize();
  }
  EXPECT_EQ(engine.PoolSize(), size);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, FloatAndTypedText) {
  std::vector<float> seen;
  Tweens::Float(10, 20, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  std::vector<std::string> typed;
  Tweens::TypeText(
      nullptr, [&](const std::string& s) { typed.push_back(s); }, "a<color=red>bc</color>d", 0.4f);
  Frames(40);
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 20.0f);
  // Four visible letters in 0.4 s give one step each. Tags take no step of their own and are never
  // cut: the opening one arrives with "b", the closing one with "d". The 40 frames leave only five
  // entries, so the setter is called only when the text changes.
  EXPECT_EQ(typed, (std::vector<std::string>{"", "a", "a<color=red>b", "a<color=red>bc",
                                             "a<color=red>bc</color>d"}));
}

}  // namespace
