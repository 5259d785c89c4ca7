// Particle systems: bursts, rates, lifetimes, gravity, simulation spaces, shapes, life curves,
// the stop report and determinism, stepped at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/particles/ParticleQuads.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// The length of one Frames(1) step, used to work out the expected fall under gravity. The other
// tests count frames by hand on the same step, so 0.5 s is 30 frames; a change of step would break
// those counts too.
constexpr double kStep = 1.0 / 60.0;

// A system built through a template, so its settings are in place before it wakes. Emits
// nothing and stays still unless `setup` says otherwise.
ParticleSystem* MakeSystem(const std::string& name,
                           const std::function<void(ParticleSystem&)>& setup = {},
                           GameObject* parent = nullptr) {
  // The builder lambda fills this in while Instantiate runs, so capturing it and setup by
  // reference is fine. The object stays owned by the world, not the caller.
  ParticleSystem* made = nullptr;
  Instantiate(Template{name,
                       [&](GameObject& root) {
                         made = root.AddComponent<ParticleSystem>();
                         // The test chooses the moment of Play, so frame counts can start from a
                         // known point.
                         made->main.playOnAwake = false;
                         made->main.startSpeed = 0;
                         // Ten seconds outlasts every run below that keeps this default, so counts
                         // only grow unless a test shortens the life itself.
                         made->main.startLifetime = 10;
                         made->emission.rateOverTime = 0;
                         made->shape.type = ParticleShape::Box;
                         // A box of no size puts each birth exactly on the emitter's origin, which
                         // the position checks rely on.
                         made->shape.boxSize = {0, 0};
                         // Runs last, so a test's settings win over the quiet defaults above.
                         if (setup) setup(*made);
                       }},
              parent);
  return made;
}

class ParticleTest : public TestSupport::WorldTest {};

// Step n covers the half-open span from (n-1)/60 up to but not including n/60, and a burst belongs
// to the step that contains its time. The burst at 0 comes in frame 1, the one at 0.5 in frame 31,
// and the second cycle's first burst in frame 61, giving 5, 8 and 13 particles.
TEST_F(ParticleTest, BurstsFireAtTheirTimesInEachCycle) {
  ParticleSystem* ps = MakeSystem("Sparks", [](ParticleSystem& p) {
    p.main.duration = 1;
    p.main.loop = true;
    p.emission.bursts = {{.time = 0, .count = 5}, {.time = 0.5f, .count = 3}};
  });
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 0);  // nothing before the first step
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 5);
  Frames(29);  // the step [29/60, 30/60) ends just short of 0.5
  EXPECT_EQ(ps->ParticleCount(), 5);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 8);
  Frames(30);  // a new cycle begins: its burst at 0 fires again
  EXPECT_EQ(ps->ParticleCount(), 13);
  EXPECT_TRUE(ps->IsPlaying());
}

// Pins the order inside a frame: a Play made from Update must not emit until the following frame,
// the same delay whichever behaviour calls it.
TEST_F(ParticleTest, PlayDuringAFrameFirstEmitsInTheNextOne) {
  ParticleSystem* ps = MakeSystem(
      "Sparks", [](ParticleSystem& p) { p.emission.bursts = {{.time = 0, .count = 2}}; });
  struct Starter : Behaviour {
    ParticleSystem* ps = nullptr;
    // Serves as a flag: -1 until Play has been called, so later updates do not call it again.
    int seen = -1;
    void Update() override {
      if (seen < 0) {
        ps->Play();
        seen = 0;
      }
    }
  };
  auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
  starter->ps = ps;
  Frames(1);  // Update plays; the Animate step of this frame is empty
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 2);
}

// The expected count is rate times elapsed time, rounded down, with time capped at the one second
// duration. 7.5 a second over 60 frames gives 7.5, so 7 whole particles.
struct RateCase {
  float rate;
  int frames;
  int expected;
};

class ParticleRateTest : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

// The fraction left over from each step has to be carried on. At 10 a second a step is worth a
// sixth of a particle: 5 frames give none and the 6th completes the first, so rounding in the
// running sum must not push it into the 7th.
TEST_P(ParticleRateTest, RateOverTimeEmitsWholeParticlesAtAFixedStep) {
  const RateCase c = GetParam();
  ParticleSystem* ps = MakeSystem("Stream", [&](ParticleSystem& p) {
    p.main.duration = 1;
    p.main.loop = false;
    p.emission.rateOverTime = c.rate;
  });
  ps->Play();
  Frames(c.frames);
  EXPECT_EQ(ps->ParticleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{10, 5, 0}, RateCase{10, 6, 1},
                                           RateCase{10, 60, 10}, RateCase{60, 17, 17},
                                           RateCase{25, 60, 25}, RateCase{7.5f, 60, 7},
                                           RateCase{10, 200, 10}));  // not looping: stops at 1 s

// A particle dies in the step where its age reaches its lifetime, not the one after. The birth
// step adds no age, so 0.5 s means alive after frame 30 and gone in frame 31.
TEST_F(ParticleTest, ParticlesDieAtTheirLifetime) {
  ParticleSystem* ps = MakeSystem("Puff", [](ParticleSystem& p) {
    p.main.startLifetime = 0.5f;
    p.emission.bursts = {{.time = 0, .count = 4}};
  });
  ps->Play();
  Frames(1);  // born in frame 1
  EXPECT_EQ(ps->ParticleCount(), 4);
  Frames(29);
  EXPECT_EQ(ps->ParticleCount(), 4);
  Frames(1);  // frame 31: half a second after birth
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());  // still playing (looping, 5 s duration)
}

// The range 0.2 to 0.4 s is 12 to 24 steps of age. The checks look just before the shortest life
// can end, in the middle, and exactly when the longest must have ended.
TEST_F(ParticleTest, RandomLifetimesStayInTheirRange) {
  ParticleSystem* ps = MakeSystem("Puff", [](ParticleSystem& p) {
    p.main.startLifetime = {0.2f, 0.4f};
    p.emission.bursts = {{.time = 0, .count = 100}};
  });
  ps->Play();
  Frames(1);
  Frames(11);  // 11 steps < 0.2 s: all alive
  EXPECT_EQ(ps->ParticleCount(), 100);
  // The age is now 17 steps, about 0.283 s. With lives spread evenly over the range, some 42 of
  // the 100 would be gone, so both strict bounds have plenty of room.
  Frames(6);
  EXPECT_GT(ps->ParticleCount(), 0);
  EXPECT_LT(ps->ParticleCount(), 100);
  Frames(7);  // 24 steps = 0.4 s
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, GravityPullsByItsModifier) {
  ParticleSystem* heavy = MakeSystem("Heavy", [](ParticleSystem& p) {
    p.main.gravityModifier = 1;
    p.emission.bursts = {{.time = 0, .count = 1}};
  });
  ParticleSystem* light = MakeSystem("Light", [](ParticleSystem& p) {
    p.main.gravityModifier = 0;
    p.emission.bursts = {{.time = 0, .count = 1}};
  });
  heavy->Play();
  light->Play();
  Frames(1 + 60);  // born in frame 1, then 60 steps
  const float n = 60;
  // Velocity is updated before position, so step k moves the particle by k times g times the step
  // squared, and the sum of 1 to n is n(n+1)/2. For 60 steps that is 1830 * 9.81 / 3600, about
  // -4.987. The textbook half g t squared gives -4.905, well outside the tolerance.
  const float expected = -9.81f * static_cast<float>(kStep * kStep) * n * (n + 1) / 2;
  ASSERT_EQ(heavy->Particles().size(), 1u);
  EXPECT_NEAR(heavy->Particles()[0].position.y, expected, 1e-3f);
  EXPECT_NEAR(heavy->Particles()[0].position.x, 0.0f, 1e-6f);
  EXPECT_EQ(light->Particles()[0].position.y, 0.0f);
}

// Both particles are born at the origin under an unturned emitter, which is moved and turned only
// afterwards. Any difference between them therefore comes from the simulation space alone.
TEST_F(ParticleTest, WorldSpaceParticlesStayWhereBornLocalOnesFollowTheEmitter) {
  auto burst = [](ParticleSpace space) {
    // The space is captured by value because the returned setup runs after burst has returned; a
    // reference to the parameter would dangle.
    return [space](ParticleSystem& p) {
      p.main.simulationSpace = space;
      p.main.startSpeed = 60;  // one unit per step along +y
      // A cone with no angle and no radius gives a single path: from the origin straight along +y.
      p.shape.type = ParticleShape::Cone;
      p.shape.angle = 0;
      p.shape.radius = 0;
      p.emission.bursts = {{.time = 0, .count = 1}};
    };
  };
  ParticleSystem* local = MakeSystem("Local", burst(ParticleSpace::Local));
  ParticleSystem* world = MakeSystem("World", burst(ParticleSpace::World));
  local->Play();
  world->Play();
  Frames(1);
  for (ParticleSystem* ps : {local, world}) {
    ps->transform()->SetPosition({10, 0, 0});
    ps->transform()->SetLocalEulerAngles({0, 0, 90});
  }
  Frames(1);  // each moved one unit up, in its own space
  const ParticleView l = local->Particles().at(0);
  const ParticleView w = world->Particles().at(0);
  // Particles() reports world positions for both spaces. The local particle sits at (0, 1) in the
  // emitter's space; a quarter turn makes that (-1, 0), and the emitter's position (10, 0) brings
  // it to (9, 0).
  EXPECT_NEAR(l.position.x, 9.0f, 1e-4f);  // local +y turned 90 degrees is world -x
  EXPECT_NEAR(l.position.y, 0.0f, 1e-4f);
  // The emitter's turn is added to a local particle's own rotation, while a world particle keeps
  // the one it was born with.
  EXPECT_NEAR(l.rotation, 90.0f, 1e-3f);
  EXPECT_NEAR(w.position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(w.position.y, 1.0f, 1e-4f);
  EXPECT_NEAR(w.rotation, 0.0f, 1e-3f);
}

struct ShapeCase {
  const char* name;
  ParticleShape shape;
  // Checks one particle's position one step after birth (speed 60: one unit out).
  std::function<bool(Vec3)> fits;
};

class ParticleShapeTest : public ParticleTest, public ::testing::WithParamInterface<ShapeCase> {};

// All the shape sizes are set for every case, so a shape must also ignore those that are not its
// own: Point has to start at the origin although the radius is 2. Two frames are the birth and one
// step of flight.
TEST_P(ParticleShapeTest, ParticlesAreBornAndFlyAsTheShapeSays) {
  const ShapeCase& c = GetParam();
  ParticleSystem* ps = MakeSystem("Shaped", [&](ParticleSystem& p) {
    p.main.startSpeed = 60;
    p.shape.type = c.shape;
    p.shape.radius = 2;
    p.shape.angle = 30;
    p.shape.boxSize = {4, 2};
    p.emission.bursts = {{.time = 0, .count = 200}};
  });
  ps->Play();
  Frames(2);
  const auto particles = ps->Particles();
  ASSERT_EQ(particles.size(), 200u);
  for (const ParticleView& v : particles)
    EXPECT_TRUE(c.fits(v.position)) << v.position.x << "," << v.position.y;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ParticleShapeTest,
    ::testing::Values(
        ShapeCase{"Point", ParticleShape::Point,
                  [](Vec3 p) { return std::abs(glm::length(Vec2(p)) - 1.0f) < 1e-4f; }},
        ShapeCase{"Circle", ParticleShape::Circle,
                  [](Vec3 p) {
                    // The lower bound holds only if particles fly outwards from the centre. One
                    // born at 1.5 ends at 2.5; flying inwards it would end at 0.5 and fail.
                    const float r = glm::length(Vec2(p));
                    return r >= 1.0f - 1e-4f && r <= 3.0f + 1e-4f;  // born within 2, flew out 1
                  }},
        ShapeCase{"Cone", ParticleShape::Cone,
                  [](Vec3 p) {
                    // Births lie on the line y = 0 within 2 of the centre, and directions lean at
                    // most 30 degrees from +y. One unit of flight thus rises between cos 30
                    // (0.866) and 1, and drifts sideways by at most sin 30, the 0.5 below.
                    return p.y >= std::cos(30 * kDegToRad) - 1e-4f && p.y <= 1.0f + 1e-4f &&
                           std::abs(p.x) <= 2.0f + 0.5f + 1e-4f;
                  }},
        ShapeCase{"Box", ParticleShape::Box,
                  [](Vec3 p) {
                    // The box spans 2 either way in x and 1 either way in y, and its particles all
                    // fly along +y. The unit of flight lifts the y range from -1..1 to 0..2 and
                    // leaves x alone.
                    return std::abs(p.x) <= 2.0f + 1e-4f && p.y >= -1.0f + 1.0f - 1e-4f &&
                           p.y <= 1.0f + 1.0f + 1e-4f;
                  }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParticleTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem* ps = MakeSystem("Fade", [](ParticleSystem& p) {
    p.main.startLifetime = 1;
    p.main.startSize = 3;
    p.main.startColor = Color(1, 0.5f, 1, 1);
    p.sizeOverLifetime.enabled = true;
    p.sizeOverLifetime.curve.keys = {{0, 1}, {1, 0}};
    p.colorOverLifetime.enabled = true;
    p.colorOverLifetime.gradient.keys = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    p.emission.bursts = {{.time = 0, .count = 1}};
  });
  ps->transform()->SetLocalScale({2, 2, 1});
  ps->Play();
  // One frame for the birth and 30 steps of age, which is half of the one second life.
  Frames(1 + 30);
  const ParticleView v = ps->Particles().at(0);
  // Start size, the emitter's scale and the curve multiply: 3 * 2 * 0.5 = 3.
  EXPECT_NEAR(v.size, 3.0f * 2.0f * 0.5f, 1e-3f);
  EXPECT_NEAR(v.color.a, 0.5f, 1e-3f);
  // The gradient is white in green throughout, so the start colour's 0.5 must come through
  // unchanged: the two colours are multiplied, not replaced.
  EXPECT_NEAR(v.color.g, 0.5f, 1e-6f);
  // Outside its keys a curve holds the nearest key's value, and between them it is linear: at 0.5
  // it is three quarters of the way from 0.2 to 0.6, so 2 + 0.75 * 2 = 3.5.
  FloatCurve steps{{{0.2f, 2}, {0.6f, 4}}};
  EXPECT_EQ(steps.Evaluate(0), 2);
  EXPECT_NEAR(steps.Evaluate(0.5f), 3.5f, 1e-5f);
  EXPECT_EQ(steps.Evaluate(1), 4);
  // A curve without keys gives 1, so multiplying by it changes nothing.
  EXPECT_EQ(FloatCurve{}.Evaluate(0.3f), 1);
}

TEST_F(ParticleTest, QuadsAreTurnedSquaresWithTheRenderersUvRect) {
  ParticleSystem* ps = MakeSystem("Quads", [](ParticleSystem& p) {
    p.main.startSize = 2;
    p.main.startRotation = 90;
    p.renderer.uv = Rect{0.5f, 0, 0.5f, 0.25f};
    p.emission.bursts = {{.time = 0, .count = 1}};
  });
  ps->transform()->SetPosition({3, 4, 0});
  ps->Play();
  Frames(1);
  std::vector<ParticleQuad> quads;
  BuildParticleQuads(*ps, quads);
  ASSERT_EQ(quads.size(), 1u);
  // Turned a quarter: the bottom-left corner is now at the bottom-right.
  EXPECT_NEAR(quads[0].corners[0].x, 4.0f, 1e-5f);
  // Corner 0 starts at (-1, -1) from the centre, half the size of 2 each way. Turned 90 degrees
  // anticlockwise it is (1, -1), and the centre (3, 4) makes it (4, 3). Corner 2 goes from (1, 1)
  // to (-1, 1), so to (2, 5).
  EXPECT_NEAR(quads[0].corners[0].y, 3.0f, 1e-5f);
  EXPECT_NEAR(quads[0].corners[2].x, 2.0f, 1e-5f);
  EXPECT_NEAR(quads[0].corners[2].y, 5.0f, 1e-5f);
  // The uvs stay with their corners and do not turn with the quad. V grows downwards, so the
  // bottom edge of the rect has the larger v: 0 + 0.25.
  EXPECT_EQ(quads[0].uvs[0], Vec2(0.5f, 0.25f));  // bottom-left of the picture part
  EXPECT_EQ(quads[0].uvs[2], Vec2(1.0f, 0.0f));
}

// The cap cuts the burst of 50 to 20, and the rate then finds no room. No particle dies within 30
// frames, so no place comes free.
TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = MakeSystem("Capped", [](ParticleSystem& p) {
    p.main.maxParticles = 20;
    p.emission.bursts = {{.time = 0, .count = 50}};
    p.emission.rateOverTime = 100;
  });
  ps->Play();
  Frames(30);
  EXPECT_EQ(ps->ParticleCount(), 20);
}

TEST_F(ParticleTest, StartDelayAndTimeScale) {
  ParticleSystem* scaled = MakeSystem("Scaled", [](ParticleSystem& p) {
    p.main.startDelay = 0.5f;
    p.emission.bursts = {{.time = 0, .count = 1}};
  });
  ParticleSystem* real = MakeSystem("Real", [](ParticleSystem& p) {
    p.main.useUnscaledTime = true;
    p.emission.bursts = {{.time = 0, .count = 1}};
  });
  scaled->Play();
  real->Play();
  // With scaled time standing still, the first system's delay must not run down at all, while the
  // second one goes by unscaled time and fires its burst.
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(scaled->ParticleCount(), 0);
  EXPECT_EQ(real->ParticleCount(), 1);
  Time::SetTimeScale(1);
  Frames(30);  // the delay
  EXPECT_EQ(scaled->ParticleCount(), 0);
  // A system waiting out its delay already counts as playing.
  EXPECT_TRUE(scaled->IsPlaying());
  Frames(1);
  EXPECT_EQ(scaled->ParticleCount(), 1);
}

// Play and Stop reach down to child systems by default, but never up to the parent. Passing false
// limits a call to the system itself.
TEST_F(ParticleTest, ChildrenPlayAndStopWithTheirParent) {
  ParticleSystem* parent = MakeSystem(
      "Parent", [](ParticleSystem& p) { p.emission.bursts = {{.time = 0, .count = 1}}; });
  ParticleSystem* child = MakeSystem(
      "Child", [](ParticleSystem& p) { p.emission.bursts = {{.time = 0, .count = 2}}; },
      parent->gameObject());
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  Frames(1);
  EXPECT_EQ(child->ParticleCount(), 2);
  parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->IsPlaying());
  EXPECT_EQ(child->ParticleCount(), 0);
  EXPECT_FALSE(parent->IsAlive());
  child->Play(false);
  EXPECT_FALSE(parent->IsPlaying());
  // The child alone is playing here, so the parent is alive only when its children are asked as
  // well.
  EXPECT_TRUE(parent->IsAlive(true));
  EXPECT_FALSE(parent->IsAlive(false));
}

// The stop report -------------------------------------------------------------------------

TEST_F(ParticleTest, StopReportFiresOnceAfterTheLastParticleOfAFinishedPlay) {
  ParticleSystem* ps = MakeSystem("Pop", [](ParticleSystem& p) {
    p.main.duration = 0.1f;
    p.main.loop = false;
    p.main.startLifetime = 0.5f;
    p.emission.bursts = {{.time = 0, .count = 3}};
  });
  // Frame numbers are kept instead of a count, so one comparison checks both that there was a
  // single report and when it came.
  std::vector<int64_t> reports;
  ps->stopped.Add([&](ParticleSystem& s) {
    EXPECT_EQ(&s, ps);
    EXPECT_EQ(s.ParticleCount(), 0);
    reports.push_back(Time::FrameCount());
  });
  Frames(5);  // never played: never reported
  EXPECT_TRUE(reports.empty());
  ps->Play();  // between frames 5 and 6
  Frames(10);
  EXPECT_FALSE(ps->IsPlaying());  // the duration is over
  EXPECT_TRUE(ps->IsAlive());     // but its particles live on
  EXPECT_TRUE(reports.empty());
  Frames(30);
  EXPECT_EQ(reports, std::vector<int64_t>{36});  // born in frame 6, gone 30 frames later
  Frames(60);
  EXPECT_EQ(reports.size(), 1u);
  ps->Stop();  // already stopped and reported
  Frames(2);
  EXPECT_EQ(reports.size(), 1u);
}

// A plain Stop ends emission but lets the living particles finish. The last one is born in frame
// 30 and lives 15 frames, so it is still there after frame 44 and the report comes in frame 45.
TEST_F(ParticleTest, StopReportWaitsForLiveParticlesOrComesAtOnceWhenCleared) {
  ParticleSystem* ps = MakeSystem("Fountain", [](ParticleSystem& p) {
    p.main.startLifetime = 0.25f;  // 15 frames
    p.emission.rateOverTime = 60;
  });
  int reports = 0;
  ps->stopped.Add([&](ParticleSystem&) { ++reports; });
  ps->Play();
  Frames(30);
  ps->Stop();
  EXPECT_GT(ps->ParticleCount(), 0);
  Frames(14);
  EXPECT_EQ(reports, 0);
  EXPECT_GT(ps->ParticleCount(), 0);
  Frames(1);
  EXPECT_EQ(reports, 1);

  // A new play earns a new report, although this system has already reported once.
  ps->Play();
  Frames(10);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(reports, 1);  // reported by the next step, not inside Stop
  Frames(1);
  EXPECT_EQ(reports, 2);
}

struct StopListenerCase {
  const char* name;
  // Run by listener a in the middle of a report, with both handles and the call log, so each case
  // can change the list while it is being walked.
  std::function<void(ParticleSystem&, EventHandle a, EventHandle b, std::vector<std::string>&)> act;
  std::vector<std::string> first;   // calls at the first report
  std::vector<std::string> second;  // calls at the next report, after another play
  bool destroyed;
};

class StopListenerTest : public ParticleTest,
                         public ::testing::WithParamInterface<StopListenerCase> {};

TEST_P(StopListenerTest, ListenersMayChangeTheListOrDestroyTheSystem) {
  const StopListenerCase& c = GetParam();
  ParticleSystem* ps = MakeSystem("Pop", [](ParticleSystem& p) {
    p.main.duration = 0.1f;
    p.main.loop = false;
    p.main.startLifetime = 0.2f;
    p.emission.bursts = {{.time = 0, .count = 1}};
  });
  // Turns null once the system is destroyed. The raw pointer cannot tell, so everything after the
  // first report goes through this one.
  Ref<ParticleSystem> ref(ps);
  std::vector<std::string> calls;
  EventHandle a, b;
  // The handles are captured by reference because they are assigned only after Add returns. A copy
  // taken here would hold neither a's own handle nor b's.
  a = ps->stopped.Add([&](ParticleSystem& s) {
    calls.push_back("a");
    c.act(s, a, b, calls);
  });
  b = ps->stopped.Add([&](ParticleSystem&) { calls.push_back("b"); });
  ps->Play();
  Frames(13);  // born in frame 1, gone (and reported) 12 frames later
  EXPECT_EQ(calls, c.first);
  // Destruction is not checked until a frame later, as Destroy does not take effect inside the
  // report: b is still called in that case.
  Frames(1);
  EXPECT_EQ(!ref, c.destroyed);
  if (ref) {
    calls.clear();
    ref->Play();
    // A play takes 13 frames from first step to report. Thirty frames hold one full play in the
    // ordinary cases, and two but not three when the listener starts the system again.
    Frames(30);
    EXPECT_EQ(calls, c.second);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A listener removed during a report is not called any more, even in that same report: a sibling
// removed by a never logs b. Removing itself does not make a skip the next listener.
INSTANTIATE_TEST_SUITE_P(
    Changes, StopListenerTest,
    ::testing::Values(StopListenerCase{"RemovesItself",
                                       [](ParticleSystem& s, EventHandle a, EventHandle,
                                          std::vector<std::string>&) { s.stopped.Remove(a); },
                                       {"a", "b"},
                                       {"b"},
                                       false},
                      StopListenerCase{"RemovesASibling",
                                       [](ParticleSystem& s, EventHandle, EventHandle b,
                                          std::vector<std::string>&) { s.stopped.Remove(b); },
                                       {"a"},
                                       {"a"},
                                       false},
                      StopListenerCase{"AddsAListener",
                                       [](ParticleSystem& s, EventHandle, EventHandle,
                                          std::vector<std::string>& calls) {
                                         // Adds just once. At the second report the count is
                                         // already 3; without this check each report would add
                                         // another listener. The first report's list lacks the new
                                         // call because a listener added during a report waits for
                                         // the next one.
                                         if (s.stopped.Count() == 2) {
                                           s.stopped.Add([&calls](ParticleSystem&) {
                                             calls.push_back("new");
                                           });
                                         }
                                       },
                                       {"a", "b"},
                                       {"a", "b", "new"},
                                       false},
                      StopListenerCase{"DestroysItsOwner",
                                       [](ParticleSystem& s, EventHandle, EventHandle,
                                          std::vector<std::string>&) { Destroy(s.gameObject()); },
                                       {"a", "b"},
                                       {},
                                       true},
                      StopListenerCase{"PlaysAgain",  // reported again each time that play is over
                                       [](ParticleSystem& s, EventHandle, EventHandle,
                                          std::vector<std::string>&) { s.Play(); },
                                       {"a", "b"},
                                       {"a", "b", "a", "b"},
                                       false}),
    [](const auto& param) { return std::string(param.param.name); });

// Determinism ---------------------------------------------------------------------------------

std::vector<ParticleView> RunBusyScene(uint32_t seed) {
  HeadlessConfig config;
  config.seed = seed;
  // Each call runs in a loop of its own, started from the given seed, so nothing carries over from
  // one run to the next.
  HeadlessLoop loop(config);
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 3; ++i) {
    systems.push_back(MakeSystem("Busy" + std::to_string(i), [i](ParticleSystem& p) {
      p.main.startSpeed = {1, 5};
      p.main.startLifetime = {0.5f, 1.5f};
      p.main.startSize = {0.5f, 2};
      p.main.startRotation = {0, 360};
      p.main.startColor = MinMaxColor(Color::White(), Color(1, 0, 0, 1));
      p.main.gravityModifier = 0.5f;
      p.shape.type = static_cast<ParticleShape>(i % 4);
      p.emission.rateOverTime = 30;
      p.emission.bursts = {{.time = 0.2f, .count = 10}};
    }));
  }
  for (ParticleSystem* ps : systems) ps->Play();
  loop.StepFrames(90);
  std::vector<ParticleView> all;
  for (ParticleSystem* ps : systems) {
    // The views are copied out because the systems go away with the local loop on return.
    for (const ParticleView& v : ps->Particles()) all.push_back(v);
  }
  return all;
}

// Compares exactly and in order, with no tolerance: equal seeds must repeat the very same
// arithmetic. The size check comes first so that b is never read past its end.
bool Same(const std::vector<ParticleView>& a, const std::vector<ParticleView>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].position != b[i].position || a[i].size != b[i].size ||
        a[i].rotation != b[i].rotation || !(a[i].color == b[i].color))
      return false;
  }
  return true;
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  // The fixture's own world has to end first, since RunBusyScene brings up its own loop.
  EndWorld();
  const auto first = RunBusyScene(42);
  const auto again = RunBusyScene(42);
  const auto other = RunBusyScene(43);
  // Keeps the comparison from passing on empty lists. At 30 a second and a mean life of about 1 s,
  // each of the three systems holds around 30 particles.
  ASSERT_GT(first.size(), 50u);
  EXPECT_TRUE(Same(first, again));
  EXPECT_FALSE(Same(first, other));
}

TEST_F(ParticleTest, AFixedSeedIgnoresTheWorldsGenerator) {
  auto fixed = [](ParticleSystem& p) {
    p.main.autoRandomSeed = false;
    p.main.randomSeed = 9;
    // A wide range makes five equal sizes by chance practically impossible, so a match shows that
    // both systems drew the same numbers.
    p.main.startSize = {0, 100};
    p.emission.bursts = {{.time = 0, .count = 5}};
  };
  ParticleSystem* a = MakeSystem("A", fixed);
  Random::Value();  // moves the world's generator on
  ParticleSystem* b = MakeSystem("B", fixed);
  a->Play();
  b->Play();
  Frames(1);
  EXPECT_TRUE(Same(a->Particles(), b->Particles()));
}

// At 60 a second each frame adds one particle. Ten frames of rest must leave 10, and one more
// frame makes 11; a system that caught up on the lost time would show 21.
TEST_F(ParticleTest, DisabledSystemsRest) {
  ParticleSystem* ps =
      MakeSystem("Resting", [](ParticleSystem& p) { p.emission.rateOverTime = 60; });
  ps->Play();
  Frames(10);
  EXPECT_EQ(ps->ParticleCount(), 10);
  ps->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(ps->ParticleCount(), 10);
  ps->SetEnabled(true);  // goes on from where it was, without catching up
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 11);
  // Switching off and on again must leave the system listed once, not twice.
  EXPECT_EQ(ParticleSystems::Get().Count(), 1u);
}

}  // namespace
