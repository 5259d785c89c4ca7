#include "content/shell/ShellScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Jobs.h"
#include "content/grownups/GrownUpsContent.h"
#include "content/select/SelectContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/common/AlphaHit.h"
#include "game/services/Bootstrap.h"
#include "game/services/FirebaseInit.h"
#include "game/shell/GamePlayManager.h"
#include "game/shell/HomeManager.h"
#include "game/shell/IntroVideoManager.h"
#include "game/shell/MasterManager.h"
#include "game/shell/MenuManager.h"

namespace Content::Shell {

namespace {

using Engine::GameObject;

// The start screen: a rainbow over the hills while the services start. FirebaseInit (which
// opens "MENU" once analytics is ready) and Bootstrap belong on this scene's objects.
void BuildStart(Engine::Scene&) {
  Engine::Camera* camera = MakeCamera();
  Engine::Canvas* canvas = MakeCanvas("Start canvas", camera, 0);
  Background("BgStart", canvas->gameObject(), "BgStart");
  // Start-up: the app settings and analytics (then "MENU"), and the ads facade's host.
  GameObject::Create("FirebaseInit")->AddComponent<FirebaseInit>();
  GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
}

// The intro player: a white background (the video ends on white) and the video's picture on
// top, over everything of the home screen until it ends. Both go on to the window's edges: the
// video's own edges stretch out round the reference frame it is fitted in.
void BuildIntro(Engine::Camera* camera) {
  Engine::Canvas* canvas = MakeCanvas("Intro canvas", camera, 10);
  auto* go = GameObject::Create("IntroVideo", canvas->gameObject());
  Frame(go);
  Engine::VideoClipRef clip = Engine::VideoClip::Find("Intro");
  const int width = clip->Width() > 0 ? clip->Width() : 1280;
  const int height = clip->Height() > 0 ? clip->Height() : 720;
  auto texture = std::make_shared<Engine::Texture>("Intro video", width, height);
  auto* player = go->AddComponent<Engine::VideoPlayer>();
  player->SetClip(clip);
  player->SetTargetTexture(texture);
  auto* intro = go->AddComponent<Zenk::MediaPlayer::IntroVideoManager>();
  intro->videoPlayer = player;
  intro->textureSize = {static_cast<float>(width), static_cast<float>(height)};
  intro->bgVideoImage = FillImage("BgVideo", go, "");  // blocks taps on the home screen
  intro->bgVideoImage->extendEdges = true;
  auto* picture = GameObject::Create("VideoImage", go);
  Place(picture, {960, 540}, kReference);
  auto* raw = picture->AddComponent<Engine::RawImage>();
  raw->SetTexture(texture);
  raw->raycastTarget = false;
  raw->extendEdges = true;
  intro->videoImage = raw;
  // Never shown on the home screen (the intro plays unskippable there), kept for other uses.
  Engine::Image* skip = AnchorImage("BtnSkip", SafeArea(go), "BtnPlay", {1, 0}, {-160, 160});
  Engine::RectTransform::Of(skip->gameObject())->SetSizeDelta({200, 200});
  skip->gameObject()->AddComponent<Zenk::Common::AlphaHit>();
  intro->skipBtn = skip->gameObject()->AddComponent<Engine::Button>();
}

// Home: the town of the six jobs with the big play button in its clear centre.
void BuildMenu(Engine::Scene&) {
  Engine::Camera* camera = MakeCamera();
  Engine::Canvas* canvas = MakeCanvas("Home canvas", camera, 0);
  Background("BgHome", canvas->gameObject(), "BgHome");
  Engine::Image* play = PlaceImage("BtnPlay", canvas->gameObject(), "BtnPlay", {960, 540});
  play->gameObject()->AddComponent<Zenk::Common::AlphaHit>();  // the disc, not its corners
  auto* button = play->gameObject()->AddComponent<Engine::Button>();
  // For grown-ups, small and out of the way: the parents' corner, behind its gate.
  GrownUps::PlaceParentsButton(canvas->gameObject(), "BtnParents");

  auto* home = GameObject::Create("HomeManager")->AddComponent<Game::Scripts::MENU::HomeManager>();
  home->btnPlay = button;
  auto* menu = GameObject::Create("MenuManager")->AddComponent<Game::Scripts::MENU::MenuManager>();
  menu->bgmHome = Engine::AudioClip::Find("music_home");

  BuildIntro(camera);
  GrownUps::PlaceInternetChecker();
}

// Gameplay: the mini-game of the run is spawned under GamePlayManager, the reference frame.
void BuildGameplay(Engine::Scene&) {
  Engine::Camera* camera = MakeCamera();
  Engine::Canvas* canvas = MakeCanvas("Gameplay canvas", camera, 0);
  auto* go = GameObject::Create("GamePlayManager", canvas->gameObject());
  Frame(go);
  auto* manager = go->AddComponent<Game::Scripts::GamePlayManager>();
  // Each job's template, by the jobs table (a game not built yet has none registered).
  for (const Job& job : Jobs()) {
    if (Engine::TemplateRef* slot = manager->TemplateFor(job.levelId)) {
      *slot = Engine::Resources::LoadTemplate(job.templateName);
    }
  }
  Select::BuildFinishScreen(camera);
  GrownUps::PlaceInternetChecker();
}

}  // namespace

void RegisterScenes() {
  Engine::SceneManager::Register(
      {.name = kStartScene, .build = BuildStart, .preload = {"BgStart"}});
  Engine::SceneManager::Register(
      {.name = "MENU", .build = BuildMenu, .preload = {"BgHome", "BtnPlay"}});
  Engine::SceneManager::Register(
      {.name = "Gameplay", .build = BuildGameplay, .preload = {"BgFinish"}});
  // The level picks the game, and so its backdrops.
  Engine::SceneManager::SetPreloadOf("Gameplay", [] {
    std::vector<std::string> names;
    auto* master = Game::Scripts::MasterManager::Instance();
    if (const Job* job = master ? FindJob(master->CurrentLevel()) : nullptr) {
      for (std::string_view name : job->backdrops) {
        if (!name.empty()) names.emplace_back(name);
      }
    }
    return names;
  });
}

}  // namespace Content::Shell
