// UI and drawing speed: a raycast through 1,000 UI objects (goal < 50 us) and building the
// draw list of 2,000 world sprites (goal < 200 us per frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace {

std::unique_ptr<HeadlessLoop> MakeLoop() {
  Log::SetConsoleEnabled(false);
  HeadlessConfig config;
  config.width = 1920;
  config.height = 1080;
  return std::make_unique<HeadlessLoop>(config);
}

Camera* MakeCamera() {
  auto* go = GameObject::Create("Camera");
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(5.4f);
  return cam;
}

// 1,000 images in 50 panels of 20, every one a raycast target; the point lies under none of
// them but the bottom panel, so the walk visits every object.
void BM_Raycast1000(benchmark::State& state) {
  auto loop = MakeLoop();
  Camera* cam = MakeCamera();
  auto* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>()->SetCamera(cam);
  GameObject* first = nullptr;
  for (int p = 0; p < 50; ++p) {
    auto* panel = GameObject::Create("Panel" + std::to_string(p), root);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->SetSizeDelta({1800, 1000});
    if (!first) first = panel;
    for (int i = 0; i < 19; ++i) {
      auto* go = GameObject::Create("Item", panel);
      auto* rt = go->AddComponent<RectTransform>();
      rt->SetSizeDelta({40, 40});
      rt->SetAnchoredPosition({-900.0f + static_cast<float>(i) * 50, 400});
      go->AddComponent<Image>();
    }
  }
  first->AddComponent<Image>();  // panel 0 (drawn first) is the one hit
  loop->StepFrames(1);
  EventSystem& events = EventSystem::Get();
  for (auto _ : state) {
    RaycastResult hit = events.Raycast({960, 100});
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

void BM_DrawList2000Sprites(benchmark::State& state) {
  auto loop = MakeLoop();
  MakeCamera();
  auto texture = std::make_shared<Texture>("T", 64, 64);
  SpriteDef def;
  def.name = "T";
  def.texture = texture;
  auto sprite = std::make_shared<const Sprite>(def);
  for (int i = 0; i < 2000; ++i) {
    auto* go = GameObject::Create("S");
    go->transform()->SetPosition(
        {static_cast<float>(i % 50) * 0.2f - 5, static_cast<float>(i / 50) * 0.2f - 4, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingOrder(i % 7);
  }
  loop->StepFrames(1);
  RenderSystem& render = RenderSystem::Get();
  for (auto _ : state) {
    const DrawList& list = render.BuildDrawList();
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_DrawList2000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
