#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/characters/CharacterTemplates.h"
#include "content/doctor/DoctorContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "game/minigames/doctor/AnimalBoard.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/doctor/DoctorManager.h"
#include "game/minigames/doctor/FurnitureBoard.h"
#include "game/minigames/doctor/HoldButtonController.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "game/minigames/doctor/OptionBarItem.h"
#include "game/minigames/doctor/VehicleBoard.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/StarBar.h"

namespace Content::Doctor {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;
using namespace Game::Scripts::Doctor;
namespace Kit = Game::Scripts::Kit;
using namespace Content::Shell;

// Art points (top-left origin, y down) on the clinic picture.
// The patient stands at the left, the doctor at the right, both on the floor line and facing
// the charts; their feet stay just above the banner's edge at 960.
constexpr Vec2 kPatientFeet{230, 950};
constexpr float kPatientScale = 0.75f;
constexpr Vec2 kDoctorFeet{1700, 950};
constexpr float kDoctorScale = 0.8f;

// The three charts hang on the wall while they are offered, 60 px apart; the chosen one is
// played at twice its size left of the middle (440..1080 x 50..930), beside the option bar.
constexpr Vec2 kBoardSize{320, 440};
constexpr std::array<Vec2, 3> kBoardRest = {{{580, 430}, {960, 430}, {1340, 430}}};
constexpr Vec2 kBoardCentre{760, 490};

// The rows of a chart, top first: each row's centre from the chart's centre (y up, chart units
// at scale 1) and its scale. Row r has r + 1 cells of kCellSize, kCellSpacing apart, in row
// units: the pictures get smaller and more numerous towards the bottom, as on an eye chart
// (96 px at the top, 40 px at the bottom, twice that while the chart is played).
struct RowLayout {
  float y;
  float scale;
};
constexpr std::array<RowLayout, 5> kRows = {
    {{142.0f, 1.0f}, {39.6f, 0.8f}, {-45.5f, 0.64f}, {-117.2f, 0.52f}, {-178.4f, 0.42f}}};
constexpr float kCellSize = 96;
constexpr float kCellSpacing = 130;

// The marker's rect: at HoldButtonController's scale of 6 x the row's scale it is 240 px for
// a row of scale 1, framing the 192 px picture of the played chart with its ring clear of the
// neighbours (its art is drawn at 240 px, so it stays sharp at that size).
constexpr Vec2 kMarkerSize{40, 40};

// The option bar stands between the played chart and the doctor: four slots of 184 px on its
// 216 px cards, 230 px apart, the lowest one's bottom at 927, above the banner.
constexpr Vec2 kBarCentre{1300, 490};
constexpr Vec2 kSlotSize{184, 184};
constexpr std::array<float, 4> kSlotY = {345, 115, -115, -345};  // from the bar's centre, y up

// One star per chart to finish, high on the right.
constexpr Vec2 kStarsCentre{1715, 95};
constexpr float kStarSpacing = 150;

struct BoardKind {
  const char* name;
  const char* picture;
  const char* rest;
  std::vector<std::string> DoctorGameDefinition::*pictures;
  BoardControl* (*add)(GameObject*);
};
template <class T>
BoardControl* AddBoard(GameObject* go) {
  return go->AddComponent<T>();
}
const std::array<BoardKind, 3> kKinds = {{
    {"DoctorBoard_Animal", "DoctorBoardAnimal", "BoardRest_Animal",
     &DoctorGameDefinition::animalPictures, &AddBoard<AnimalBoard>},
    {"DoctorBoard_Furniture", "DoctorBoardFurniture", "BoardRest_Furniture",
     &DoctorGameDefinition::furniturePictures, &AddBoard<FurnitureBoard>},
    {"DoctorBoard_Vehicle", "DoctorBoardVehicle", "BoardRest_Vehicle",
     &DoctorGameDefinition::vehiclePictures, &AddBoard<VehicleBoard>},
}};

/// An empty UI object of `size` under `parent`, `offset` from its centre (y up).
GameObject* Child(const std::string& name, GameObject* parent, Vec2 offset, Vec2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<Engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return go;
}

/// A chart: its rows filled with `pictures` from the top, one more picture a row.
BoardControl* BuildBoard(GameObject* parent, const BoardKind& kind, Vec2 rest,
                         const std::vector<std::string>& pictures) {
  Engine::Image* face = PlaceImage(kind.name, parent, kind.picture, rest);
  face->preserveAspect = true;
  Engine::RectTransform::Of(face->gameObject())->SetSizeDelta(kBoardSize);
  GameObject* go = face->gameObject();
  BoardControl* board = kind.add(go);

  size_t next = 0;
  for (size_t r = 0; r < kRows.size(); ++r) {
    const size_t cells = r + 1;
    GameObject* row = Child("Row_" + std::to_string(r), go, {0, kRows[r].y},
                            {kCellSpacing * static_cast<float>(cells), kCellSize});
    row->transform()->SetLocalScale(Engine::Vec3(kRows[r].scale, kRows[r].scale, 1));
    for (size_t c = 0; c < cells && next < pictures.size(); ++c, ++next) {
      const std::string at = fmt::format("{}_{}", r, c);
      const float x = (static_cast<float>(c) - static_cast<float>(cells - 1) / 2) * kCellSpacing;
      GameObject* cell = Child("Cell_" + at, row, {x, 0}, {kCellSize, kCellSize});
      auto* picture = GameObject::Create("BoardCell_" + at, cell);
      Fill(picture);
      auto* image = picture->AddComponent<Engine::Image>();
      image->SetSprite(Engine::Sprites::Get(pictures[next]));
      image->preserveAspect = true;
      image->raycastTarget = false;  // the chart takes the tap
      board->listQuestion.push_back(Engine::Ref(picture));
    }
  }
  if (next < pictures.size()) {
    Engine::Log::Warning(fmt::format(
        "Doctor game: the board \"{}\" has room for {} pictures; the other {} are left out",
        kind.name, next, pictures.size() - next));
  }
  board->GetRow();  // the rows are the chart's only children
  return board;
}

}  // namespace

void BuildDoctorGame(GameObject& root) {
  Frame(&root);
  auto* game = root.AddComponent<DoctorManager>();
  game->definition = Kit::LoadDefinition<DoctorGameDefinition>(kDefinitionName);
  Background("DoctorClinic", &root, "DoctorClinic");

  // The patient, who rubs its eyes, and the doctor: the player's character in the doctor
  // outfit. Both face the charts.
  game->customer = PlaceCharacter(&root, CharacterType::Gorlin, kPatientFeet, kPatientScale,
                                  "Patient", "Doctor game");
  if (CharacterControl* doctor = PlaceCharacter(&root, CharacterType::Ruddle, kDoctorFeet,
                                                kDoctorScale, "Doctor", "Doctor game", "_doctor")) {
    doctor->CharacterTurnAround();
    game->doctor = doctor;
  }

  // The charts, shown on the wall from the start (a tap before they are offered is ignored),
  // their resting places, and the place the chosen one is played.
  auto* boardsGo = GameObject::Create("DoctorBoards", &root);
  Frame(boardsGo);
  auto* boards = boardsGo->AddComponent<BoardManager>();
  for (size_t k = 0; k < kKinds.size(); ++k) {
    auto* rest = GameObject::Create(kKinds[k].rest, boardsGo);
    Place(rest, kBoardRest[k], {0, 0});
    BoardControl* board =
        BuildBoard(boardsGo, kKinds[k], kBoardRest[k], game->definition.*kKinds[k].pictures);
    board->defaultPos = rest->transform();
    boards->boardControls.push_back(Engine::Ref(board));
  }
  auto* centre = GameObject::Create("BoardCentre", boardsGo);
  Place(centre, kBoardCentre, {0, 0});
  boards->centerPos = centre->transform();

  // The marker, over the charts, hidden until the first question.
  Engine::Image* marker = PlaceImage("DoctorMarker", &root, "DoctorMarker", kBoardCentre);
  Engine::RectTransform::Of(marker->gameObject())->SetSizeDelta(kMarkerSize);
  marker->raycastTarget = false;
  marker->transform()->SetLocalScale(Engine::Vec3(0));
  boards->holdButton = marker->gameObject()->AddComponent<HoldButtonController>();

  // The option bar and its four slots, hidden until a chart is played.
  Engine::Image* barImage = PlaceImage("DoctorOptionBar", &root, "DoctorOptionBar", kBarCentre);
  barImage->raycastTarget = false;
  auto* bar = barImage->gameObject()->AddComponent<OptionBarController>();
  for (size_t k = 0; k < kSlotY.size(); ++k) {
    GameObject* slot = Child("DoctorOption_" + std::to_string(k), barImage->gameObject(),
                             {0, kSlotY[k]}, kSlotSize);
    auto* image = slot->AddComponent<Engine::Image>();
    image->preserveAspect = true;
    slot->transform()->SetLocalScale(Engine::Vec3(0));
    slot->AddComponent<OptionBarItem>();
    bar->listImage.push_back(Engine::Ref(image));
  }
  barImage->transform()->SetLocalScale(Engine::Vec3(0));

  // The stars of the charts to finish.
  auto* starsGo = GameObject::Create("DoctorStars", &root);
  Frame(starsGo);
  auto* stars = starsGo->AddComponent<Kit::StarBar>();
  const int count = std::max(game->definition.boardsToWin, 0);
  for (int k = 0; k < count; ++k) {
    const float x =
        kStarsCentre.x + (static_cast<float>(k) - static_cast<float>(count - 1) / 2) * kStarSpacing;
    Engine::Image* star = PlaceImage("DoctorStar_" + std::to_string(k), starsGo, "DoctorStarOff",
                                     {x, kStarsCentre.y});
    star->raycastTarget = false;
    stars->slots.push_back(Engine::Ref(star));
  }
  stars->litSprite = Engine::Sprites::Get("DoctorStarOn");

  game->optionBarController = bar;
  game->boardManager = boards;
  game->stars = stars;
  game->idleHelp = root.AddComponent<Kit::IdleHelp>();
  boards->correct = Engine::AudioClip::Find("correct");
  boards->fail = Engine::AudioClip::Find("fail");
  boards->pickBoardVoice = Engine::AudioClip::Find("voice_pick_a_board");
  boards->questionVoice = Engine::AudioClip::Find("voice_which_in_frame");
  game->end = Engine::AudioClip::Find("win");
}

void RegisterDoctorContent() { Engine::Resources::AddTemplate(kTemplateName, BuildDoctorGame); }

}  // namespace Content::Doctor
