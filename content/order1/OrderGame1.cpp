#include <array>
#include <string>

#include "content/characters/CharacterTemplates.h"
#include "content/order1/OrderGame1Content.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "engine/ui/CanvasGroup.h"
#include "game/minigames/kit/ClickRelay.h"
#include "game/minigames/kit/CollectedRow.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/kit/TickRow.h"
#include "game/minigames/order1/OrderGame1Drag.h"
#include "game/minigames/order1/OrderGame1Item.h"
#include "game/minigames/order1/OrderGame1Manager.h"
#include "game/minigames/order1/OrderGame1OrderControl.h"
#include "game/minigames/order1/OrderGame1ShelvesControl.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"
#include "game/minigames/order1/OrderGame1State2.h"
#include "game/minigames/order1/OrderGame1Target.h"

namespace Content::OrderGame1 {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;
using namespace Game::Scripts::OrderGame1;
namespace Kit = Game::Scripts::Kit;
using namespace Content::Shell;

constexpr const char* kWho = "Order game 1";

// [SECTION] Art points (top-left origin, y down, on the 1920x1080 reference screen)

// The shopper pushes its cart in from beyond the window's left edge (at any shape up to 32:9)
// to the front of the tray, and on to the middle after the first shelf.
constexpr Vec2 kShopperStart{-1100, 1010};
constexpr Vec2 kShopperEnd{170, 1010};
constexpr Vec2 kShopperCenter{960, 1010};
constexpr float kShopperScale = 0.72f;
// The cart in front of the shopper, in the shopper's own units (feet at the origin, y up), and
// the four collected items sticking out of its basket (from the cart's middle, y up).
constexpr Vec2 kCartOffset{250, 140};
constexpr Vec2 kCartSize{340, 280};
constexpr std::array<float, 4> kCartItemX = {-60, 0, 60, 120};
constexpr float kCartItemY = 80;
constexpr Vec2 kCartItemSize{100, 100};

// The shelf (both phases): 4 rows of 4 items of 200 px, 240 px apart across and 230 down.
constexpr Vec2 kShelfCenter{1265, 515};
constexpr std::array<float, 4> kShelfColumnX = {-360, -120, 120, 360};  // from the middle
constexpr std::array<float, 4> kShelfRowY = {355, 125, -105, -335};     // y up
constexpr Vec2 kItemSize{200, 200};

// The order card over the shelf: four pictures and the done button.
constexpr Vec2 kCardCenter{1265, 500};
constexpr std::array<Vec2, 4> kCardItems = {{{-160, 210}, {160, 210}, {-160, -40}, {160, -40}}};
constexpr Vec2 kCardItemSize{220, 220};
constexpr Vec2 kDoneButtonOffset{0, -280};

// The tray at the left: the shopping list's four pictures (170 px, each with its tick) while
// the first shelf shows, the four items to place (200 px) at the same spots after.
constexpr Vec2 kTrayCenter{520, 450};
constexpr std::array<Vec2, 4> kTraySpots = {{{400, 330}, {640, 330}, {400, 570}, {640, 570}}};
constexpr Vec2 kListItemSize{170, 170};
constexpr Vec2 kListTickSize{110, 110};
constexpr Vec2 kListTickOffset{55, -55};  // on the lower right of the picture (y up)

// The tick stamped on a picked item: on its lower right, so the item still shows.
constexpr float kTickScale = 0.7f;
constexpr Vec2 kTickPivot{0.15f, 0.85f};

// [SECTION] Helpers

/// A shelf picture with 16 item slots named `prefix`0..15 (empty, taking taps).
std::vector<Engine::Image*> BuildShelf(const std::string& name, GameObject* parent,
                                       const std::string& prefix) {
  Engine::Image* shelf = PlaceImage(name, parent, "Order1Shelf", kShelfCenter);
  shelf->raycastTarget = false;
  std::vector<Engine::Image*> slots;
  for (size_t row = 0; row < kShelfRowY.size(); ++row) {
    for (size_t column = 0; column < kShelfColumnX.size(); ++column) {
      const size_t k = row * kShelfColumnX.size() + column;
      Engine::Image* slot = LocalImage(prefix + std::to_string(k), shelf->gameObject(), "",
                                       {kShelfColumnX[column], kShelfRowY[row]}, kItemSize);
      slot->raycastTarget = true;
      slots.push_back(slot);
    }
  }
  return slots;
}

// [SECTION] The shelf phase

void BuildShoppingList(GameObject* phase, OrderGame1Manager* game) {
  Engine::Image* tray = PlaceImage("ShoppingList", phase, "Order1Tray", kTrayCenter);
  tray->raycastTarget = false;
  auto* list = tray->gameObject()->AddComponent<Kit::TickRow>();
  for (size_t k = 0; k < kTraySpots.size(); ++k) {
    const std::string n = std::to_string(k);
    const Vec2 at{kTraySpots[k].x - kTrayCenter.x, kTrayCenter.y - kTraySpots[k].y};
    Engine::Image* icon = LocalImage("ListItem_" + n, tray->gameObject(), "", at, kListItemSize);
    Engine::Image* mark = LocalImage("ListTick_" + n, tray->gameObject(), "Tick",
                                     at + kListTickOffset, kListTickSize);
    list->icons.push_back(Engine::Ref(icon));
    list->ticks.push_back(Engine::Ref(mark));
  }
  game->shoppingList = list;
}

void BuildFirstShelf(GameObject* phase, OrderGame1Manager* game) {
  const std::vector<Engine::Image*> slots = BuildShelf("Shelves", phase, "ShelfItem_");
  GameObject* shelf = slots.front()->gameObject()->Parent();
  auto* control = shelf->AddComponent<OrderGame1ShelvesControl>();
  for (Engine::Image* slot : slots) {
    auto* item = slot->gameObject()->AddComponent<OrderGame1Item>();
    Kit::RelayClicks(slot->gameObject(), item, &OrderGame1Item::ItemClick);
    control->images.push_back(Engine::Ref(slot));
  }
  game->shelvesControl = control;
}

void BuildOrderCard(GameObject* phase, OrderGame1Manager* game) {
  Engine::Image* card = PlaceImage("OrderCard", phase, "Order1Card", kCardCenter);
  card->raycastTarget = true;  // the card keeps taps off the shelf's place behind it
  auto* control = card->gameObject()->AddComponent<OrderGame1OrderControl>();
  for (size_t k = 0; k < kCardItems.size(); ++k) {
    control->orderItem.push_back(Engine::Ref(LocalImage(
        "OrderItem_" + std::to_string(k), card->gameObject(), "", kCardItems[k], kCardItemSize)));
  }
  Engine::Image* button = LocalImage("BtnOrderDone", card->gameObject(), "Order1BtnCart",
                                     kDoneButtonOffset, {220, 220});
  button->raycastTarget = true;
  button->alphaHitTestMinimumThreshold = 0.5f;
  Kit::RelayClicks(button->gameObject(), control, &OrderGame1OrderControl::DoneButtonClick);
  control->doneButton = Engine::Ref(button->gameObject());
  game->orderControl = control;
}

GameObject* BuildShelfPhase(GameObject& root, OrderGame1Manager* game) {
  auto* phase = GameObject::Create("State1", &root);
  Fill(phase);
  BuildShoppingList(phase, game);
  BuildFirstShelf(phase, game);
  BuildOrderCard(phase, game);

  // The tick, over the shelf, empty until a right tap.
  Engine::Image* tick = PlaceImage("Tick", phase, "Tick", {0, 0});
  tick->raycastTarget = false;
  tick->type = Engine::Image::Type::Filled;
  tick->fillMethod = Engine::FillMethod::Radial360;
  tick->fillOrigin = Engine::FillOrigin::Top;
  tick->SetFillAmount(0);
  tick->transform()->SetLocalScale(Engine::Vec3(kTickScale, kTickScale, 1));
  Engine::RectTransform::Of(tick->gameObject())->SetPivot(kTickPivot);
  game->tick = tick;
  return phase;
}

// [SECTION] The placing phase

OrderGame1State2* BuildPlacingPhase(GameObject& root, GameObject* markers,
                                    OrderGame1Manager* game) {
  auto* phase = GameObject::Create("State2", &root);
  Fill(phase);
  auto* state2 = phase->AddComponent<OrderGame1State2>();
  PlaceImage("PlacingTray", phase, "Order1Tray", kTrayCenter)->raycastTarget = false;

  const std::vector<Engine::Image*> slots = BuildShelf("PlacingShelf", phase, "PlaceSlot_");
  GameObject* shelf = slots.front()->gameObject()->Parent();
  auto* control = shelf->AddComponent<OrderGame1ShelvesState2Control>();
  for (Engine::Image* slot : slots) {
    slot->gameObject()->AddComponent<OrderGame1Target>();
    control->images.push_back(Engine::Ref(slot));
  }

  // The items to place, over the shelf (one being dragged is drawn over everything here).
  auto* items = GameObject::Create("DragItems", phase);
  Fill(items);
  for (size_t k = 0; k < kTraySpots.size(); ++k) {
    const std::string n = std::to_string(k);
    auto* go = GameObject::Create("DragItem_" + n, items);
    Place(go, kTraySpots[k], kItemSize);
    auto* image = go->AddComponent<Engine::Image>();
    image->preserveAspect = true;
    go->AddComponent<Engine::CanvasGroup>();
    go->AddComponent<OrderGame1Drag>();
    control->itemPickDrag.push_back(Engine::Ref(image));
    control->defaultPos.push_back(Engine::Ref(Marker("DragHome_" + n, markers, kTraySpots[k])));
  }
  control->state2 = state2;
  game->shelvesControlState2 = control;
  return state2;
}

// [SECTION] The shopper

CharacterControl* BuildShopper(GameObject& root, GameObject* markers, OrderGame1Manager* game) {
  CharacterControl* shopper = PlaceCharacter(&root, CharacterType::Ruddle, kShopperStart,
                                             kShopperScale, "Shopper", kWho, "supperMarket");
  if (!shopper) return nullptr;
  shopper->characterStartPos = Engine::Ref(Marker("ShopperStart", markers, kShopperStart));
  shopper->characterEndPos = Engine::Ref(Marker("ShopperEnd", markers, kShopperEnd));
  shopper->center = Engine::Ref(Marker("ShopperCenter", markers, kShopperCenter));

  // The cart goes with the body that moves; the collected items show in its basket.
  if (GameObject* body = shopper->Character()) {
    Engine::Image* cart = LocalImage("Cart", body, "Order1Cart", kCartOffset, kCartSize);
    auto* row = cart->gameObject()->AddComponent<Kit::CollectedRow>();
    for (size_t k = 0; k < kCartItemX.size(); ++k) {
      row->slots.push_back(
          Engine::Ref(LocalImage("CollectedItem_" + std::to_string(k), cart->gameObject(), "",
                                 {kCartItemX[k], kCartItemY}, kCartItemSize)));
    }
    // Behind the basket's front: the items stick out of its top.
    for (size_t k = 0; k < kCartItemX.size(); ++k) row->slots[k]->gameObject()->SetAsFirstSibling();
    game->itemCollect = row;
  }
  return shopper;
}

}  // namespace

void BuildOrderGame1(GameObject& root) {
  Frame(&root);
  auto* game = root.AddComponent<OrderGame1Manager>();
  game->definition = Kit::LoadDefinition<OrderGame1Definition>(kDefinitionName);
  const OrderGame1Definition& definition = game->definition;
  for (const std::string& name : definition.pool) {
    game->allSprites.push_back(name.empty() ? nullptr : Engine::Sprites::Get(name));
  }
  auto* help = root.AddComponent<Kit::IdleHelp>();
  help->waitSeconds = definition.helpSeconds;
  game->idleHelp = help;

  Background("Order1Shop", &root, "Order1Shop");
  auto* markers = GameObject::Create("Markers", &root);
  Fill(markers);

  game->state1 = Engine::Ref(BuildShelfPhase(root, game));
  OrderGame1State2* state2 = BuildPlacingPhase(root, markers, game);
  state2->hintSeconds = definition.hintSeconds;
  state2->gameObject()->SetActive(false);  // until the fade
  game->state2 = state2;
  game->characterControl = BuildShopper(root, markers, game);

  // The fade between the phases: cream over the whole window.
  Engine::Image* mask = FillImage("Mask", &root, "", {1.0f, 0.965f, 0.878f, 0.0f});
  mask->extendEdges = true;
  mask->raycastTarget = false;
  auto* phases = root.AddComponent<Kit::PhaseSwitch>();
  phases->mask = mask;
  phases->fadeInSeconds = definition.fadeInSeconds;
  phases->holdSeconds = definition.holdSeconds;
  phases->fadeOutSeconds = definition.fadeOutSeconds;
  game->phaseSwitch = phases;

  game->findVoice = Engine::AudioClip::Find("voice_lets_find_these");
  game->placeVoice = Engine::AudioClip::Find("voice_put_them_in_place");
}

void RegisterOrderGame1Content() { Engine::Resources::AddTemplate(kTemplateName, BuildOrderGame1); }

}  // namespace Content::OrderGame1
