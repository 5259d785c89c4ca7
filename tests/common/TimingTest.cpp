// Waiting routines of DelayCallMaster and the Timer countdown, stepped at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/common/DelayCallMaster.h"
#include "game/common/Timer.h"
#include "support/TestWorld.h"

using namespace Engine;
using namespace Zenk::Common;

namespace {

// Starts waiting routines and timers on one host behaviour, steps the world frame by frame and
// compares the frame numbers at which callbacks ran. At 60 frames a second half a second is 30
// frames, so the expected lists are exact. The host made in SetUp carries every routine, and
// switching it off or destroying it is how the tests cancel what is still pending.
class TimingTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Behaviour>();
  }
  Behaviour* host = nullptr;
};

TEST_F(TimingTest, CountedRepeatCallsAtOnceThenEveryRateAndEndsOneRateLater) {
  std::vector<std::pair<int, int64_t>> calls;  // (n, frame)
  host->StartCoroutine(DelayCallMaster::RepeatCall(0.5f, 3, [&](int n) {
    calls.push_back({n, Time::FrameCount()});
  }));
  ASSERT_EQ(calls.size(), 1u);  // within the start
  EXPECT_EQ(calls[0], (std::pair<int, int64_t>{0, 0}));
  Frames(60);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int64_t>>{{0, 0}, {1, 30}, {2, 60}}));
  EXPECT_EQ(host->RunningRoutines(), 1);
  // The last call was at frame 60, but the routine waits one more rate before it ends: it still
  // runs at frame 89 and is gone at frame 90.
  Frames(29);
  EXPECT_EQ(host->RunningRoutines(), 1);
  Frames(1);  // 1.5 s
  EXPECT_EQ(host->RunningRoutines(), 0);
  EXPECT_EQ(calls.size(), 3u);

  // A count of 0 leaves no routine behind when the start returns.
  host->StartCoroutine(DelayCallMaster::RepeatCall(0.5f, 0, [&](int) { calls.push_back({}); }));
  EXPECT_EQ(host->RunningRoutines(), 0);
}

// The callback's signature picks the form. Without an argument the first call comes at frame 1 and
// then every 15 frames (1, 16, 31); with one it comes inside the start (0, 15, 30).
TEST_F(TimingTest, ArgumentlessRepeatWaitsAFrameTheCountedOneDoesNot) {
  std::vector<int64_t> plain, counted;
  host->StartCoroutine(
      DelayCallMaster::RepeatCall(0.25f, [&] { plain.push_back(Time::FrameCount()); }));
  host->StartCoroutine(
      DelayCallMaster::RepeatCall(0.25f, [&](int) { counted.push_back(Time::FrameCount()); }));
  EXPECT_TRUE(plain.empty());
  EXPECT_EQ(counted.size(), 1u);
  Frames(1);
  EXPECT_EQ(plain, (std::vector<int64_t>{1}));
  Frames(30);
  EXPECT_EQ(plain, (std::vector<int64_t>{1, 16, 31}));
  EXPECT_EQ(counted, (std::vector<int64_t>{0, 15, 30}));
}

// At half speed one second of game time takes two real ones, so the scaled wait ends at frame 120.
// The last argument switches to real time, which ends at frame 60.
TEST_F(TimingTest, WaitAndDoFollowsTheChosenClock) {
  Time::SetTimeScale(0.5f);
  int64_t scaled = 0, real = 0;
  host->StartCoroutine(DelayCallMaster::WaitAndDoIE(1, [&] { scaled = Time::FrameCount(); }));
  host->StartCoroutine(DelayCallMaster::WaitAndDoIE(
      1, [&] { real = Time::FrameCount(); }, true));
  host->StartCoroutine(DelayCallMaster::WaitAndDoIE(0.1f, nullptr));  // no action: fine
  Frames(130);
  EXPECT_EQ(real, 60);
  EXPECT_EQ(scaled, 120);
}

// A wait of 0 frames calls back inside the start, before any frame is stepped. The end-of-frame
// wait ends within the first frame stepped, ahead of the two-frame wait.
TEST_F(TimingTest, FrameWaitsAndEndOfFrame) {
  std::vector<std::string> events;
  host->StartCoroutine(DelayCallMaster::WaitForFrame([&] { events.push_back("now"); }, 0));
  host->StartCoroutine(DelayCallMaster::WaitForFrame([&] { events.push_back("two"); }, 2));
  host->StartCoroutine(DelayCallMaster::WaitForEndOfFrame([&] { events.push_back("end"); }));
  EXPECT_EQ(events, (std::vector<std::string>{"now"}));
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"now", "end"}));
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"now", "end", "two"}));
}

TEST_F(TimingTest, StoppingTheHostCancelsWhatIsLeft) {
  int calls = 0;
  host->StartCoroutine(DelayCallMaster::WaitAndDoIE(0.5f, [&] { ++calls; }));
  Frames(10);
  // The wait is due at frame 30 and the host is switched off at frame 10. Deactivating is enough
  // to cancel; the host need not be destroyed.
  host->gameObject()->SetActive(false);
  Frames(60);
  EXPECT_EQ(calls, 0);
}

// A timer with every event written down as "start", "t3", "done".
struct TimerLog {
  Timer timer;
  std::vector<std::string> events;
  // The listeners capture this, so a log must stay where it was built and must not be copied or
  // moved.
  explicit TimerLog(Behaviour* host) : timer(host) {
    timer.OnStart.Add([this] { events.push_back("start"); });
    timer.OnTimeChange.Add([this](int t) { events.push_back("t" + std::to_string(t)); });
    // The frame number is added so that a test can tell when the timer ended, not only that it
    // did.
    timer.OnDone.Add([this] { events.push_back("done@" + std::to_string(Time::FrameCount())); });
  }
};

// Start raises the start and the full time inside the call, then one change follows every 60
// frames. The change to 0 and the end share frame 180.
TEST_F(TimingTest, TimerCountsDownOneSecondAtATime) {
  TimerLog t(host);
  t.timer.Start(3, false);
  EXPECT_TRUE(t.timer.IsRunning);
  EXPECT_EQ(t.events, (std::vector<std::string>{"start", "t3"}));
  Frames(180);
  EXPECT_EQ(t.events, (std::vector<std::string>{"start", "t3", "t2", "t1", "t0", "done@180"}));
  EXPECT_FALSE(t.timer.IsRunning);
  EXPECT_EQ(t.timer.CurrentTime(), 0);
}

// A negative time is reported as it is, not raised to 0, and the timer still ends within the call.
TEST_F(TimingTest, TimerOfZeroOrLessEndsWithinTheCall) {
  TimerLog zero(host), negative(host);
  zero.timer.Start(0, false);
  negative.timer.Start(-2, true);
  EXPECT_EQ(zero.events, (std::vector<std::string>{"start", "t0", "done@0"}));
  EXPECT_EQ(negative.events, (std::vector<std::string>{"start", "t-2", "done@0"}));
  EXPECT_FALSE(zero.timer.IsRunning);
}

TEST_F(TimingTest, RestartingDropsTheOldCountdownWithoutDone) {
  TimerLog t(host);
  t.timer.Start(5, false);
  Frames(30);
  // The restart at frame 30 makes the new second end at frame 90. The old countdown would have
  // reported t4 at frame 60, and no such line appears; the new start raises its own start line.
  t.timer.Start(1, false);
  Frames(120);
  EXPECT_EQ(t.events, (std::vector<std::string>{"start", "t5", "start", "t1", "t0", "done@90"}));
}

TEST_F(TimingTest, StopWithDoneAndPause) {
  TimerLog idle(host);
  idle.timer.Stop(true);  // nothing ran: OnDone all the same
  EXPECT_EQ(idle.events, (std::vector<std::string>{"done@0"}));

  TimerLog paused(host);
  paused.timer.Start(3, false);
  Frames(30);
  // The pause comes at frame 30, but the second under way still completes at frame 60 and reports
  // t2. The countdown then holds until it is released at frame 180, and the next change needs a
  // full second, which the 62 frames cover.
  paused.timer.PauseClock = true;  // takes hold after the running second
  Frames(150);
  EXPECT_EQ(paused.events, (std::vector<std::string>{"start", "t3", "t2"}));
  paused.timer.PauseClock = false;
  Frames(62);
  EXPECT_EQ(paused.events.back(), "t1");
}

TEST_F(TimingTest, ADestroyedHostEndsTheCountdownSilently) {
  TimerLog t(host);
  t.timer.Start(2, false);
  // The timer lives in the log, not on the host, so it can still be used after the host has gone.
  // Its countdown just stops: no t1 and no end in 200 frames.
  Destroy(host->gameObject());
  Frames(200);
  EXPECT_EQ(t.events, (std::vector<std::string>{"start", "t2"}));
  t.timer.Stop(true);  // the host is gone: state reset, OnDone still raised
  EXPECT_EQ(t.events.back(), "done@200");
  EXPECT_FALSE(t.timer.IsRunning);
}

}  // namespace
