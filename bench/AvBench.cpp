// Frame cost of particles and trigger contacts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

using namespace Engine;

namespace {

// Runs while the loop's constructor argument is evaluated, so console logging is off before the
// loop exists; nothing here turns it back on.
HeadlessConfig Quiet() {
  Log::SetConsoleEnabled(false);
  return {};
}

// 20 systems, each holding 200 live particles, one 60 Hz frame per iteration.
void BM_Particles20x200(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 20; ++i) {
    // The builder captures i and systems by reference, so it has to run before this pass of the
    // loop ends.
    Instantiate(
        Template{"Sparks" + std::to_string(i), [&](GameObject& root) {
                   auto* ps = root.AddComponent<ParticleSystem>();
                   ps->main.startLifetime = 1.0f;
                   ps->main.startSpeed = {1, 4};
                   ps->main.startSize = {0.5f, 1.5f};
                   ps->main.startColor = MinMaxColor(Color::White(), Color(1, 1, 0, 1));
                   ps->main.gravityModifier = 0.3f;
                   ps->main.maxParticles = 200;
                   // Space and shape both follow i, so even systems are Local with shape 0 or 2
                   // and odd ones World with shape 1 or 3; i = 5 gives World, shape 1.
                   ps->main.simulationSpace = i % 2 ? ParticleSpace::World : ParticleSpace::Local;
                   ps->shape.type = static_cast<ParticleShape>(i % 4);
                   // 400 a second living 1 s would hold 400 alive, so the cap of 200 is what
                   // limits the count; it is reached after about half a second.
                   ps->emission.rateOverTime = 400;
                   ps->sizeOverLifetime.enabled = true;
                   ps->sizeOverLifetime.curve.keys = {{0, 1}, {1, 0}};
                   ps->colorOverLifetime.enabled = true;
                   ps->colorOverLifetime.gradient.keys = {{0, Color::White()}, {1, Color::Clear()}};
                   systems.push_back(ps);
                 }});
  }
  loop.StepFrames(120);  // up to the cap
  std::vector<ParticleView> views;
  int live = 0;
  for (auto _ : state) {
    loop.StepFrames(1);
    // Reset each frame, so the counter shows the last frame's total (20 x 200 = 4000 at the cap),
    // not a sum over iterations.
    live = 0;
    for (ParticleSystem* ps : systems) {
      ps->CopyParticles(views);  // what drawing reads every frame
      live += static_cast<int>(views.size());
    }
    benchmark::DoNotOptimize(views.data());
  }
  state.counters["particles"] = live;
}
BENCHMARK(BM_Particles20x200)->Repetitions(5)->ReportAggregatesOnly(true);

// Moves its object back and forth so contacts begin and end.
class Drifter : public Behaviour {
 public:
  float phase = 0;

 protected:
  void Update() override {
    Vec3 p = transform()->LocalPosition();
    // The sine is a step added to the position, not an offset from a start point: at most 0.05 a
    // frame, which at 60 Hz swings about 3 units in all.
    p.x += std::sin(static_cast<float>(Time::Now()) * 2 + phase) * 0.05f;
    transform()->SetLocalPosition(p);
  }
};

// 300 trigger colliders (half boxes, half circles) on a 60 x 60 field, all moving.
void BM_Triggers300(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  // A fixed seed gives the same field every run. Adding or reordering a draw below shifts every
  // later object and makes old timings incomparable.
  Rng rng(3);
  for (int i = 0; i < 300; ++i) {
    auto* go = GameObject::Create("c" + std::to_string(i));
    go->transform()->SetLocalPosition({rng.Range(0.0f, 60.0f), rng.Range(0.0f, 60.0f), 0});
    go->transform()->SetLocalEulerAngles({0, 0, rng.Range(0.0f, 90.0f)});
    if (i % 2) {
      go->AddComponent<BoxCollider2D>()->SetSize({rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f)});
    } else {
      go->AddComponent<CircleCollider2D>()->SetRadius(rng.Range(0.3f, 1.5f));
    }
    go->AddComponent<Drifter>()->phase = rng.Range(0.0f, 6.0f);
  }
  loop.StepFrames(2);
  for (auto _ : state) loop.StepFrames(1);
  // A snapshot after the last frame, not an average.
  state.counters["contacts"] = static_cast<double>(Physics2D::Get().ContactCount());
}
BENCHMARK(BM_Triggers300)->Repetitions(5)->ReportAggregatesOnly(true);

// The contact step alone, without the rest of the frame.
void BM_TriggerStep300(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  // Same seed as BM_Triggers300 but fewer draws per object, so the layouts part after the first
  // position.
  Rng rng(3);
  for (int i = 0; i < 300; ++i) {
    auto* go = GameObject::Create("c" + std::to_string(i));
    go->transform()->SetLocalPosition({rng.Range(0.0f, 60.0f), rng.Range(0.0f, 60.0f), 0});
    go->AddComponent<CircleCollider2D>()->SetRadius(rng.Range(0.3f, 1.5f));
  }
  loop.StepFrames(1);
  // Nothing moves between steps, so this times contacts that persist rather than begin or end.
  for (auto _ : state) Physics2D::Get().Step();
}
BENCHMARK(BM_TriggerStep300)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
