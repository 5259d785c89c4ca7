// Start-up: from nothing to the first frame drawn, headless. Each iteration makes the world,
// registers the content, loads the first scene, runs frames until it is active and draws that
// frame with the software renderer (pictures decoded from the baked PNG files). The window's
// own figure (SDL, GPU driver) is logged by the program as "First frame presented ... ms".
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprites.h"

namespace {

void BM_LaunchToFirstDrawnFrame(benchmark::State& state) {
  Engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    Engine::HeadlessLoop loop;
    Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
    Engine::SoftwareRenderer capture;
    Content::RegisterAll();
    Engine::SceneManager::LoadSceneAsync(Content::FirstScene());
    int frames = 0;
    while (Engine::SceneManager::ActiveScene().Name() != Content::FirstScene() && frames < 600) {
      loop.StepFrames(1);
      ++frames;
    }
    loop.StepFrames(1);
    capture.DrawCurrent();
    benchmark::DoNotOptimize(capture.Capture().rgba.data());
    state.counters["frames"] = frames + 1;
  }
}
BENCHMARK(BM_LaunchToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
