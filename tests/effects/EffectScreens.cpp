// tj_effect_screens: plays each particle effect of the game's catalogue on a job button and
// the tutorial pointer's tap and drag hints through the headless capture, and saves them at
// their peak, to look at by eye. `cmake --build <build> --target effect-screens` writes
// docs/effects/*.png. Usage: tj_effect_screens OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/guidance/TutorialManager.h"

using namespace Engine;
using Zenk::Effect::ParticleSystemCallMaster;
using Zenk::Tutorial::TutorialManager;

namespace {

Image* Picture(const char* picture, GameObject* parent, Vec2 at) {
  auto* rt = GameObject::Create(picture, parent)->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(at);
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(Sprites::Get(picture));
  image->SetNativeSize();
  return image;
}

/// A camera, a canvas and a background picture (drawn with a bleed) at its size, centred.
GameObject* Stage(const char* background) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->SetOrthographicSize(5.4f);
  auto* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<Canvas>()->SetCamera(camGo->GetComponent<Camera>());
  auto* bg = GameObject::Create(background, canvasGo)->AddComponent<RectTransform>();
  auto* image = bg->gameObject()->AddComponent<Image>();
  image->SetSprite(Sprites::Get(background));
  image->SetNativeSize();
  return canvasGo;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tj_effect_screens OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  HeadlessLoop loop(
      HeadlessConfig{.seed = 1, .step = 1.0 / 60, .dataDir = "", .width = 1280, .height = 720});
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>());
  Content::RegisterAll();
  SoftwareRenderer capture;
  int failures = 0;
  auto shot = [&](const std::string& name) {
    const ScreenshotResult r = capture.SaveScreenshot(out / (name + ".png"));
    if (!r.ok) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), r.error.c_str());
      ++failures;
    }
  };

  // Each effect on a job button of the selection board, at its fullest.
  SceneManager::Register(
      {.name = "Effects", .build = [](Scene&) { Stage("BgSelect"); }, .preload = {}});
  SceneManager::LoadSceneAsync("Effects");
  loop.StepFrames(3);
  GameObject* canvas = FindObjectOfType<Canvas>()->gameObject();
  Image* button = Picture("JobTeacher", canvas, {460, 0});
  Picture("JobPilot", canvas, {-300, -150});
  for (const auto& entry : ParticleSystemCallMaster::Instance()->parsP) {
    const std::string& name = entry.Name();
    auto* rt = button->rectTransform();
    auto fx = ParticleSystemCallMaster::Instance()->PlayParticle(canvas, name, rt->AnchorMax(),
                                                                 rt->AnchoredPosition());
    if (name == "WaterSpray") {  // the hose aims up and to the left at the pilot
      fx->particleObj->transform()->SetLocalEulerAngles({0, 0, 50});
      loop.StepSeconds(0.8);
    } else {
      loop.StepSeconds(name == "Complete" ? 0.35 : 0.2);
    }
    shot(name);
    ParticleSystemCallMaster::Instance()->StopParticle(fx);
    loop.StepSeconds(2.5);
  }

  // The pointer on the home screen's play button: at the top of a tap, and touching.
  SceneManager::Register({.name = "Pointer",
                          .build =
                              [](Scene&) {
                                Picture("BtnPlay", Stage("BgHome"), {0, -40});
                              },
                          .preload = {}});
  SceneManager::LoadSceneAsync("Pointer");
  loop.StepFrames(3);
  GameObject* play = FindObjectOfType<Canvas>()->gameObject()->FindDescendant("BtnPlay");
  TutorialManager* tm = TutorialManager::Instance();
  tm->StartPointer(play->transform()->Position());
  loop.StepSeconds(3.0 + 1.0 / 60);  // just shown: the hand lifted off
  shot("pointer-tap-up");
  loop.StepSeconds(0.5);
  shot("pointer-tap-down");
  tm->Stop();
  loop.StepFrames(1);

  // A drag hint from a job face to the slot it goes into.
  SceneManager::Register({.name = "Drag",
                          .build =
                              [](Scene&) {
                                GameObject* c = Stage("BgSelect");
                                Picture("BtnJobFrame", c, {470, 0});
                                Picture("JobShop", c, {-420, -60});
                              },
                          .preload = {}});
  SceneManager::LoadSceneAsync("Drag");
  loop.StepFrames(3);
  tm = TutorialManager::Instance();
  Vec3 from{0}, to{0};
  World::Get().ForEachObject([&](GameObject& go) {
    if (go.Name() == "JobShop") from = go.transform()->Position();
    if (go.Name() == "BtnJobFrame") to = go.transform()->Position();
  });
  tm->StartPointer(from, to);
  loop.StepSeconds(3.0 + 0.6);
  shot("pointer-drag");
  return failures == 0 ? 0 : 1;
}
