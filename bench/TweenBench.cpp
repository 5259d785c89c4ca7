// Update cost per active tween: 1,000, 10,000 and 100,000 float tweens stepped at 60 Hz, ours and
// tweeny's (the Debian package) side by side (goal: ours no slower per tween at each size). Ours
// carry what the game needs (a weak target checked every step, callbacks, sequences); tweeny's
// carry a step callback that writes the value. Every benchmark counts heap allocations inside its
// timed loop ("allocs/frame", through the operator new of this binary): in steady state it must be
// 0.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>  // Required for: tweeny::from, tweeny::easing

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kLongDuration = 1000;  // none ends while the benchmark runs

class Holder : public Component {
 public:
  float value = 0;
};

HeadlessConfig Quiet() {
  Log::SetConsoleEnabled(false);
  return {};
}

std::vector<Holder*> MakeTargets(int count) {
  std::vector<Holder*> targets;
  targets.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    targets.push_back(GameObject::Create("t")->AddComponent<Holder>());
  }
  return targets;
}

Tween FloatTween(Holder* h, float duration) {
  return Tweens::To<float>(
             h, [h] { return h->value; }, [h](float v) { h->value = v; }, 1.0f, duration)
      .OnComplete([] {});
}

// Steps only the tween engine, one 60 Hz frame per iteration.
void StepOurs(benchmark::State& state, HeadlessLoop& loop) {
  World& world = loop.GetWorld();
  TweenEngine& engine = world.GetService<TweenEngine>();
  world.clock.Advance(kStep);
  engine.Update();  // every tween starts here
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) {
    world.clock.Advance(kStep);
    engine.Update();
  }
  allocations.Report(state);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// [SECTION] Ours ---------------------------------------------------------------------------------

void BM_OursFloatTweens(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  auto targets = MakeTargets(static_cast<int>(state.range(0)));
  for (Holder* h : targets) FloatTween(h, kLongDuration);
  StepOurs(state, loop);
}
BENCHMARK(BM_OursFloatTweens)->Arg(1000)->Arg(10000)->Arg(100000);

// The same tweens looping back and forth every second, so loops turn all the time.
void BM_OursFloatTweensYoyo(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  auto targets = MakeTargets(static_cast<int>(state.range(0)));
  for (Holder* h : targets) FloatTween(h, 1.0f).SetLoops(-1, LoopType::Yoyo);
  StepOurs(state, loop);
}
BENCHMARK(BM_OursFloatTweensYoyo)->Arg(1000)->Arg(10000)->Arg(100000);

// Pairs of tweens in endless sequences (two tweens each) with a callback between them.
void BM_OursFloatTweensInSequences(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  auto targets = MakeTargets(static_cast<int>(state.range(0)));
  for (size_t i = 0; i + 1 < targets.size(); i += 2) {
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(targets[i], 0.5f))
        .AppendCallback([] {})
        .Append(FloatTween(targets[i + 1], 0.5f));
    s.SetLoops(-1);
  }
  StepOurs(state, loop);
}
BENCHMARK(BM_OursFloatTweensInSequences)->Arg(1000)->Arg(10000)->Arg(100000);

// [SECTION] tweeny -------------------------------------------------------------------------------

void BM_TweenyFloatTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  using FloatTweeny = tweeny::tween<float>;
  std::vector<FloatTweeny> tweens;
  tweens.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    tweens.push_back(tweeny::from(0.0f)
                         .to(1.0f)
                         .during(static_cast<uint32_t>(kLongDuration * 1000))
                         .via(tweeny::easing::quadraticOut));
    tweens.back().onStep([v](float x) {
      *v = x;
      return false;
    });
  }
  const int32_t ms = static_cast<int32_t>(kStep * 1000 + 0.5);
  for (auto& t : tweens) t.step(ms);
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) {
    for (auto& t : tweens) t.step(ms);
    benchmark::DoNotOptimize(values.data());
  }
  allocations.Report(state);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenyFloatTweens)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
