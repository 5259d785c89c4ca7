#include <array>
#include <cmath>
#include <string>

#include "content/fireman/FireManContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/SkeletonAnimController.h"
#include "game/minigames/fireman/FireManColliderControl.h"
#include "game/minigames/fireman/FireManDoubleCharacter.h"
#include "game/minigames/fireman/FireManDoubleCharacterDrag.h"
#include "game/minigames/fireman/FireManFire.h"
#include "game/minigames/fireman/FireManFireControl.h"
#include "game/minigames/fireman/FireManGround.h"
#include "game/minigames/fireman/FireManListToy.h"
#include "game/minigames/fireman/FireManManager.h"
#include "game/minigames/fireman/FireManStarBar.h"
#include "game/minigames/fireman/FireManToy.h"
#include "game/minigames/kit/ClickRelay.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/kit/IdleHelp.h"

namespace Content::FireMan {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using namespace Game::Scripts::FireMan;
namespace Kit = Game::Scripts::Kit;
using namespace Content::Shell;

// Art points (top-left origin, y down) on the street.
constexpr Vec2 kHouseCenter{800, 430};
// The house's four big windows (the fires and four toys) and its attic window (a fifth toy).
constexpr std::array<Vec2, 4> kWindows = {{{590, 400}, {1010, 400}, {590, 600}, {1010, 600}}};
constexpr Vec2 kAtticWindow{800, 238};
constexpr Vec2 kTruckCenter{1690, 790};
// The deck at the back of the fire engine, where caught toys land.
constexpr Vec2 kDropOff{1700, 640};
constexpr Vec2 kHydrantCenter{800, 845};
// The nozzle turns about its base on top of the hydrant; the water leaves its mouth.
constexpr Vec2 kNozzleBase{800, 772};
constexpr float kNozzleMouth = 150;
// The drops fall a little on their way: the nozzle aims this far above a fire's middle.
constexpr float kAimAbove = 25;

// The pair: feet on the street at y = 955 (above the banner), 460 x 330 from the feet up.
constexpr float kPairFeetY = 955;
constexpr Vec2 kPairSize{460, 330};
constexpr float kPairStartX = kPairMinX;
// The two firefighters stand 280 px apart; the sheet between them at their hands.
constexpr float kFigureApart = 140;
constexpr float kFigureScale = 0.62f;
constexpr float kSheetAboveFeet = 88;
constexpr Vec2 kCatcherSize{360, 70};
// The drag hint: from where the pair stops after running in, to the other side of the house.
constexpr float kHintStartX = 560, kHintEndX = 1040;

// Toys land (when not caught) at the sheet's height, spread over the street.
constexpr float kLandingY = kPairFeetY - kSheetAboveFeet;
constexpr std::array<float, 5> kLandingX = {330, 620, 960, 1290, 1560};
constexpr std::array<const char*, 5> kToys = {"emoji_teddy_bear", "emoji_duck", "emoji_ball",
                                              "emoji_robot", "emoji_car"};
constexpr float kToySize = 150;
constexpr Vec2 kToyBody{110, 110};

// The ground the pair runs on, as a tap target: below the house, above the banner.
constexpr Vec2 kGroundCenter{960, 860};
constexpr Vec2 kGroundSize{1920, 200};

// A fire's tap target is larger than its flame, which shrinks when hit.
constexpr Vec2 kFireTapSize{240, 260};

// The star bar along the top, clear of the back button.
constexpr Vec2 kStarBarCenter{960, 62};
constexpr int kStarSlots = 8;
constexpr float kStarSpacing = 108;

GameObject* Child(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

/// The nozzle's z angle (degrees, counter-clockwise from straight up) to aim at `at`.
float AimAt(Vec2 at) {
  const float dx = at.x - kNozzleBase.x;
  const float dy = kNozzleBase.y - (at.y - kAimAbove);  // y up
  return std::atan2(-dx, dy) * 180.0f / 3.14159265f;
}

/// One firefighter of the pair: a skeleton in the firefighter outfit.
Engine::Ref<Zenk::Animation::SkeletonAnimController> Figure(GameObject* parent, const char* name,
                                                            const char* skeleton, float x) {
  GameObject* body = Child(name, parent, {x, -kPairSize.y / 2}, {0, 0});
  body->transform()->SetLocalScale(Engine::Vec3(kFigureScale, kFigureScale, 1));
  auto* graphic = body->AddComponent<Engine::SkeletonGraphic>();
  graphic->setup.skeletonDataName = skeleton;
  graphic->setup.initialSkinName = "_fireman";
  graphic->setup.startingAnimation = "IDLE";
  graphic->setup.startingLoop = true;
  graphic->raycastTarget = false;
  return Engine::Ref(body->AddComponent<Zenk::Animation::SkeletonAnimController>());
}

FireManDoubleCharacterDrag* BuildPair(GameObject& root, FireManManager* game,
                                      const FireManGameDefinition& def) {
  GameObject* pairGo = GameObject::Create("FirePair", &root);
  Place(pairGo, {kPairStartX, kPairFeetY - kPairSize.y / 2}, kPairSize);
  // The pair's whole box takes the press that drags it.
  pairGo->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
  auto* group = pairGo->AddComponent<Engine::CanvasGroup>();

  GameObject* figuresGo = Child("Figures", pairGo, {0, 0}, kPairSize);
  auto* pair = figuresGo->AddComponent<FireManDoubleCharacter>();
  pair->figures.push_back(Figure(figuresGo, "FigureBack", "Tobbin", -kFigureApart));
  Engine::Image* sheet =
      PlaceImage("Sheet", figuresGo, "FiremanSheet", {0, 0});  // placed just below
  Engine::RectTransform::Of(sheet->gameObject())
      ->SetAnchoredPosition({0, -kPairSize.y / 2 + kSheetAboveFeet});
  sheet->raycastTarget = false;
  pair->figures.push_back(Figure(figuresGo, "FigureFront", "Ruddle", kFigureApart));
  pair->cheer.animName = "AHU";
  pair->clapHand.animName = "HAND_CLAP";
  pair->runRight.animName = "RUN";
  pair->runLeft.animName = "RUN";  // the pair is mirrored to run left
  pair->doubleIdle.animName = "IDLE";
  pair->idleSad.animName = "SAD_IDLE";

  // The catching trigger on the sheet (outside the mirrored figures).
  GameObject* catcher =
      Child("Catcher", pairGo, {0, -kPairSize.y / 2 + kSheetAboveFeet}, kCatcherSize);
  auto* body = catcher->AddComponent<Engine::BoxCollider2D>();
  body->SetSize(kCatcherSize);
  body->SetIsTrigger(true);
  game->collider = catcher->AddComponent<FireManColliderControl>();

  auto* drag = pairGo->AddComponent<FireManDoubleCharacterDrag>();
  drag->doubleCharacter = pair;
  drag->SetCanvasGroup(group);
  drag->minX = kPairMinX - kReference.x / 2;
  drag->maxX = kPairMaxX - kReference.x / 2;
  drag->firstTouchDelaySeconds = def.firstTouchDelaySeconds;
  drag->runSpeed = def.runSpeed;
  return drag;
}

}  // namespace

void BuildFireManGame(GameObject& root) {
  Frame(&root);
  auto* game = root.AddComponent<FireManManager>();
  game->definition = Kit::LoadDefinition<FireManGameDefinition>(kDefinitionName);
  const FireManGameDefinition& def = game->definition;
  Background("FiremanStreet", &root, "FiremanStreet");

  PlaceImage("House", &root, "FiremanHouse", kHouseCenter)->raycastTarget = false;
  PlaceImage("Truck", &root, "FiremanTruck", kTruckCenter)->raycastTarget = false;
  game->endPos = Marker("ToyDropOff", &root, kDropOff);

  // The fires, in the four big windows: hidden until the fire phase; each tap target stays
  // full-size while its flame shrinks.
  auto* hose = root.AddComponent<FireManFireControl>();
  for (size_t k = 0; k < kWindows.size(); ++k) {
    const std::string n = std::to_string(k);
    GameObject* tap = GameObject::Create("Fire_" + n, &root);
    Place(tap, kWindows[k] - Vec2{0, 20}, kFireTapSize);
    auto* area = tap->AddComponent<Engine::Image>();
    area->SetColor({1, 1, 1, 0});
    area->raycastTarget = false;  // until the fire flares up
    Engine::Image* flame = PlaceImage("Flame_" + n, tap, "FiremanFire", {0, 0});
    Engine::RectTransform::Of(flame->gameObject())->SetAnchoredPosition({0, 0});
    flame->raycastTarget = false;
    flame->transform()->SetLocalScale(Engine::Vec3(0));
    auto* fire = flame->gameObject()->AddComponent<FireManFire>();
    fire->swivelAngle = AimAt(kWindows[k]);
    fire->tapArea = area;
    Kit::RelayClicks(tap, fire, &FireManFire::FireClick);
    hose->fires.push_back(Engine::Ref(fire));
  }

  // The hydrant and the hose's nozzle, with the water spray at its mouth,
  // behind the pair that runs in front of them.
  PlaceImage("Hydrant", &root, "FiremanHydrant", kHydrantCenter)->raycastTarget = false;
  Engine::Image* nozzle = PlaceImage("Nozzle", &root, "FiremanNozzle", kNozzleBase);
  nozzle->raycastTarget = false;
  auto* nozzleRect = Engine::RectTransform::Of(nozzle->gameObject());
  nozzleRect->SetPivot({0.5f, 0.06f});
  hose->nozzle = nozzle->transform();
  if (Engine::TemplateRef spray = Engine::Resources::LoadTemplate("WaterSpray")) {
    GameObject* water = Engine::Instantiate(*spray, nozzle->gameObject());
    water->SetName("WaterSpray");
    if (auto* rt = Engine::RectTransform::Of(water)) rt->SetAnchoredPosition({0, kNozzleMouth});
    hose->waterSpray = water->GetComponent<Zenk::Effect::ParticleObj>();
  } else {
    Engine::Log::Error("FireMan game: the effect template \"WaterSpray\" is missing");
  }

  // The ground the pair runs on: a tap there runs the pair to it.
  GameObject* ground = GameObject::Create("FireGround", &root);
  Place(ground, kGroundCenter, kGroundSize);
  ground->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
  auto* groundTap = ground->AddComponent<FireManGround>();

  // The pair with the sheet; the hint's markers at its height.
  FireManDoubleCharacterDrag* drag = BuildPair(root, game, def);
  groundTap->pair = drag;
  game->character = drag;
  const float pairY = kPairFeetY - kPairSize.y / 2;
  game->startPosTutorial = Marker("HintStart", &root, {kHintStartX, pairY});
  game->endPosTutorial = Marker("HintEnd", &root, {kHintEndX, pairY});

  // The toys, hidden in their windows, and where they land when missed.
  auto* toys = root.AddComponent<FireManListToy>();
  for (size_t k = 0; k < kToys.size(); ++k) {
    const Vec2 at = k < kWindows.size() ? kWindows[k] : kAtticWindow;
    GameObject* toyGo = GameObject::Create("Toy_" + std::to_string(k), &root);
    Place(toyGo, at, {kToySize, kToySize});
    auto* picture = toyGo->AddComponent<Engine::Image>();
    picture->SetSprite(Engine::Sprites::Get(kToys[k]));
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto* body = toyGo->AddComponent<Engine::BoxCollider2D>();
    body->SetSize(kToyBody);
    body->SetIsTrigger(true);
    auto* toy = toyGo->AddComponent<FireManToy>();
    toy->collider = body;
    toyGo->SetActive(false);
    toys->listToy.push_back(Engine::Ref(toy));
  }
  for (size_t k = 0; k < kLandingX.size(); ++k) {
    toys->transforms.push_back(
        Marker("ToyLanding_" + std::to_string(k), &root, {kLandingX[k], kLandingY}));
  }
  toys->growSeconds = def.toyGrowSeconds;
  toys->jumpSeconds = def.toyJumpSeconds;
  toys->jumpPower = def.toyJumpPower;
  game->toys = toys;

  // The star bar and the one flying star, over everything.
  GameObject* barGo = GameObject::Create("StarBar", &root);
  Place(barGo, kStarBarCenter, {kStarSpacing * kStarSlots, 110});
  auto* bar = barGo->AddComponent<FireManStarBar>();
  for (int k = 0; k < kStarSlots; ++k) {
    GameObject* slot = Child("StarSlot_" + std::to_string(k), barGo,
                             {kStarSpacing * (static_cast<float>(k) - 3.5f), 0}, {100, 100});
    auto* image = slot->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprites::Get("FiremanStarSlot"));
    image->raycastTarget = false;
    bar->slots.push_back(Engine::Ref(image));
  }
  bar->litSprite = Engine::Sprites::Get("FiremanStarLit");
  bar->growSeconds = def.starGrowSeconds;
  bar->flySeconds = def.starFlySeconds;
  bar->spinDegrees = def.starSpinDegrees;
  bar->nextItemDelaySeconds = def.nextItemDelaySeconds;
  game->starBar = bar;
  Engine::Image* star = PlaceImage("FlyingStar", &root, "FiremanStarLit", {0, 0});
  star->raycastTarget = false;
  star->gameObject()->SetActive(false);
  game->star = star;

  // The hose's timings and sounds, the voices and the help.
  hose->fireCount = def.fireCount;
  hose->growSeconds = def.fireGrowSeconds;
  hose->nozzleTurnSeconds = def.nozzleTurnSeconds;
  hose->hitDelaySeconds = def.hitDelaySeconds;
  hose->shrinkSeconds = def.fireShrinkSeconds;
  hose->hitScale = def.hitFireScale;
  hose->outRestSeconds = def.fireOutRestSeconds;
  hose->spraySound = Engine::AudioClip::Find("spray");
  hose->fireSound = Engine::AudioClip::Find("fire");
  hose->fireVoice = Engine::AudioClip::Find("voice_tap_the_fires");
  game->fireControl = hose;
  game->startVoice = Engine::AudioClip::Find("voice_catch_the_toys");
  auto* help = root.AddComponent<Kit::IdleHelp>();
  game->idleHelp = help;
  hose->idleHelp = help;
}

void RegisterFireManContent() { Engine::Resources::AddTemplate(kTemplateName, BuildFireManGame); }

}  // namespace Content::FireMan
