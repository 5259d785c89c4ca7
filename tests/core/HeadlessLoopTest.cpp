// The headless loop: fixed steps, quitting, and exact repeatability with a seed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Steps a headless world frame by frame and checks how time turns into frames, the order systems
// run in, how a quit ends a run, and repeatability. The fixture's tests use its loop_, while
// RunBusyWorld builds a loop of its own from a seed. There a Spawner passes its hash pointer to
// each Wanderer it makes, and each Wanderer update folds its position into that one number, so the
// result depends on both the positions and the order of updates.
class HeadlessLoopTest : public TestSupport::WorldTest {};

TEST_F(HeadlessLoopTest, SecondsBecomeWholeFixedFrames) {
  EXPECT_EQ(loop_->FramesFor(1.0), 60);
  EXPECT_EQ(loop_->FramesFor(0.5), 30);
  // A part of a frame counts as a whole one: 0.001 s is 0.06 of a frame and gives 1, while exactly
  // 0 gives none.
  EXPECT_EQ(loop_->FramesFor(0.001), 1);
  EXPECT_EQ(loop_->FramesFor(0.0), 0);
  EXPECT_EQ(loop_->FramesFor(2.55), 153);
  Seconds(2.55);
  EXPECT_EQ(Time::FrameCount(), 153);
  EXPECT_NEAR(Time::Now(), 2.55, 1e-9);
}

TEST_F(HeadlessLoopTest, SystemsRunByOrderThenByAdditionAndOnesAddedDuringARunWaitATurn) {
  std::string trace;
  bool added = false;
  World& w = world();
  w.AddSystem(
      Phase::Animate, [&] { trace += "c"; }, SystemOrder::kParticles);
  w.AddSystem(
      Phase::Animate, [&] { trace += "a"; }, SystemOrder::kTweens);
  w.AddSystem(
      Phase::Animate,
      [&] {
        trace += "b";
        if (!added) {
          added = true;
          // The new system shares kTweens with a and b and is added last, so from the next frame
          // on it runs after b but before c.
          w.AddSystem(
              Phase::Animate, [&] { trace += "n"; }, SystemOrder::kTweens);
        }
      },
      SystemOrder::kTweens);
  Frames(1);
  EXPECT_EQ(trace, "abc");  // the new system did not run in the walk that added it
  trace.clear();
  Frames(1);
  EXPECT_EQ(trace, "abnc");
}

TEST_F(HeadlessLoopTest, AQuitRequestEndsTheRunAfterThatFrameAndShutdownTellsListeners) {
  int quits = 0;
  Application::Quitting().Add([&] { ++quits; });
  struct Quitter : Behaviour {
    void Update() override {
      if (Time::FrameCount() == 3) Application::Quit();
    }
  };
  GameObject::Create("quitter")->AddComponent<Quitter>();
  // Quit is called in the Update of frame 3, so that frame is finished and counted and the other
  // seven are not run.
  EXPECT_EQ(loop_->StepFrames(10), 3);
  world().Shutdown();
  world().Shutdown();
  EXPECT_EQ(quits, 1);
}

// A busy little world: objects spawn at random places, wander, and die at random times.
class Wanderer : public Behaviour {
 public:
  uint64_t* hash = nullptr;

 protected:
  void Update() override {
    Vec3 p = transform()->LocalPosition();
    p += Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0) * Time::DeltaTime();
    transform()->SetLocalPosition(p);
    *hash = (*hash ^ std::hash<float>{}(p.x) ^ (std::hash<float>{}(p.y) << 1)) * 1099511628211ull;
    if (Random::Range(0, 100) == 0) Destroy(gameObject());
  }
};

class Spawner : public Behaviour {
 public:
  uint64_t* hash = nullptr;

 protected:
  void Update() override {
    if (Random::Value() < 0.3f) {
      auto* go = GameObject::Create("wanderer");
      go->transform()->SetLocalPosition(
          {Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f), 0});
      go->AddComponent<Wanderer>()->hash = hash;
    }
  }
};

uint64_t RunBusyWorld(uint32_t seed) {
  HeadlessConfig config;
  config.seed = seed;
  HeadlessLoop loop(config);
  uint64_t hash = 1469598103934665603ull;
  GameObject::Create("spawner")->AddComponent<Spawner>()->hash = &hash;
  loop.StepFrames(300);
  // The root count makes runs differ that leave different numbers of objects behind.
  return hash ^ static_cast<uint64_t>(SceneManager::ActiveScene().RootCount());
}

TEST(HeadlessDeterminism, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  Log::SetConsoleEnabled(false);
  const uint64_t a = RunBusyWorld(7);
  const uint64_t b = RunBusyWorld(7);
  const uint64_t c = RunBusyWorld(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
