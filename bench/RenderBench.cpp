// Drawing speed on the software renderer (the headless capture, and the window's fallback), one
// frame per iteration at 1280x720: 500 sprites of four 128x128 pictures, and the real teacher
// game waiting for an answer (the background, five characters, the board, four bubbles, the
// banner; goal: under 4 ms). Argument 0 draws with the capture's composer, 1 with the window's
// DrawListRenderer on SDL's software renderer (what the capture drew before); under 0 the
// counters diff_px and diff_max say how the two frames differ, composited and turned how many
// quads the composer drew itself, kept_px how many stretched pixels it keeps between frames.
// Run with --benchmark_repetitions=9 and read the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/HeadlessVideo.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "game/minigames/teacher/TeacherGameManager.h"
#include "game/shell/MasterManager.h"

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

/// How a frame drawn by the composer differs from the window's drawer's (the same frame on SDL's
/// software renderer): pixels with any channel off, and the largest difference.
void CountDifferences(benchmark::State& state, const DrawList& list) {
  SoftwareRenderer composer(nullptr, CaptureDrawing::Composer);
  SoftwareRenderer sdl(nullptr, CaptureDrawing::DrawListRenderer);
  composer.Draw(list);
  sdl.Draw(list);
  const FrameCapture a = composer.Capture(), b = sdl.Capture();
  int differing = 0, largest = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && a.rgba.size() == b.rgba.size(); i += 4) {
    int delta = 0;
    for (size_t c = 0; c < 4; ++c) delta = std::max(delta, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    differing += delta > 0;
    largest = std::max(largest, delta);
  }
  state.counters["diff_px"] = differing;
  state.counters["diff_max"] = largest;
}

/// Arg 0 draws with the composer (the capture's default), 1 with the window's drawer.
CaptureDrawing Drawing(const benchmark::State& state) {
  return state.range(0) == 0 ? CaptureDrawing::Composer : CaptureDrawing::DrawListRenderer;
}

void Draw500(benchmark::State& state, bool grouped) {
  Log::SetConsoleEnabled(false);
  const auto pictures = Pictures();
  DrawList list = Scene(pictures, grouped);
  if (state.range(0) == 0) CountDifferences(state, list);
  SoftwareRenderer renderer(nullptr, Drawing(state));
  renderer.Draw(list);  // uploads once
  for (auto _ : state) {
    renderer.Draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["composited"] = renderer.Composer().LastStats().composited;
  state.counters["turned"] = renderer.Composer().LastStats().turned;
}

void BM_Draw500SpritesAlternating(benchmark::State& state) { Draw500(state, false); }
void BM_Draw500SpritesGrouped(benchmark::State& state) { Draw500(state, true); }

BENCHMARK(BM_Draw500SpritesAlternating)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw500SpritesGrouped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The teacher game at 1280x720 with its pictures decoded, stepped until the first puzzle's
// bubbles have grown; each iteration draws that same frame.
void BM_TeacherFrame(benchmark::State& state) {
  using Game::Scripts::Teacher::TeacherGameManager;
  Log::SetConsoleEnabled(false);
  HeadlessLoop loop{
      HeadlessConfig{.seed = 7, .step = 1.0 / 60, .dataDir = "", .width = 1280, .height = 720}};
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>());
  HeadlessAudio::Install();
  HeadlessVideo::Install();
  Content::RegisterAll();
  Game::Scripts::MasterManager::Instance()->SetCurrentLevel("TEACHER");
  SceneManager::LoadSceneAsync("Gameplay");
  for (int i = 0; i < 600 && !TeacherGameManager::Instance(); ++i) loop.StepFrames(1);
  loop.StepSeconds(6.0);  // the board has turned and every bubble has grown
  if (!TeacherGameManager::Instance() || !TeacherGameManager::Instance()->Question()) {
    state.SkipWithError("the teacher game did not start its first puzzle");
    return;
  }
  const DrawList& list = RenderSystem::Get().CurrentDrawList();
  if (state.range(0) == 0) CountDifferences(state, list);
  SoftwareRenderer renderer(nullptr, Drawing(state));
  renderer.Draw(list);  // uploads once
  for (auto _ : state) {
    renderer.Draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["composited"] = renderer.Composer().LastStats().composited;
  state.counters["turned"] = renderer.Composer().LastStats().turned;
  state.counters["kept_px"] = static_cast<double>(renderer.Composer().CachedStretchPixels());
}
BENCHMARK(BM_TeacherFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
