#include <array>
#include <string>

#include "content/characters/CharacterTemplates.h"
#include "content/police/PoliceContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/TickRow.h"
#include "game/minigames/police/PoliceGameIconCharacter.h"
#include "game/minigames/police/PoliceManager.h"
#include "game/minigames/police/PoliceObjectHide.h"

namespace Content::Police {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;
using namespace Game::Scripts::Police;
namespace Kit = Game::Scripts::Kit;
using namespace Content::Shell;

// Art points (top-left origin, y down) on the street picture. Two rows of four places: the
// street at the back, where covers slide to the right (a sliding door, a wheelie bin, a car
// driving on, a fence panel), and the park in front, where they slide to the left. Each cover is
// the place's tap target; a friend stands behind it, its feet 12 px above the cover's bottom
// and `hideX` from its left edge, and the cover slides `slide` px along its row, far enough for
// the whole friend to show and not so far that it covers the next place. A friend at the hidden
// scale (0.4) reaches 100 px to its back (Fenwy's tail), 72 to its front and 265 up (Nuxie's
// ears); every cover is taller than that and at least 180 px square.
struct HidingPlace {
  const char* picture;
  Vec2 topLeft;
  Vec2 size;  // the picture's size
  float hideX;
  float slide;
};
constexpr float kFeetAboveBottom = 12;
// Where the help's hand taps on a cover: a little left of its middle and high up, so the hand
// (which hangs down to the right of the point it taps) stays inside the window and above the
// banner.
constexpr float kHelpLeftOfMiddle = 40;
constexpr float kHelpBelowTop = 60;
constexpr std::array<HidingPlace, 8> kPlaces = {{
    // The street: its pavement at y = 600.
    {"PoliceDoor", {10, 300}, {200, 300}, 105, 190},
    {"PoliceBin", {435, 316}, {200, 284}, 105, 190},
    {"PoliceCar", {860, 310}, {360, 290}, 105, 190},
    {"PoliceFence", {1445, 310}, {260, 290}, 105, 190},
    // The park: its lawn at y = 940, clear of the banner below 960.
    {"PoliceBox", {198, 656}, {240, 284}, 163, -190},
    {"PoliceSlide", {650, 644}, {290, 296}, 213, -190},
    {"PoliceTree", {1168, 636}, {260, 304}, 165, -206},
    {"PoliceBush", {1640, 650}, {270, 290}, 193, -190},
}};

// The five friends, drawn at full size until they hide (the game shrinks them); the player's
// own character (Ruddle) is the police officer, so it is not among them.
constexpr std::array<CharacterType, 5> kFriends = {CharacterType::Tobbin, CharacterType::Zimsy,
                                                   CharacterType::Gorlin, CharacterType::Nuxie,
                                                   CharacterType::Fenwy};
constexpr std::array<const char*, 5> kFaces = {"PoliceFaceTobbin", "PoliceFaceZimsy",
                                               "PoliceFaceGorlin", "PoliceFaceNuxie",
                                               "PoliceFaceFenwy"};

// The board of faces at the top, between the back button's corner and the sun; the faces
// (160 px) on it 210 px apart, each tick (100 px) on its face's lower right so the face still
// shows.
constexpr Vec2 kBoardCenter{960, 115};
constexpr float kFaceSpacing = 210;
constexpr float kFaceSize = 160;
constexpr Vec2 kTickFromFace{56, -56};  // y up
constexpr float kTickSize = 100;

/// A child object of `parent` (a placed UI object whose centre is the art point `parentCenter`)
/// centred at the art point `center`.
GameObject* PlaceIn(const std::string& name, GameObject* parent, Vec2 parentCenter, Vec2 center,
                    Vec2 size = {0, 0}) {
  auto* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<Engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({center.x - parentCenter.x, parentCenter.y - center.y});
  return go;
}

PoliceObjectHide* BuildPlace(GameObject* parent, const HidingPlace& p, int id) {
  const std::string n = std::to_string(id);
  const Vec2 center = p.topLeft + p.size / 2.0f;
  // The tap target: an invisible image over the cover's place, which stays when the cover
  // slides, so a tap on a searched place still lands here (and does nothing).
  auto* place = GameObject::Create("HidePlace_" + n, parent);
  Place(place, center, p.size);
  place->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
  auto* hide = place->AddComponent<PoliceObjectHide>();
  hide->id = id;
  // Children in the order a place is built by hand: the friend's spot, the cover, its end.
  const Vec2 feet{p.topLeft.x + p.hideX, p.topLeft.y + p.size.y - kFeetAboveBottom};
  hide->characterHidePos = PlaceIn("HidePos", place, center, feet)->transform();
  GameObject* cover = PlaceIn("HideCover_" + n, place, center, center, p.size);
  auto* coverImage = cover->AddComponent<Engine::Image>();
  coverImage->SetSprite(Engine::Sprites::Get(p.picture));
  coverImage->raycastTarget = false;  // the place takes the taps, wherever its cover is
  hide->objectHide = cover;
  hide->endPos = PlaceIn("EndPos", place, center, {center.x + p.slide, center.y})->transform();
  // The hand pointer taps high on the cover, so the whole hand shows above the banner.
  hide->helpPoint = PlaceIn("HelpPoint", place, center,
                            {center.x - kHelpLeftOfMiddle, p.topLeft.y + kHelpBelowTop});
  return hide;
}

}  // namespace

void BuildPoliceGame(GameObject& root) {
  Frame(&root);
  auto* game = root.AddComponent<PoliceManager>();
  Background("PoliceStreet", &root, "PoliceStreet");

  // The friends first, so every cover is drawn over them; each stays out of sight until the game
  // hides it.
  auto* friends = GameObject::Create("Suspects", &root);
  Fill(friends);
  for (size_t k = 0; k < kFriends.size(); ++k) {
    CharacterControl* character = PlaceCharacter(friends, kFriends[k], kReference / 2.0f, 1.0f,
                                                 "Suspect_" + std::to_string(k), "Police game");
    if (!character) continue;
    if (GameObject* body = character->Character()) body->SetActive(false);
    game->characters.push_back(Engine::Ref(character));
  }

  auto* places = GameObject::Create("HidePlaces", &root);
  Fill(places);
  for (size_t k = 0; k < kPlaces.size(); ++k) {
    game->objectHides.push_back(Engine::Ref(BuildPlace(places, kPlaces[k], static_cast<int>(k))));
  }

  // The faces of the friends to find, each with its tick.
  Engine::Image* board = PlaceImage("SuspectBoard", &root, "PoliceBoard", kBoardCenter);
  board->raycastTarget = false;
  auto* row = board->gameObject()->AddComponent<Kit::TickRow>();
  for (size_t k = 0; k < kFriends.size(); ++k) {
    const std::string n = std::to_string(k);
    const float x = kBoardCenter.x + (static_cast<float>(k) - 2.0f) * kFaceSpacing;
    GameObject* faceGo = PlaceIn("SuspectFace_" + n, board->gameObject(), kBoardCenter,
                                 {x, kBoardCenter.y}, {kFaceSize, kFaceSize});
    auto* face = faceGo->AddComponent<Engine::Image>();
    face->SetSprite(Engine::Sprites::Get(kFaces[k]));
    face->raycastTarget = false;
    auto* tickGo = GameObject::Create("SuspectTick_" + n, faceGo);
    auto* tickRect = tickGo->AddComponent<Engine::RectTransform>();
    tickRect->SetSizeDelta({kTickSize, kTickSize});
    tickRect->SetAnchoredPosition(kTickFromFace);
    auto* tick = tickGo->AddComponent<Engine::Image>();
    tick->SetSprite(Engine::Sprites::Get("Tick"));
    tick->preserveAspect = true;
    tick->raycastTarget = false;
    row->icons.push_back(Engine::Ref(face));
    row->ticks.push_back(Engine::Ref(tick));
    auto* icon = faceGo->AddComponent<PoliceGameIconCharacter>();
    icon->tick = tick;
    icon->type = kFriends[k];
    icon->row = row;
    game->icons.push_back(Engine::Ref(icon));
  }

  game->definition = Kit::LoadDefinition<PoliceGameDefinition>(kDefinitionName);
  game->idleHelp = root.AddComponent<Kit::IdleHelp>();
  game->discoveredSound = Engine::AudioClip::Find("found");
  game->startVoice = Engine::AudioClip::Find("voice_where_are_my_friends");
}

void RegisterPoliceContent() { Engine::Resources::AddTemplate(kTemplateName, BuildPoliceGame); }

}  // namespace Content::Police
