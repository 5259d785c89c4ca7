#include <array>
#include <string>

#include "content/characters/CharacterTemplates.h"
#include "content/order2/OrderGame2Content.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "game/minigames/kit/ClickRelay.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/order2/OptionMoneyController.h"
#include "game/minigames/order2/OrderGame2Item.h"
#include "game/minigames/order2/OrderGame2ItemMoney.h"
#include "game/minigames/order2/OrderGame2Manager.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"
#include "game/minigames/order2/OrderGame2State1Manager.h"
#include "game/minigames/order2/OrderGame2State2Manager.h"

namespace Content::OrderGame2 {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;
using namespace Game::Scripts::OrderGame2;
namespace Kit = Game::Scripts::Kit;
using namespace Content::Shell;

constexpr const char* kWho = "Order game 2";
/// The shop outfit's skin.
constexpr const char* kShopSkin = "supperMarket";

// [SECTION] Art points (top-left origin, y down, on the 1920x1080 reference screen)

// The counter scene. The customers run in from beyond the window's left edge (at any shape up
// to 32:9) to the front of the counter, and back out far enough that they are out of sight
// half-way (where they are put away).
constexpr Vec2 kCustomerStart{-1100, 990};
constexpr Vec2 kCustomerAtCounter{700, 990};
constexpr Vec2 kCustomerExit{-2300, 990};
constexpr float kCustomerScale = 0.72f;
constexpr std::array<CharacterType, 4> kCustomers = {CharacterType::Zimsy, CharacterType::Gorlin,
                                                     CharacterType::Nuxie, CharacterType::Fenwy};
// The customer's bubble (grown to 1.5) up to the right of its head at the counter, the wanted
// thing in its clear middle.
constexpr Vec2 kCustomerBubble{940, 420};
constexpr Vec2 kCustomerBubbleSize{280, 240};
constexpr Vec2 kCustomerWantOffset{20, 20};  // from the bubble's centre, y up
constexpr Vec2 kCustomerWantSize{150, 120};
// The seller stands behind the counter facing the customers; its bubble (grown to 1.5) is up
// to the right of its head, clear of the money bar, with the price in it.
constexpr Vec2 kSellerFeet{1560, 800};
constexpr float kSellerScale = 0.78f;
constexpr Vec2 kSellerBubble{1740, 330};
constexpr Vec2 kSellerBubbleSize{240, 206};
constexpr Vec2 kSellerPriceOffset{17, 17};
constexpr Vec2 kSellerPriceSize{130, 100};
constexpr Vec2 kCounterCenter{1330, 820};
constexpr Vec2 kTillCenter{1000, 550};
constexpr Vec2 kTillSlot{1000, 560};  // where the paid note goes
constexpr Vec2 kCounterItem{1300, 560};
constexpr Vec2 kCounterItemSize{200, 200};
// The money bar: the tray, the price in its ring and the three notes on it (from its centre,
// y up).
constexpr Vec2 kMoneyBarCenter{900, 300};
constexpr Vec2 kPriceAt{-490, 6};
constexpr Vec2 kPriceSize{180, 114};
constexpr Vec2 kRingSize{250, 250};
constexpr std::array<float, 3> kNoteX = {-150, 180, 510};
constexpr Vec2 kNoteSize{300, 190};

// The shelf scene: the assistant walks in from beyond the left edge to the left of the shelf;
// its bubble (grown to 1.5) stays left of the shelf's things.
constexpr Vec2 kAssistantStart{-700, 1000};
constexpr Vec2 kAssistantAtShelf{330, 1000};
constexpr float kAssistantScale = 0.85f;
constexpr Vec2 kAssistantBubble{230, 560};  // in the assistant's own units
constexpr Vec2 kAssistantBubbleSize{380, 326};
constexpr Vec2 kAssistantPictureOffset{27, 27};
constexpr Vec2 kAssistantPictureSize{180, 144};
constexpr Vec2 kShelfCenter{1320, 500};
// Twelve things, four a board: columns and rows of their centres.
constexpr std::array<float, 4> kItemX = {960, 1200, 1440, 1680};
constexpr std::array<float, 3> kItemY = {215, 490, 765};
constexpr Vec2 kItemSize{200, 200};
// The tick is stamped on the lower right of the found thing.
constexpr float kTickScale = 0.7f;
constexpr Vec2 kTickPivot{0.15f, 0.85f};

// [SECTION] Helpers

/// An image without a picture yet, of `size` centred at the art point `center`.
Engine::Image* EmptyImage(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
  auto* go = GameObject::Create(name, parent);
  Place(go, center, size);
  auto* image = go->AddComponent<Engine::Image>();
  image->preserveAspect = true;
  return image;
}

/// A copy of a character under `parent` with its feet at `feet`, dressed in `skin` (none: its
/// everyday clothes).
CharacterControl* Character(GameObject* parent, CharacterType type, Vec2 feet, float scale,
                            const std::string& name, const char* skin = nullptr) {
  return PlaceCharacter(parent, type, feet, scale, name, kWho, skin);
}

/// A thought bubble of the scene (not of a character, so it stays put and unmirrored) at the
/// art point `center`, hidden, with its picture `pictureName` in the clear middle.
Engine::Image* SceneBubble(GameObject* parent, const std::string& name,
                           const std::string& pictureName, Vec2 center, Vec2 size,
                           Vec2 pictureOffset, Vec2 pictureSize) {
  Engine::Image* bubble = PlaceImage(name, parent, "BubbleLeft", center);
  Engine::RectTransform::Of(bubble->gameObject())->SetSizeDelta(size);
  bubble->raycastTarget = false;
  Engine::Image* picture =
      LocalImage(pictureName, bubble->gameObject(), "", pictureOffset, pictureSize);
  bubble->transform()->SetLocalScale(Engine::Vec3(0));
  bubble->gameObject()->SetActive(false);
  return picture;
}

// [SECTION] The counter scene

void BuildSeller(GameObject* counter, OrderGame2State1Manager* state1) {
  CharacterControl* seller =
      Character(counter, CharacterType::Tobbin, kSellerFeet, kSellerScale, "Seller", kShopSkin);
  if (!seller) return;
  seller->CharacterTurnAround();  // facing the customers
  state1->seller = seller;
}

void BuildCustomers(GameObject* counter, GameObject* markers, OrderGame2State1Manager* state1) {
  Engine::Transform* start = Marker("CustomerStart", markers, kCustomerStart);
  Engine::Transform* atCounter = Marker("CustomerCounter", markers, kCustomerAtCounter);
  Engine::Transform* exit = Marker("CustomerExit", markers, kCustomerExit);
  auto* group = GameObject::Create("Customers", counter);
  Fill(group);
  // One bubble for every customer: it hangs at the counter, above whoever stands there.
  Engine::Image* want = SceneBubble(counter, "CustomerBubble", "CustomerWant", kCustomerBubble,
                                    kCustomerBubbleSize, kCustomerWantOffset, kCustomerWantSize);
  Engine::AudioClipRef thanks = Engine::AudioClip::Find("voice_thank_you");
  for (size_t k = 0; k < kCustomers.size(); ++k) {
    CharacterControl* c = Character(group, kCustomers[k], kCustomerStart, kCustomerScale,
                                    "Customer_" + std::to_string(k));
    if (!c) continue;
    c->characterStartPos = Engine::Ref(start);
    c->characterEndPos = Engine::Ref(atCounter);
    c->characterEndPos2 = Engine::Ref(exit);
    c->thoughtBubble = Engine::Ref(want->gameObject()->Parent());
    c->question = Engine::Ref(want);
    c->thankVoice = thanks;
    state1->listCharacter.push_back(Engine::Ref(c));
    c->gameObject()->SetActive(false);  // called in one by one
  }
}

OptionMoneyController* BuildMoneyBar(GameObject* counter, const OrderGame2Definition& definition) {
  Engine::Image* tray = PlaceImage("MoneyBar", counter, "Order2MoneyBar", kMoneyBarCenter);
  tray->raycastTarget = false;
  auto* bar = tray->gameObject()->AddComponent<OptionMoneyController>();
  bar->popEase = Engine::Ease::Unset;  // the library's default ease

  // The price in its turning ring, shown when the bar opens.
  auto* holder = GameObject::Create("PriceHolder", tray->gameObject());
  Local(holder, kPriceAt, {0, 0});
  Engine::Image* ring = LocalImage("PriceOutline", holder, "Order2PriceRing", {0, 0}, kRingSize);
  ring->transform()->SetLocalScale({0, 0, 1});
  bar->outlinePrice = Engine::Ref(ring->transform());
  bar->priceImage = LocalImage("PriceImage", holder, "", {0, 0}, kPriceSize);
  holder->SetActive(false);

  for (size_t k = 0; k < kNoteX.size(); ++k) {
    const std::string n = std::to_string(k);
    // The notes wait in the middle of the tray and pop in at their places.
    Engine::Image* note = LocalImage("MoneyNote_" + n, tray->gameObject(), "", {0, 0}, kNoteSize);
    note->preserveAspect = false;
    note->raycastTarget = true;
    note->transform()->SetLocalScale({0, 0, 1});
    auto* item = note->gameObject()->AddComponent<OrderGame2ItemMoney>();
    Kit::RelayClicks(note->gameObject(), item, &OrderGame2ItemMoney::ItemClick);
    bar->money.push_back(Engine::Ref(note));
    auto* spot = GameObject::Create("MoneySpot_" + n, tray->gameObject());
    Local(spot, {kNoteX[k], 0}, {0, 0});
    bar->moneyDefaultPos.push_back(Engine::Ref(spot->transform()));
  }
  for (const std::string& name : definition.notes) {
    bar->sprites.push_back(name.empty() ? nullptr : Engine::Sprites::Get(name));
  }
  tray->transform()->SetLocalScale({0, 0, 1});
  tray->gameObject()->SetActive(false);  // until a customer pays
  return bar;
}

OrderGame2State1Manager* BuildCounter(GameObject& root, GameObject* markers,
                                      const OrderGame2Definition& definition, Kit::IdleHelp* help) {
  auto* counter = GameObject::Create("Counter", &root);
  Fill(counter);
  auto* state1 = counter->AddComponent<OrderGame2State1Manager>();
  Background("Order2Shop", counter, "Order2Shop");
  BuildSeller(counter, state1);
  PlaceImage("CounterTop", counter, "Order2Counter", kCounterCenter)->raycastTarget = false;
  PlaceImage("Till", counter, "Order2Till", kTillCenter)->raycastTarget = false;
  state1->pricePos = Engine::Ref(Marker("TillSlot", markers, kTillSlot));
  Engine::Image* item = EmptyImage("CounterItem", counter, kCounterItem, kCounterItemSize);
  item->raycastTarget = false;
  item->gameObject()->SetActive(false);
  state1->itemCollection = item;
  state1->itemCollectionPos = Engine::Ref(Marker("CounterItemPos", markers, kCounterItem));
  BuildCustomers(counter, markers, state1);
  // The seller's bubble, with the price, over the counter and the customers.
  if (CharacterControl* seller = state1->seller.Get()) {
    Engine::Image* price = SceneBubble(counter, "SellerBubble", "SellerPrice", kSellerBubble,
                                       kSellerBubbleSize, kSellerPriceOffset, kSellerPriceSize);
    seller->thoughtBubble = Engine::Ref(price->gameObject()->Parent());
    seller->question = price;
  }
  state1->optionMoney = BuildMoneyBar(counter, definition);
  state1->customerVoice = Engine::AudioClip::Find("voice_i_would_like_this");
  state1->payVoice = Engine::AudioClip::Find("voice_pay_with_this");
  state1->idleHelp = help;
  return state1;
}

// [SECTION] The shelf scene

OrderGame2State2Manager* BuildShelf(GameObject& root, GameObject* markers) {
  auto* scene = GameObject::Create("Shelf", &root);
  Fill(scene);
  auto* state2 = scene->AddComponent<OrderGame2State2Manager>();
  Background("Order2Aisle", scene, "Order2Aisle");
  PlaceImage("ShelfUnit", scene, "Order2Shelf", kShelfCenter)->raycastTarget = false;
  auto* slots = GameObject::Create("ShelfItems", scene);
  Fill(slots);
  auto* shelves = slots->AddComponent<OrderGame2ShelvesControl>();
  for (size_t row = 0; row < kItemY.size(); ++row) {
    for (size_t column = 0; column < kItemX.size(); ++column) {
      const size_t k = row * kItemX.size() + column;
      Engine::Image* image = EmptyImage("Order2Item_" + std::to_string(k), slots,
                                        {kItemX[column], kItemY[row]}, kItemSize);
      image->raycastTarget = true;  // the whole square, not only the picture's pixels
      auto* item = image->gameObject()->AddComponent<OrderGame2Item>();
      Kit::RelayClicks(image->gameObject(), item, &OrderGame2Item::ItemClick);
      shelves->images.push_back(Engine::Ref(image));
    }
  }
  state2->shelves = shelves;

  CharacterControl* assistant = Character(scene, CharacterType::Ruddle, kAssistantStart,
                                          kAssistantScale, "Assistant", kShopSkin);
  if (assistant) {
    assistant->characterStartPos = Engine::Ref(Marker("AssistantStart", markers, kAssistantStart));
    assistant->characterEndPos =
        Engine::Ref(Marker("AssistantAtShelf", markers, kAssistantAtShelf));
    if (GameObject* bubble = assistant->thoughtBubble.Get()) {
      bubble->SetName("ReminderBubble");
      Local(bubble, kAssistantBubble, kAssistantBubbleSize);
    }
    if (Engine::Image* picture = assistant->question.Get()) {
      picture->gameObject()->SetName("ReminderPicture");
      Local(picture->gameObject(), kAssistantPictureOffset, kAssistantPictureSize);
    }
    state2->characterControl = assistant;
  }
  return state2;
}

}  // namespace

void BuildOrderGame2(GameObject& root) {
  Frame(&root);
  auto* game = root.AddComponent<OrderGame2Manager>();
  game->definition = Kit::LoadDefinition<OrderGame2Definition>(kDefinitionName);
  const OrderGame2Definition& definition = game->definition;
  auto* help = root.AddComponent<Kit::IdleHelp>();
  help->waitSeconds = definition.helpSeconds;
  game->idleHelp = help;
  for (const std::string& name : definition.pool) {
    game->allSprites.push_back(name.empty() ? nullptr : Engine::Sprites::Get(name));
  }

  auto* markers = GameObject::Create("Markers", &root);
  Fill(markers);
  game->state1 = BuildCounter(root, markers, definition, help);
  OrderGame2State2Manager* state2 = BuildShelf(root, markers);
  game->state2 = state2;
  state2->gameObject()->SetActive(false);  // until the first fade

  // The tick, over both scenes, empty until a thing is found.
  Engine::Image* tick = PlaceImage("Tick", &root, "Tick", {0, 0});
  tick->raycastTarget = false;
  tick->type = Engine::Image::Type::Filled;
  tick->fillMethod = Engine::FillMethod::Radial360;
  tick->fillOrigin = Engine::FillOrigin::Top;
  tick->SetFillAmount(0);
  tick->transform()->SetLocalScale(Engine::Vec3(kTickScale, kTickScale, 1));
  Engine::RectTransform::Of(tick->gameObject())->SetPivot(kTickPivot);
  game->tick = tick;

  // The fade between the scenes: a warm cream over the whole window.
  Engine::Image* mask = FillImage("Mask", &root, "", {1.0f, 0.965f, 0.878f, 0.0f});
  mask->extendEdges = true;
  mask->raycastTarget = false;
  auto* fade = root.AddComponent<Kit::PhaseSwitch>();
  fade->mask = mask;
  fade->fadeInSeconds = definition.fadeSeconds;
  fade->holdSeconds = 0;
  fade->fadeOutSeconds = definition.fadeSeconds;
  game->phaseSwitch = fade;
  game->moneyAudio = Engine::AudioClip::Find("money");
}

void RegisterOrderGame2Content() { Engine::Resources::AddTemplate(kTemplateName, BuildOrderGame2); }

}  // namespace Content::OrderGame2
