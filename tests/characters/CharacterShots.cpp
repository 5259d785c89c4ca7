// tj_character_shots: pictures of the characters to look at by eye, through the headless
// capture: OUT/gallery.png (every character in every outfit) and OUT/strip-<ANIM>.png (eight
// moments of one animation side by side). `cmake --build <build> --target character-shots`
// writes them to docs/characters/. Further arguments are extra resource directories, searched
// first (a skeleton or a bake being tried out).
// Usage: tj_character_shots OUT [DIR...]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/Content.h"
#include "content/characters/CharacterTemplates.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;

namespace {

std::vector<std::string> g_dirs;

void SetUp() {
  for (const auto& d : g_dirs) Resources::AddSearchPath(d);
  Content::RegisterAll();
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>());
}

bool Save(SoftwareRenderer& capture, const std::filesystem::path& file) {
  const ScreenshotResult shot = capture.SaveScreenshot(file.string());
  if (!shot.ok) {
    std::fprintf(stderr, "tj_character_shots: %s\n", shot.error.c_str());
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", file.string().c_str(), shot.width, shot.height);
  return true;
}

bool Gallery(const std::filesystem::path& out) {
  HeadlessLoop loop(
      HeadlessConfig{.seed = 1, .step = 1.0 / 60, .dataDir = "", .width = 1920, .height = 1080});
  SetUp();
  SceneManager::LoadSceneAsync("Gallery");
  loop.StepSeconds(1.3);
  SoftwareRenderer capture;
  return Save(capture, out / "gallery.png");
}

// Eight copies of one character in a row, each posed at the next eighth of the animation.
bool Strip(const std::filesystem::path& out, CharacterType type, CharacterControl::SkinAnim skin,
           const std::string& animation) {
  constexpr int kFrames = 8;
  HeadlessLoop loop(
      HeadlessConfig{.seed = 1, .step = 1.0 / 60, .dataDir = "", .width = 1920, .height = 360});
  SetUp();
  auto* camGo = GameObject::Create("Main Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* camera = camGo->AddComponent<Camera>();
  camera->SetOrthographicSize(1.8f);
  camera->backgroundColor = Color::Hex(0xFFF6E0);
  auto* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<CanvasScaler>();
  canvasGo->AddComponent<Canvas>()->SetCamera(camera);
  auto tpl = Resources::LoadTemplate(Content::CharacterTemplateName(type));
  std::vector<CharacterControl*> row;
  for (int i = 0; i < kFrames; ++i) {
    GameObject* go = Instantiate(*tpl, canvasGo);
    RectTransform::Of(go)->SetAnchoredPosition({-960 + 240 * (i + 0.5f), -170});
    go->transform()->SetLocalScale(Vec3(0.5f));
    row.push_back(go->GetComponent<CharacterControl>());
  }
  loop.StepFrames(1);
  for (int i = 0; i < kFrames; ++i) {
    auto* anim = row[static_cast<size_t>(i)]->animControl.Get();
    row[static_cast<size_t>(i)]->SetSkin(skin);
    auto* controller = anim->Controller();
    controller->PlayAnimation({animation, {}}, true);
    auto* state = controller->AnimationState();
    auto* entry = state ? state->GetCurrent(0) : nullptr;
    if (!entry) continue;
    entry->SetTrackTime(entry->Animation()->Duration() * static_cast<float>(i) / kFrames);
    controller->PauseAnim(true);  // hold the pose for the picture
    anim->Graphic()->UpdateMesh();
  }
  loop.StepFrames(1);
  SoftwareRenderer capture;
  return Save(capture, out / fmt::format("strip-{}.png", animation));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tj_character_shots OUT [DIR...]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  for (int i = 2; i < argc; ++i) g_dirs.emplace_back(argv[i]);
  bool ok = Gallery(out);
  ok = Strip(out, CharacterType::Ruddle, CharacterControl::SkinAnim::Default, "RUN") && ok;
  ok = Strip(out, CharacterType::Zimsy, CharacterControl::SkinAnim::Doctor, "HAND_CLAP") && ok;
  ok = Strip(out, CharacterType::Fenwy, CharacterControl::SkinAnim::Fireman, "IDLE_LAUGH") && ok;
  return ok ? 0 : 1;
}
