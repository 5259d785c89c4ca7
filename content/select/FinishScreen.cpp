#include <array>

#include "content/select/SelectContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/common/AlphaHit.h"
#include "game/shell/DiamondObj.h"
#include "game/shell/FinishGame.h"
#include "game/shell/SpawnDiamondControl.h"

namespace Content::Select {

namespace {

using Engine::GameObject;
using namespace Content::Shell;

constexpr std::array<const char*, 7> kDiamondPictures = {
    "DiamondRed",    "DiamondBlue",   "DiamondGreen", "DiamondYellow",
    "DiamondPurple", "DiamondOrange", "DiamondPink"};

// BgFinish's cloud stage: the character's feet.
constexpr Engine::Vec2 kCharacterFeet{960, 900};

// One diamond: a touchable picture that pops into bubbles.
void BuildDiamond(GameObject& root) {
  auto* rt = root.AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta({200, 200});
  auto* image = root.AddComponent<Engine::Image>();
  root.AddComponent<Zenk::Common::AlphaHit>();  // the gem, not the corners around it
  auto* trigger = root.AddComponent<Engine::EventTrigger>();
  auto* diamond = root.AddComponent<Game::Scripts::FinishGame::DiamondObj>();
  diamond->image = image;
  diamond->et = trigger;
  if (Engine::TemplateRef bubbles = Engine::Resources::LoadTemplate("BubblePop")) {
    GameObject* par = Engine::Instantiate(*bubbles, &root);
    par->SetName("BubblePar");
    diamond->bubblePar = par->GetComponent<Engine::ParticleSystem>();
  }
}

// An effect template copied under `parent` at the art point `at`, playing whenever it is
// switched on.
void PlaceEffect(const char* name, GameObject* parent, Engine::Vec2 at) {
  Engine::TemplateRef tpl = Engine::Resources::LoadTemplate(name);
  if (!tpl) return;
  GameObject* go = Engine::Instantiate(*tpl, parent);
  Place(go, at, {0, 0});
  for (auto* ps : go->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    ps->main.playOnAwake = true;
  }
}

}  // namespace

void RegisterFinishTemplates() { Engine::Resources::AddTemplate(kDiamondTemplate, BuildDiamond); }

void BuildFinishScreen(Engine::Camera* camera) {
  Engine::Canvas* canvas = MakeCanvas("Finish canvas", camera, 5);
  auto* root = GameObject::Create("FinishGame", canvas->gameObject());
  Frame(root);
  auto* finish = root->AddComponent<Game::Scripts::FinishGame::FinishGame>();

  // Hidden during play; it also keeps taps off the mini-game once the reward is up, over the
  // whole window.
  Engine::Image* background = Background("BgFinish", root, "BgFinish");
  background->raycastTarget = true;
  background->gameObject()->SetActive(false);
  finish->backgroundFinish = background;

  if (auto* character = PlaceCharacter(root, kCharacterFeet)) {
    character->gameObject()->SetName("FinishCharacter");
    character->gameObject()->SetActive(false);
    finish->characterControl = character;
  }

  auto* fx = GameObject::Create("FinishFx", root);
  Fill(fx);
  PlaceEffect("Complete", fx, {520, 260});
  PlaceEffect("Complete", fx, {1400, 260});
  fx->SetActive(false);
  finish->fx = fx;

  auto* spawnerGo = GameObject::Create("DiamondSpawner", root);
  Fill(spawnerGo);
  auto* spawner = spawnerGo->AddComponent<Game::Scripts::FinishGame::SpawnDiamondControl>();
  // From below the window's bottom edge, across its whole width, to above its top.
  GameObject* edges = WindowEdges(spawnerGo, "DiamondEdges");
  auto marker = [&](const char* name, Engine::Vec2 at, Engine::Vec2 offset) {
    auto* go = GameObject::Create(name, edges);
    Anchor(go, at, offset, {0, 0});
    return go->transform();
  };
  spawner->pos0 = marker("DiamondStartLeft", {0, 1}, {130, 120});
  spawner->pos1 = marker("DiamondStartRight", {1, 1}, {-130, 120});
  spawner->pos2 = marker("DiamondTop", {0.5f, 0}, {0, -160});
  spawner->diamondTemplate = Engine::Resources::LoadTemplate(kDiamondTemplate);
  for (const char* picture : kDiamondPictures) {
    spawner->diamondSp.push_back(Engine::Sprites::Get(picture));
  }

  // In the window's top left corner, clear of the mini-games' play areas and of the banner at
  // the bottom.
  Engine::Image* back = AnchorImage("BtnBack", SafeArea(root), "BtnBack", {0, 0}, {150, 150});
  back->gameObject()->AddComponent<Zenk::Common::AlphaHit>();
  finish->btnBack = back->gameObject()->AddComponent<Engine::Button>();
  finish->winSfx = Engine::AudioClip::Find("win");
}

}  // namespace Content::Select
