// Frame cost of the object tree: updates, routines, and creating and destroying objects. The
// per-behaviour cost of a frame should stay flat from 1,000 to 100,000 objects.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

class Spinner : public Behaviour {
 protected:
  void Update() override {
    Vec3 p = transform()->LocalPosition();
    p.x += Time::DeltaTime();
    transform()->SetLocalPosition(p);
  }
};

Routine Forever() {
  for (;;) co_yield Wait::NextFrame();
}

HeadlessConfig Quiet() {
  Log::SetConsoleEnabled(false);
  return {};
}

// One frame with N behaviours updating in a tree of 10 roots.
void BM_FrameWithUpdates(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> roots;
  for (int i = 0; i < 10; ++i) roots.push_back(GameObject::Create("root"));
  for (int i = 0; i < n; ++i) GameObject::Create("item", roots[i % 10])->AddComponent<Spinner>();
  loop.StepFrames(1);
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) loop.StepFrames(1);
  allocations.Report(state);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000)->Arg(100000);

// One frame with N routines waiting a frame each.
void BM_FrameWithRoutines(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  const int n = static_cast<int>(state.range(0));
  auto* host = GameObject::Create("host")->AddComponent<Behaviour>();
  for (int i = 0; i < n; ++i) host->StartCoroutine(Forever());
  for (auto _ : state) loop.StepFrames(1);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000);

// Creating 100 objects with a component and destroying them, one frame.
void BM_CreateAndDestroy(benchmark::State& state) {
  HeadlessLoop loop(Quiet());
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      auto* go = GameObject::Create("temp");
      go->AddComponent<Spinner>();
      Destroy(go);
    }
    loop.StepFrames(1);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroy);

}  // namespace

BENCHMARK_MAIN();
