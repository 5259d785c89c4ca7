#include "content/characters/CharacterTemplates.h"
#include "content/shell/ShellLayout.h"
#include "content/teacher/TeacherContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "game/common/AlphaHit.h"
#include "game/minigames/kit/ClickRelay.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/teacher/BoardFlip.h"
#include "game/minigames/teacher/TeacherGameManager.h"
#include "game/minigames/teacher/TeacherItem.h"

namespace Content::Teacher {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;
using namespace Game::Scripts::Teacher;
namespace Kit = Game::Scripts::Kit;
using namespace Content::Shell;

// Art points (top-left origin, y down) on the classroom picture.
constexpr Vec2 kBoardCenter{830, 220};
// The board's card, from the board's centre (y up).
constexpr Vec2 kBoardPictureOffset{0, 26};
constexpr Vec2 kBoardPictureSize{256, 256};

// The teacher stands on the floor line beside the board and faces it.
constexpr Vec2 kTeacherFeet{1440, 440};
constexpr float kTeacherScale = 0.75f;

struct Student {
  CharacterType type;
  Vec2 feet;
};
// Four different students, facing the board (those right of its middle are mirrored).
constexpr std::array<Student, 4> kStudents = {{{CharacterType::Tobbin, {240, 1000}},
                                               {CharacterType::Zimsy, {700, 1000}},
                                               {CharacterType::Nuxie, {1160, 1000}},
                                               {CharacterType::Fenwy, {1640, 1000}}}};
constexpr float kStudentScale = 0.6f;
// The student's own tap area, from the feet (y down): the body and head at the students' scale.
constexpr Vec2 kStudentTapFromFeet{0, -150};
constexpr Vec2 kStudentTapSize{210, 300};
// A bubble sits above its student's head (the head's top is about 291 px above the feet), its
// tail 40 px left of its centre.
constexpr Vec2 kBubbleFromFeet{40, -431};
// The bubble's clear middle, from the bubble's centre (y up), and the picture's scale there
// (256 px emoji shown at about 174 px).
constexpr Vec2 kBubblePictureOffset{0, 28};
constexpr float kBubblePictureScale = 0.68f;
// The tick is stamped on the lower right of the chosen picture, so the picture still shows.
constexpr float kTickScale = 0.7f;
constexpr Vec2 kTickPivot{0.15f, 0.85f};

/// A copy of a character template under `parent` with its feet at the art point `feet`.
CharacterControl* PlaceCharacterAt(GameObject* parent, CharacterType type, Vec2 feet, float scale,
                                   bool faceLeft, const char* name) {
  CharacterControl* character = PlaceCharacter(parent, type, feet, scale, name, "Teacher game");
  if (character && faceLeft) character->CharacterTurnAround();
  return character;
}

}  // namespace

void BuildTeacherGame(GameObject& root) {
  Frame(&root);
  auto* game = root.AddComponent<TeacherGameManager>();
  Background("TeacherClassroom", &root, "TeacherClassroom");

  // The board and its picture (hidden until the first puzzle puts one on it).
  Engine::Image* board = PlaceImage("Board", &root, "TeacherBoard", kBoardCenter);
  board->raycastTarget = false;
  auto* flip = board->gameObject()->AddComponent<BoardFlip>();
  auto* pictureGo = GameObject::Create("BoardPicture", board->gameObject());
  auto* pictureRect = pictureGo->AddComponent<Engine::RectTransform>();
  pictureRect->SetSizeDelta(kBoardPictureSize);
  pictureRect->SetAnchoredPosition(kBoardPictureOffset);
  auto* picture = pictureGo->AddComponent<Engine::Image>();
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  picture->SetColor({1, 1, 1, 0});
  flip->question = picture;
  game->boardFlip = flip;

  // The teacher: the player's character in the teacher outfit.
  if (CharacterControl* teacher = PlaceCharacterAt(&root, CharacterType::Ruddle, kTeacherFeet,
                                                   kTeacherScale, true, "Teacher")) {
    if (auto* graphic =
            teacher->gameObject()->GetComponentInChildren<Engine::SkeletonGraphic>(true)) {
      graphic->setup.initialSkinName = "_teacher";
    }
    game->teacher = teacher;
  }

  // The students: a group each, the student first, then the bubble with its picture.
  const float boardMiddle = kBoardCenter.x;
  for (size_t k = 0; k < kStudents.size(); ++k) {
    const std::string n = std::to_string(k);
    auto* group = GameObject::Create("Student_" + n, &root);
    Fill(group);
    PlaceCharacterAt(group, kStudents[k].type, kStudents[k].feet, kStudentScale,
                     kStudents[k].feet.x > boardMiddle, ("Character_" + n).c_str());

    // An invisible tap area over the student, under the bubble: tapping the student counts as
    // tapping its bubble.
    auto* studentTap = GameObject::Create("StudentTap_" + n, group);
    Place(studentTap, kStudents[k].feet + kStudentTapFromFeet, kStudentTapSize);
    studentTap->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});

    Engine::Image* bubble =
        PlaceImage("Bubble_" + n, group, "TeacherBubble", kStudents[k].feet + kBubbleFromFeet);
    bubble->gameObject()->AddComponent<Zenk::Common::AlphaHit>();  // the cloud, not its corners
    auto* bubblePicture = GameObject::Create("BubblePicture_" + n, bubble->gameObject());
    auto* rect = bubblePicture->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({256, 256});
    rect->SetAnchoredPosition(kBubblePictureOffset);
    bubblePicture->transform()->SetLocalScale(
        Engine::Vec3(kBubblePictureScale, kBubblePictureScale, 1));
    bubblePicture->AddComponent<Engine::Image>()->raycastTarget = false;

    auto* item = bubble->gameObject()->AddComponent<TeacherItem>();
    Kit::RelayClicks(bubble->gameObject(), item, &TeacherItem::ItemClick);
    Kit::RelayClicks(studentTap, item, &TeacherItem::StudentClick);
    bubble->transform()->SetLocalScale(Engine::Vec3(0));  // grown by each puzzle
    game->bubbles.push_back(Engine::Ref(bubble->gameObject()));
  }

  // The tick, over everything, empty until a right answer.
  Engine::Image* tick = PlaceImage("Tick", &root, "Tick", {0, 0});
  tick->raycastTarget = false;
  tick->type = Engine::Image::Type::Filled;
  tick->fillMethod = Engine::FillMethod::Radial360;
  tick->fillOrigin = Engine::FillOrigin::Top;
  tick->SetFillAmount(0);
  tick->transform()->SetLocalScale(Engine::Vec3(kTickScale, kTickScale, 1));
  Engine::RectTransform::Of(tick->gameObject())->SetPivot(kTickPivot);
  game->tick = tick;

  // The tuning: the pool, the score and the timings from the definition asset.
  game->definition = Kit::LoadDefinition<TeacherGameDefinition>(kDefinitionName);
  for (const std::string& name : game->definition.pool)
    game->sprites.push_back(Engine::Sprites::Get(name));
  game->maxScore = game->definition.maxScore;
  game->idleHelp = root.AddComponent<Kit::IdleHelp>();
  game->correct = Engine::AudioClip::Find("correct");
  game->fail = Engine::AudioClip::Find("fail");
  game->raiseHandVoice = Engine::AudioClip::Find("voice_who_has_it");
}

void RegisterTeacherContent() { Engine::Resources::AddTemplate(kTemplateName, BuildTeacherGame); }

}  // namespace Content::Teacher
