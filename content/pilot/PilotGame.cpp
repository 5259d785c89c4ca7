#include <algorithm>
#include <array>
#include <string>

#include <fmt/format.h>

#include "content/characters/CharacterTemplates.h"
#include "content/pilot/PilotContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "game/minigames/kit/ClickRelay.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/pilot/PilotGameBtnMap.h"
#include "game/minigames/pilot/PilotGameChair.h"
#include "game/minigames/pilot/PilotGameChairControl.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameItemMoney.h"
#include "game/minigames/pilot/PilotGameMapControl.h"
#include "game/minigames/pilot/PilotGameMaster.h"
#include "game/minigames/pilot/PilotGameOptionMoney.h"
#include "game/minigames/pilot/PilotGameOtherCharacter.h"
#include "game/minigames/pilot/PilotGameQuestion.h"
#include "game/minigames/pilot/PilotGameState1Manager.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"
#include "game/minigames/pilot/PilotGameTicket.h"
#include "game/minigames/pilot/PilotGameTicketControl.h"

namespace Content::Pilot {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;
using namespace Game::Scripts::Pilot;
namespace Kit = Game::Scripts::Kit;
using namespace Content::Shell;

constexpr const char* kWho = "Pilot game";

// [SECTION] Art points (top-left origin, y down, on the 1920x1080 reference screen)

// The counter. The customers run in from beyond the window's left edge (at any shape up to
// 32:9) to the front of the desk and back out again; in the cabin they leave the same way.
constexpr Vec2 kCustomerStart{-1100, 990};
constexpr Vec2 kCustomerCounter{1010, 990};
constexpr Vec2 kCustomerExit{-1100, 990};
constexpr float kCustomerScale = 0.72f;
constexpr std::array<CharacterType, 3> kCustomers = {CharacterType::Tobbin, CharacterType::Nuxie,
                                                     CharacterType::Fenwy};
// The seller stands behind the desk, facing the customers; its bubble (grown to 1.5) sits up
// to the left of its head, above the desk, with the price note unmirrored in it.
constexpr Vec2 kSellerFeet{1640, 800};
constexpr float kSellerScale = 0.75f;
constexpr Vec2 kSellerBubble{373, 707};  // in the seller's own units, before its flip
constexpr Vec2 kDeskCenter{1530, 820};
// Four tickets in a row on the desk's front board, each with its seat's mark.
constexpr std::array<float, 4> kTicketX = {1275, 1445, 1615, 1785};
constexpr float kTicketY = 796;
constexpr float kTicketScale = 0.86f;
constexpr Vec2 kTicketMarkOffset{35, 0};  // from the ticket's centre, y up
constexpr Vec2 kTicketMarkSize{64, 64};
// The map menu: a board whose buttons are in a row at y = 250 when it is in, 1700 px higher
// (beyond the top of any window) when it is away.
constexpr Vec2 kMenuCenter{960, 230};
constexpr float kMenuButtonsY = 250;
constexpr float kMenuRowWidth = 1300;
constexpr Vec2 kMenuButton{270, 280};
constexpr float kMenuGap = 40;
constexpr float kMenuAway = 1700;
constexpr Vec2 kMapOnButton{220, 220};
constexpr float kMapOnButtonY = 7;  // the face's middle, above the button's side
// Buttons no smaller than this (a touch target): at most six destinations fit.
constexpr float kLeastButton = 190;
// The money bar: the tray, the three notes on it (from its centre, y up), the tick.
constexpr Vec2 kMoneyBarCenter{570, 450};
constexpr std::array<float, 3> kNoteX = {-330, 0, 330};
constexpr Vec2 kNoteSize{300, 190};
constexpr Vec2 kTickSize{130, 130};
constexpr Vec2 kTickPivot{0.2f, 0.8f};  // stamped on the lower right of the note's middle

// The cabin: four seats on the floor line y = 930, their marks on the seat backs; a passenger's
// feet rest in front of the cushion and it jumps down to the aisle to leave.
constexpr std::array<float, 4> kSeatX = {860, 1160, 1460, 1760};
constexpr float kSeatCenterY = 756;
constexpr Vec2 kSeatMarkOffset{66, 60};  // from the seat's centre, y up
constexpr Vec2 kSeatMarkSize{76, 76};
constexpr Vec2 kSeatedFromSeat{-60, 84};  // the passenger's feet, from the seat's centre (y down)
constexpr Vec2 kSeatExitFromSeat{-80, 239};
// The passenger's bubble above its seated head, in the passenger's own units, with the map a
// little smaller than on the button, and a tap area over the seated body.
constexpr Vec2 kPassengerBubble{0, 600};
constexpr Vec2 kPassengerBubbleSize{375, 333};
constexpr Vec2 kPassengerMapOffset{0, 30};
constexpr float kPassengerMapScale = 0.8f;
constexpr Vec2 kPassengerTapOffset{0, -360};
constexpr Vec2 kPassengerTapSize{260, 400};
// The pilot's group walks in along the carpet from beyond the right edge (at any shape up to
// 32:9) to the front of the cabin, the pilot before the cockpit door; the announcement bubble
// (grown to 1.5) sits up to its right, clear of the back button and of the passengers' bubbles.
constexpr float kCrewAway = 2700;
constexpr Vec2 kPilotFeet{300, 1000};
constexpr float kPilotScale = 0.8f;
constexpr Vec2 kAttendantFeet{520, 1000};
constexpr float kAttendantScale = 0.74f;
constexpr Vec2 kPilotBubbleCenter{490, 200};
constexpr Vec2 kPilotBubbleSize{280, 240};
constexpr Vec2 kAnnouncementOffset{20, 20};
constexpr Vec2 kAnnouncementSize{130, 130};

constexpr std::array<const char*, 4> kMarks = {"PilotMark_Circle", "PilotMark_Triangle",
                                               "PilotMark_Star", "PilotMark_Heart"};

// [SECTION] Helpers

/// A copy of a character under `parent` with its feet at `feet`, dressed in `skin` (none: its
/// everyday clothes).
CharacterControl* Character(GameObject* parent, CharacterType type, Vec2 feet, float scale,
                            const std::string& name, const char* skin = nullptr) {
  return PlaceCharacter(parent, type, feet, scale, name, kWho, skin);
}

// [SECTION] The counter

void BuildSeller(GameObject* counter, PilotGameState1Manager* state1) {
  CharacterControl* seller =
      Character(counter, CharacterType::Gorlin, kSellerFeet, kSellerScale, "Seller");
  if (!seller) return;
  seller->CharacterTurnAround();  // facing the customers
  if (GameObject* bubble = seller->thoughtBubble.Get()) {
    Engine::RectTransform::Of(bubble)->SetAnchoredPosition(kSellerBubble);
  }
  if (Engine::Image* price = seller->question.Get()) {
    // The price reads the right way round in the flipped seller: it hangs in a holder that
    // flips it back (the price itself keeps scale 1, for the help's bump).
    GameObject* bubble = price->gameObject()->Parent();
    auto* holder = GameObject::Create("SellerPriceHolder", bubble);
    Local(holder, Engine::RectTransform::Of(price->gameObject())->AnchoredPosition(), {0, 0});
    holder->transform()->SetLocalScale({-1, 1, 1});
    price->gameObject()->SetParent(holder, false);
    Engine::RectTransform::Of(price->gameObject())->SetAnchoredPosition({0, 0});
    price->gameObject()->SetName("SellerPrice");
  }
  state1->seller = seller;
}

void BuildTickets(GameObject* counter, PilotGameState1Manager* state1) {
  auto* go = GameObject::Create("Tickets", counter);
  Fill(go);
  auto* tickets = go->AddComponent<PilotGameTicketControl>();
  for (size_t k = 0; k < kTicketX.size(); ++k) {
    Engine::Image* image =
        PlaceImage("Ticket_" + std::to_string(k), go, "PilotTicket", {kTicketX[k], kTicketY});
    image->raycastTarget = false;
    image->transform()->SetLocalScale({kTicketScale, kTicketScale, 1});
    LocalImage("Mark", image->gameObject(), kMarks[k], kTicketMarkOffset, kTicketMarkSize);
    auto* ticket = image->gameObject()->AddComponent<PilotGameTicket>();
    ticket->id = static_cast<int>(k);
    tickets->tickets.push_back(Engine::Ref(ticket));
  }
  state1->ticketControl = tickets;
}

void BuildCustomers(GameObject* counter, GameObject* markers, PilotGameState1Manager* state1) {
  Engine::Transform* start = Marker("CustomerStart", markers, kCustomerStart);
  Engine::Transform* atDesk = Marker("CustomerCounter", markers, kCustomerCounter);
  Engine::Transform* exit = Marker("CustomerExit", markers, kCustomerExit);
  auto* go = GameObject::Create("Customers", counter);
  Fill(go);
  auto* group = go->AddComponent<PilotGameCustomerGroupControl>();
  for (size_t k = 0; k < kCustomers.size(); ++k) {
    const std::string n = std::to_string(k);
    CharacterControl* c =
        Character(go, kCustomers[k], kCustomerStart, kCustomerScale, "Customer_" + n);
    if (!c) continue;
    c->characterStartPos = Engine::Ref(start);
    c->characterEndPos = Engine::Ref(atDesk);
    c->characterEndPos2 = Engine::Ref(exit);
    auto* customer = c->gameObject()->AddComponent<PilotGameCustomer>();
    customer->characterControl = c;

    // The bubble of the cabin, the tap target, hidden until the passenger is seated. It hangs
    // on the body that moves; its cloud reads the same flipped or not, and the map in it is
    // flipped back by the bubble's own growth to (-1, 1, 1).
    Engine::Image* cloud = LocalImage("Passenger_" + n, c->Character(), "PilotBubble",
                                      kPassengerBubble, kPassengerBubbleSize);
    cloud->preserveAspect = false;
    cloud->raycastTarget = true;
    cloud->alphaHitTestMinimumThreshold = 0.5f;  // the cloud, not the corners around it
    auto* holder = GameObject::Create("PassengerMapHolder", cloud->gameObject());
    Local(holder, kPassengerMapOffset, {0, 0});
    holder->transform()->SetLocalScale({kPassengerMapScale, kPassengerMapScale, 1});
    Engine::Image* map = LocalImage("PassengerMap_" + n, holder, "", {0, 0}, {0, 0});
    map->transform()->SetLocalScale({0, 0, 1});
    map->gameObject()->SetActive(false);
    c->thoughtBubble = Engine::Ref(map->gameObject());
    // Small children tap the passenger as often as its bubble: the body counts too.
    Engine::Image* body = LocalImage("PassengerTap_" + n, cloud->gameObject(), "",
                                     kPassengerTapOffset, kPassengerTapSize);
    body->SetColor({1, 1, 1, 0});
    body->raycastTarget = true;
    customer->question = cloud->gameObject()->AddComponent<PilotGameQuestion>();
    Kit::RelayClicks(cloud->gameObject(), customer, &PilotGameCustomer::QuestionClick);
    cloud->gameObject()->SetActive(false);

    group->customers.push_back(Engine::Ref(customer));
    c->gameObject()->SetActive(false);  // called in one by one
  }
  state1->characterGroup = group;
}

void BuildMapMenu(GameObject* counter, GameObject* markers, const PilotGameDefinition& definition,
                  Kit::IdleHelp* help) {
  auto* go = GameObject::Create("MapControl", counter);
  Fill(go);
  auto* control = go->AddComponent<PilotGameMapControl>();
  // The sliding menu is as big as the screen, so its buttons' places are the art's while it is
  // in (and the stars of a tapped button, played on the control, land on the button).
  auto* menu = GameObject::Create("MenuMap", go);
  Fill(menu)->SetAnchoredPosition({0, kMenuAway});
  PlaceImage("MenuPanel", menu, "PilotMapMenu", kMenuCenter)->raycastTarget = false;

  std::vector<PilotDestination> destinations;
  for (const PilotDestination& d : definition.destinations) {
    if (d.map.empty() || d.sign.empty()) {
      Engine::Log::Error(fmt::format(
          "Pilot game: a destination lacks its map or its sign (\"{}\", \"{}\"); it is left out",
          d.map, d.sign));
    } else {
      destinations.push_back(d);
    }
  }
  const auto fitting = static_cast<size_t>((kMenuRowWidth + kMenuGap) / (kLeastButton + kMenuGap));
  if (destinations.size() > fitting) {
    Engine::Log::Error(fmt::format("Pilot game: {} destinations; the map menu shows the first {}",
                                   destinations.size(), fitting));
    destinations.resize(fitting);
  }
  const float n = static_cast<float>(destinations.size());
  const float scale =
      n > 0 ? std::min(1.0f, (kMenuRowWidth - kMenuGap * (n - 1)) / n / kMenuButton.x) : 1.0f;
  const float step = kMenuButton.x * scale + kMenuGap;
  for (size_t k = 0; k < destinations.size(); ++k) {
    const float x = kMenuCenter.x + (static_cast<float>(k) - (n - 1) / 2) * step;
    Engine::Image* face = PlaceImage("BtnMap", menu, "PilotMapButton", {x, kMenuButtonsY});
    face->alphaHitTestMinimumThreshold = 0.5f;
    face->transform()->SetLocalScale({scale, scale, 1});
    auto* button = face->gameObject()->AddComponent<PilotGameBtnMap>();
    button->mapSprite = Engine::Sprites::Get(destinations[k].map);
    button->questionMap = Engine::Sprites::Get(destinations[k].sign);
    Engine::Image* map = LocalImage("Map", face->gameObject(), destinations[k].map,
                                    {0, kMapOnButtonY}, kMapOnButton);
    map->raycastTarget = false;
    button->face = map;
    Kit::RelayClicks(face->gameObject(), button, &PilotGameBtnMap::OnClick);
    control->buttons.push_back(Engine::Ref(button));
  }
  control->GetBtn();  // "BtnMap_00", "BtnMap_01"...
  control->menuMap = Engine::Ref(menu);
  control->menuEndPos = Engine::Ref(Marker("MenuShown", markers, kReference / 2.0f));
  control->menuStartPos =
      Engine::Ref(Marker("MenuHidden", markers, kReference / 2.0f - Vec2(0, kMenuAway)));
  control->idleHelp = help;
  control->mapVoice = Engine::AudioClip::Find("voice_where_to_fly");
}

void BuildMoneyBar(GameObject* counter, const PilotGameDefinition& definition) {
  Engine::Image* tray = PlaceImage("MoneyBar", counter, "PilotMoneyBar", kMoneyBarCenter);
  tray->raycastTarget = false;
  auto* bar = tray->gameObject()->AddComponent<PilotGameOptionMoney>();
  for (size_t k = 0; k < kNoteX.size(); ++k) {
    const std::string n = std::to_string(k);
    // The notes wait in the middle of the tray and pop in at their places.
    Engine::Image* note = LocalImage("MoneyNote_" + n, tray->gameObject(), "", {0, 0}, kNoteSize);
    note->preserveAspect = false;
    note->raycastTarget = true;
    note->alphaHitTestMinimumThreshold = 0.5f;
    note->transform()->SetLocalScale({0, 0, 1});
    auto* item = note->gameObject()->AddComponent<PilotGameItemMoney>();
    Kit::RelayClicks(note->gameObject(), item, &PilotGameItemMoney::ItemClick);
    bar->money.push_back(Engine::Ref(note));
    auto* spot = GameObject::Create("MoneySpot_" + n, tray->gameObject());
    Local(spot, {kNoteX[k], 0}, {0, 0});
    bar->moneyDefaultPos.push_back(Engine::Ref(spot->transform()));
  }
  for (const std::string& name : definition.notes) {
    bar->sprites.push_back(name.empty() ? nullptr : Engine::Sprites::Get(name));
  }
  Engine::Image* tick = LocalImage("Tick", tray->gameObject(), "Tick", {0, 0}, kTickSize);
  Engine::RectTransform::Of(tick->gameObject())->SetPivot(kTickPivot);
  tick->transform()->SetLocalScale({0, 0, 1});
  bar->tick = Engine::Ref(tick->transform());
  tray->transform()->SetLocalScale({0, 0, 1});  // closed until a customer pays
}

PilotGameState1Manager* BuildCounter(GameObject& root, GameObject* markers,
                                     const PilotGameDefinition& definition, Kit::IdleHelp* help) {
  auto* counter = GameObject::Create("Counter", &root);
  Fill(counter);
  auto* state1 = counter->AddComponent<PilotGameState1Manager>();
  Background("PilotAirport", counter, "PilotAirport");
  BuildSeller(counter, state1);
  PlaceImage("Desk", counter, "PilotDesk", kDeskCenter)->raycastTarget = false;
  BuildTickets(counter, state1);
  BuildCustomers(counter, markers, state1);
  BuildMapMenu(counter, markers, definition, help);
  BuildMoneyBar(counter, definition);
  state1->idleHelp = help;
  state1->payVoice = Engine::AudioClip::Find("voice_pay_with_this");
  return state1;
}

// [SECTION] The cabin

void BuildSeats(GameObject* cabin, PilotGameState2Manager* state2) {
  auto* go = GameObject::Create("Seats", cabin);
  Fill(go);
  auto* seats = go->AddComponent<PilotGameChairControl>();
  for (size_t k = 0; k < kSeatX.size(); ++k) {
    const std::string n = std::to_string(k);
    const Vec2 center{kSeatX[k], kSeatCenterY};
    Engine::Image* image = PlaceImage("Seat_" + n, go, "PilotSeat", center);
    image->raycastTarget = false;
    LocalImage("Mark", image->gameObject(), kMarks[k], kSeatMarkOffset, kSeatMarkSize);
    auto* seat = image->gameObject()->AddComponent<PilotGameChair>();
    seat->id = static_cast<int>(k);
    seat->pos = Engine::Ref(Marker("SeatPos_" + n, go, center + kSeatedFromSeat));
    seat->endPosC = Engine::Ref(Marker("SeatExit_" + n, go, center + kSeatExitFromSeat));
    seats->chairs.push_back(Engine::Ref(seat));
  }
  state2->chairControl = seats;
}

// The pilot's group: over the passengers (it walks in front of them), so it hangs beside the
// cabin, not in it; the cabin shows it when it starts.
PilotGameOtherCharacter* BuildCrew(GameObject& root, GameObject* markers) {
  auto* go = GameObject::Create("Crew", &root);
  Fill(go);
  auto* crew = go->AddComponent<PilotGameOtherCharacter>();
  auto* group = GameObject::Create("CrewGroup", go);
  Fill(group);
  CharacterControl* pilot =
      Character(group, CharacterType::Ruddle, kPilotFeet, kPilotScale, "Pilot", "_trainDriver");
  CharacterControl* attendant = Character(group, CharacterType::Zimsy, kAttendantFeet,
                                          kAttendantScale, "Attendant", "_trainDriver");
  for (CharacterControl* c : {pilot, attendant}) {
    if (c) crew->characterControls.push_back(Engine::Ref(c));
  }
  // The announcement's bubble belongs to the group, not to the pilot's flipping body, so it
  // stays up to the right of the pilot whichever way the pilot faces.
  Engine::Image* bubble = PlaceImage("PilotBubble", group, "BubbleLeft", kPilotBubbleCenter);
  Engine::RectTransform::Of(bubble->gameObject())->SetSizeDelta(kPilotBubbleSize);
  bubble->raycastTarget = false;
  Engine::Image* sign = LocalImage("PilotAnnouncement", bubble->gameObject(), "",
                                   kAnnouncementOffset, kAnnouncementSize);
  bubble->transform()->SetLocalScale({0, 0, 1});
  bubble->gameObject()->SetActive(false);
  if (pilot) {
    pilot->thoughtBubble = Engine::Ref(bubble->gameObject());
    pilot->question = Engine::Ref(sign);
    crew->pilotCharacter = pilot;
  }
  crew->characterGroup = Engine::Ref(group);
  crew->leftPos = Engine::Ref(Marker("CrewFront", markers, kReference / 2.0f));
  crew->rightPos = Engine::Ref(Marker("CrewAway", markers, kReference / 2.0f + Vec2(kCrewAway, 0)));
  Engine::RectTransform::Of(group)->SetAnchoredPosition({kCrewAway, 0});
  go->SetActive(false);  // until the cabin
  return crew;
}

PilotGameState2Manager* BuildCabin(GameObject& root, const PilotGameDefinition& definition,
                                   Kit::IdleHelp* help) {
  auto* cabin = GameObject::Create("Cabin", &root);
  Fill(cabin);
  auto* state2 = cabin->AddComponent<PilotGameState2Manager>();
  Background("PilotCabin", cabin, "PilotCabin");
  BuildSeats(cabin, state2);
  for (const PilotDestination& d : definition.destinations) {
    if (!d.sign.empty()) state2->spriteQuestion.push_back(Engine::Sprites::Get(d.sign));
  }
  state2->horn = Engine::AudioClip::Find("horn");
  state2->announceVoice = Engine::AudioClip::Find("voice_who_goes_here");
  state2->idleHelp = help;
  return state2;
}

}  // namespace

void BuildPilotGame(GameObject& root) {
  Frame(&root);
  auto* game = root.AddComponent<PilotGameMaster>();
  game->definition = Kit::LoadDefinition<PilotGameDefinition>(kDefinitionName);
  const PilotGameDefinition& definition = game->definition;
  auto* help = root.AddComponent<Kit::IdleHelp>();
  help->waitSeconds = definition.helpSeconds;
  game->idleHelp = help;

  // Markers the two phases share (the customers' way in and out), and the menu's and the
  // group's places.
  auto* markers = GameObject::Create("Markers", &root);
  Fill(markers);

  game->state1 = BuildCounter(root, markers, definition, help);
  PilotGameState2Manager* state2 = BuildCabin(root, definition, help);
  game->state2 = state2;
  PilotGameOtherCharacter* crew = BuildCrew(root, markers);
  crew->crossingSeconds = definition.crossingSeconds;
  state2->otherCharacter = crew;
  state2->gameObject()->SetActive(false);  // until the switch

  // The fade between the phases: a pale sky over the whole window.
  Engine::Image* mask = FillImage("Mask", &root, "", {0.831f, 0.945f, 1.0f, 0.0f});
  mask->extendEdges = true;
  mask->raycastTarget = false;
  auto* phases = root.AddComponent<Kit::PhaseSwitch>();
  phases->mask = mask;
  phases->fadeInSeconds = definition.fadeInSeconds;
  phases->holdSeconds = definition.holdSeconds;
  phases->fadeOutSeconds = definition.fadeOutSeconds;
  game->phaseSwitch = phases;
}

void RegisterPilotContent() { Engine::Resources::AddTemplate(kTemplateName, BuildPilotGame); }

}  // namespace Content::Pilot
