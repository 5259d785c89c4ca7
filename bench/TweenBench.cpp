// Update cost per active tween: 10,000 float tweens stepped at 60 Hz, ours and tweeny's (the
// Debian package) side by side. Ours carry what the game needs (a weak target checked every
// step, callbacks, sequences); tweeny's carry a step callback that writes the value. Every
// benchmark counts heap allocations inside its timed loop ("allocs/frame", through the
// operator new of this binary): in steady state it must be 0.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>  // Required for: tweeny::from, tweeny::easing

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

// [SECTION] Counting allocations ------------------------------------------------------------------

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too (the standard library's temporary buffers use them), so that every
// allocation of the binary meets the matching free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
// GCC sees malloc'd memory reach free through a delete and warns; that is the pairing here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace Engine;

namespace {

constexpr int kTweens = 10000;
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

std::vector<Holder*> MakeTargets() {
  std::vector<Holder*> targets;
  targets.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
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
  const long long before = g_allocations.load();
  for (auto _ : state) {
    world.clock.Advance(kStep);
    engine.Update();
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// [SECTION] Ours ---------------------------------------------------------------------------------

void BM_OursFloatTweens(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  auto targets = MakeTargets();
  for (Holder* h : targets) FloatTween(h, kLongDuration);
  StepOurs(state, loop);
}
BENCHMARK(BM_OursFloatTweens);

// The same tweens looping back and forth every second, so loops turn all the time.
void BM_OursFloatTweensYoyo(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  auto targets = MakeTargets();
  for (Holder* h : targets) FloatTween(h, 1.0f).SetLoops(-1, LoopType::Yoyo);
  StepOurs(state, loop);
}
BENCHMARK(BM_OursFloatTweensYoyo);

// Pairs of tweens in 5,000 endless sequences with a callback between them.
void BM_OursFloatTweensInSequences(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  auto targets = MakeTargets();
  for (int i = 0; i < kTweens; i += 2) {
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(targets[i], 0.5f))
        .AppendCallback([] {})
        .Append(FloatTween(targets[i + 1], 0.5f));
    s.SetLoops(-1);
  }
  StepOurs(state, loop);
}
BENCHMARK(BM_OursFloatTweensInSequences);

// [SECTION] tweeny -------------------------------------------------------------------------------

void BM_TweenyFloatTweens(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  using FloatTweeny = tweeny::tween<float>;
  std::vector<FloatTweeny> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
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
  const long long before = g_allocations.load();
  for (auto _ : state) {
    for (auto& t : tweens) t.step(ms);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenyFloatTweens);

}  // namespace

BENCHMARK_MAIN();
