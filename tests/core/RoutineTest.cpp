// Routines: every kind of wait, nesting, and the host's lifetime bounding the routine's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace Engine;
using ::testing::ElementsAre;
using TestSupport::Journal;
using TestSupport::MakeRecorder;
using TestSupport::Recorder;

namespace {

// Drives routines on a Recorder host by stepping frames, and checks the order and the frame
// numbers in which they resume. The small coroutines below write to a journal passed by pointer,
// so each expectation compares what was written with the frames that were run. StartCoroutine runs
// a body up to its first wait; each later piece needs a call to Frames. The host, the render
// marker and the fixture's journal show where in a frame a resume falls, while tests that only
// count steps use a local journal.
class RoutineTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = MakeRecorder(journal, "host");
    // Logs one entry in the render phase, so a test can tell a resume before drawing from one
    // after it.
    world().AddSystem(Phase::Render, [this] { journal.push_back("render"); });
    // Creating the host has already logged its wake-up hooks; clearing here lets a test expect
    // only its own entries.
    journal.clear();
  }
  Journal journal;
  Recorder* host = nullptr;
};

// Writes steps + 1 entries if it runs to its end: step0 before any wait, then one after each wait,
// stamped with the frame in which it resumed. The tests read progress from the journal's size.
Routine Steps(Journal* out, Wait wait, int steps) {
  out->push_back("step0");
  for (int i = 1; i <= steps; ++i) {
    // Yields a fresh copy so that the parameter is still intact for the next turn of the loop.
    co_yield Wait(wait);
    out->push_back("step" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
  }
}

TEST_F(RoutineTest, RunsUpToItsFirstWaitWithinTheCall) {
  const RoutineHandle h = host->StartCoroutine(Steps(&journal, Wait::NextFrame(), 1));
  EXPECT_THAT(journal, ElementsAre("step0"));
  EXPECT_TRUE(world().Routines().IsRunning(h));
  EXPECT_EQ(host->RunningRoutines(), 1);
}

TEST_F(RoutineTest, ARoutineWithoutWaitsEndsWithinTheCall) {
  const RoutineHandle h = host->StartCoroutine(Steps(&journal, Wait::NextFrame(), 0));
  // With no step to wait for, the body is over before StartCoroutine returns, and the handle it
  // gives back tests false.
  EXPECT_FALSE(h);
  EXPECT_EQ(host->RunningRoutines(), 0);
}

TEST_F(RoutineTest, NextFrameResumesAfterTheUpdatesOfTheNextFrame) {
  Frames(1);  // host has started
  journal.clear();
  host->StartCoroutine(Steps(&journal, Wait::NextFrame(), 2));
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("step0", "host.Update", "step1@2", "host.LateUpdate", "render",
                                   "host.Update", "step2@3", "host.LateUpdate", "render"));
}

// The routine starts inside the host's second Update, hence step0 between Update and LateUpdate.
// The first wait ends after drawing in that same frame 2; the second, made during that resume,
// holds until the end of frame 3.
TEST_F(RoutineTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
  Frames(1);
  journal.clear();
  host->onUpdate = [this](Recorder& r) {
    if (r.updates == 2) r.StartCoroutine(Steps(&journal, Wait::EndOfFrame(), 2));
  };
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("host.Update", "step0", "host.LateUpdate", "render", "step1@2",
                                   "host.Update", "host.LateUpdate", "render", "step2@3"));
}

// One row of the table below: a wait, the time scale it runs under and the number of frames until
// it must resume.
struct WaitCase {
  const char* name;
  Wait wait;
  float timeScale;
  int framesToResume;  // at 60 frames per second
};

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
  // Scaled waits count frame time times the scale: at half speed a frame adds 1/120 s, so one
  // second takes 120 frames. Realtime waits ignore the scale and take 60 even at scale 0. Zero
  // frames or zero seconds still cost one frame.
  const WaitCase cases[] = {
      {"one frame", Wait::Frames(1), 1.0f, 1},
      {"five frames", Wait::Frames(5), 1.0f, 5},
      {"zero frames is one", Wait::Frames(0), 1.0f, 1},
      {"one second", Wait::Seconds(1.0), 1.0f, 60},
      {"one second at half speed", Wait::Seconds(1.0), 0.5f, 120},
      {"zero seconds is next frame", Wait::Seconds(0.0), 1.0f, 1},
      {"real second at half speed", Wait::SecondsRealtime(1.0), 0.5f, 60},
      {"real second when paused", Wait::SecondsRealtime(1.0), 0.0f, 60},
      {"a quarter second", Wait::Seconds(0.25), 1.0f, 15},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    Journal out;
    // The frame count keeps rising from case to case, so the expected stamp is relative to this
    // start.
    const int64_t start = Time::FrameCount();
    host->StartCoroutine(Steps(&out, c.wait, 1));
    int frames = 0;
    // The cap turns a wait that does not resume into a failed expectation instead of an endless
    // loop.
    while (out.size() < 2 && frames < 1000) {
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToResume);
    EXPECT_EQ(out.back(), "step1@" + std::to_string(start + c.framesToResume));
  }
}

TEST_F(RoutineTest, ScaledSecondsHaltWhileTheGameIsPaused) {
  Journal out;
  Time::SetTimeScale(0.0f);
  host->StartCoroutine(Steps(&out, Wait::Seconds(0.5), 1));
  // 300 frames are five real seconds, ten times the wait, yet none of it counts at scale 0. The 30
  // frames after the pause make up the whole half second.
  Frames(300);
  EXPECT_EQ(out.size(), 1u);
  Time::SetTimeScale(1.0f);
  Frames(30);
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(RoutineTest, UntilAndWhileCheckTheirConditionEveryFrame) {
  bool open = false;
  Journal out;
  host->StartCoroutine(Steps(&out, Wait::Until([&open] { return open; }), 1));
  int still = 3;
  // The condition changes its own counter, so the number of checks matters: it sees 2, 1, then 0.
  // One check per frame ends the wait in frame 3; an extra check at the start would end it in
  // frame 2.
  host->StartCoroutine(Steps(&out, Wait::While([&still] { return --still > 0; }), 1));
  Frames(2);
  EXPECT_EQ(out.size(), 2u);  // both first steps only
  Frames(1);
  EXPECT_EQ(out.size(), 3u);  // the While one: its condition turned false on the third check
  open = true;
  Frames(1);
  EXPECT_EQ(out.size(), 4u);
}

Routine Inner(Journal* out) {
  out->push_back("inner start");
  co_yield Wait::Frames(2);
  out->push_back("inner end@" + std::to_string(Time::FrameCount()));
}

Routine Outer(Journal* out) {
  out->push_back("outer start");
  // Yielding a routine instead of a Wait makes the parent wait for the child's end. The child's
  // first part runs at once, and the parent goes on in the same frame the child ends, here frame 2
  // for both.
  co_yield Inner(out);
  out->push_back("outer after@" + std::to_string(Time::FrameCount()));
  co_yield Wait::NextFrame();
  out->push_back("outer end@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeItsParentGoesOn) {
  Journal out;
  host->StartCoroutine(Outer(&out));
  EXPECT_THAT(out, ElementsAre("outer start", "inner start"));
  Frames(3);
  EXPECT_THAT(out, ElementsAre("outer start", "inner start", "inner end@2", "outer after@2",
                               "outer end@3"));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutinesSilently) {
  Journal out;
  Recorder* other = MakeRecorder(journal, "other");
  host->StartCoroutine(Steps(&out, Wait::NextFrame(), 5));
  other->StartCoroutine(Steps(&out, Wait::NextFrame(), 5));
  Frames(1);
  // Two entries from each routine: step0 and step1. Both still have four steps left, and the six
  // frames that follow would be enough to show them if either went on.
  ASSERT_EQ(out.size(), 4u);
  host->gameObject()->SetActive(false);
  Destroy(other->gameObject());
  Frames(3);
  host->gameObject()->SetActive(true);  // stopped routines do not come back
  Frames(3);
  EXPECT_EQ(out.size(), 4u);
  EXPECT_EQ(world().Routines().Count(), 0u);
  EXPECT_EQ(host->RunningRoutines(), 0);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  Journal out;
  host->StartCoroutine(Steps(&out, Wait::NextFrame(), 2));
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(out.size(), 3u);
}

// The child itself is not switched off; it becomes inactive through its parent, and that is enough
// to stop its routine after step0.
TEST_F(RoutineTest, DeactivatingAParentStopsTheRoutinesOfEveryHostBelow) {
  Journal out;
  Recorder* child = MakeRecorder(journal, "child", host->gameObject());
  child->StartCoroutine(Steps(&out, Wait::NextFrame(), 3));
  host->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(out.size(), 1u);
}

// Stops its own host while being resumed, in the way chosen by how. The stop takes effect at the
// next yield, since a running body can't be cut off midway. After the switch it uses only out,
// because self may be on its way to destruction.
Routine StopsItself(Behaviour* self, Journal* out, int how) {
  out->push_back("before");
  co_yield Wait::NextFrame();
  switch (how) {
    case 0: self->StopAllCoroutines(); break;
    case 1: self->gameObject()->SetActive(false); break;
    case 2: Destroy(self->gameObject()); break;
  }
  out->push_back("after stop");  // the rest of this step still runs
  co_yield Wait::NextFrame();
  out->push_back("never");
}

TEST_F(RoutineTest, ARoutineCanStopDeactivateOrDestroyItsOwnHost) {
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    // Each pass needs a new host, as the one before was left inactive or destroyed in two of the
    // three cases.
    Recorder* self = MakeRecorder(journal, "self");
    Journal out;
    self->StartCoroutine(StopsItself(self, &out, how));
    Frames(3);
    EXPECT_THAT(out, ElementsAre("before", "after stop"));
  }
  EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  Journal a, b;
  const RoutineHandle ha = host->StartCoroutine(Steps(&a, Wait::NextFrame(), 3));
  host->StartCoroutine(Steps(&b, Wait::NextFrame(), 3));
  host->StopCoroutine(ha);
  Frames(3);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 4u);
}

TEST_F(RoutineTest, AnInactiveHostCannotStartARoutine) {
  Journal out;
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(Steps(&out, Wait::NextFrame(), 1)));
  // Even step0 is absent: calling Steps only creates the routine, and its body does not run until
  // StartCoroutine accepts it.
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "Coroutine couldn't be started because the game object 'host' is inactive!"));
}

// Throws on its first resume, so the exception surfaces inside the frame's resume pass and not in
// the StartCoroutine call.
Routine Throws(Journal* out) {
  out->push_back("start");
  co_yield Wait::NextFrame();
  throw std::runtime_error("bad step");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorAndOthersGoOn) {
  Journal out, other;
  host->StartCoroutine(Throws(&out));
  host->StartCoroutine(Steps(&other, Wait::NextFrame(), 3));
  Frames(3);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in a routine of Recorder on 'host': bad step"));
  // The second routine is resumed in the same passes and still writes all four entries, so the
  // exception did not cut the pass short.
  EXPECT_EQ(other.size(), 4u);
  EXPECT_EQ(world().Routines().Count(), 0u);
}

Routine StartsAnother(Behaviour* self, Journal* out) {
  co_yield Wait::NextFrame();
  self->StartCoroutine(Steps(out, Wait::NextFrame(), 1));  // started during the resume pass
  out->push_back("started");
}

TEST_F(RoutineTest, ARoutineStartedDuringTheResumePassWaitsForTheNextFrame) {
  Journal out;
  host->StartCoroutine(StartsAnother(host, &out));
  Frames(1);
  // step0 comes before started because the inner StartCoroutine runs the new routine to its first
  // wait before returning. The pass in progress does not pick it up again, so step1 carries frame
  // 2 and not 1.
  EXPECT_THAT(out, ElementsAre("step0", "started"));
  Frames(1);
  EXPECT_THAT(out, ElementsAre("step0", "started", "step1@2"));
}

}  // namespace
