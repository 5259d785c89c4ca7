// Drawing speed on the software renderer (the headless capture, and the window's fallback):
// 500 sprites of four 128x128 pictures at 1280x720, one frame per iteration. Run with
// --benchmark_repetitions=9 and read the median.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

using namespace Engine;

namespace {

std::vector<TextureRef> Pictures() {
  std::vector<TextureRef> out;
  for (int t = 0; t < 4; ++t) {
    std::vector<std::uint8_t> px(128 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        std::uint8_t* p = &px[static_cast<size_t>(y * 128 + x) * 4];
        const int dx = x - 64, dy = y - 64;
        const bool inside = dx * dx + dy * dy < 60 * 60;  // a disc with a soft-free edge
        p[0] = static_cast<std::uint8_t>(60 * t + x);
        p[1] = static_cast<std::uint8_t>(y * 2);
        p[2] = static_cast<std::uint8_t>(255 - 60 * t);
        p[3] = inside ? 255 : 0;
      }
    }
    out.push_back(std::make_shared<Texture>("bench", 128, 128, std::move(px)));
  }
  return out;
}

/// 500 sprites of 60 to 140 pixels, one in five turned; `grouped` draws each picture's sprites
/// in a row (one batch per picture), otherwise the pictures alternate (a batch per sprite).
DrawList Scene(const std::vector<TextureRef>& pictures, bool grouped) {
  DrawList list;
  list.Reset(1280, 720);
  list.AddClear(Color(0.2f, 0.3f, 0.5f, 1));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 1280), y(0, 720), size(60, 140), turn(0, 6.283f);
  const std::array<Vec2, 4> uvs{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
  for (int i = 0; i < 500; ++i) {
    const Vec2 c(x(rng), y(rng));
    const float h = size(rng) * 0.5f;
    const float a = i % 5 == 0 ? turn(rng) : 0.0f;
    const Vec2 ax(std::cos(a) * h, std::sin(a) * h), ay(-ax.y, ax.x);
    const int picture = grouped ? i * 4 / 500 : i % 4;
    list.AddQuad({c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay}, uvs, pictures[picture],
                 Color(1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f));
  }
  return list;
}

void Draw500(benchmark::State& state, bool grouped) {
  Log::SetConsoleEnabled(false);
  const auto pictures = Pictures();
  DrawList list = Scene(pictures, grouped);
  SoftwareRenderer renderer;
  renderer.Draw(list);  // uploads once
  for (auto _ : state) {
    renderer.Draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = renderer.Renderer().LastStats().geometryCalls;
}

void BM_Draw500SpritesAlternating(benchmark::State& state) { Draw500(state, false); }
void BM_Draw500SpritesGrouped(benchmark::State& state) { Draw500(state, true); }

BENCHMARK(BM_Draw500SpritesAlternating)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw500SpritesGrouped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
