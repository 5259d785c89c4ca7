/*
 * Builds the UI characters and places copies of them. Registration stores one builder function per
 * character type under a template name; PlaceCharacter loads a template by that same name, copies
 * it, and then positions, scales and dresses the copy. The builder makes the object tree first and
 * wires it into the CharacterControl on the root at the end, so game code reaches the parts
 * through that component. The animation and skin names are filled in by SetUpAnimRecords while the
 * body is built.
 */
#include "content/characters/CharacterTemplates.h"

#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Content {

using Game::Scripts::Anim::AnimControl;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;

namespace {

// Indexed by the numeric value of CharacterType, so the order here must follow that enum. Each
// entry serves twice: as the skeleton data name and as the end of the template name.
constexpr const char* kNames[] = {"Ruddle", "Tobbin", "Zimsy", "Gorlin", "Nuxie", "Fenwy"};

// Makes a child with a RectTransform of its own; the default zero size suits objects that only
// mark a point or group others.
Engine::GameObject* UiChild(const char* name, Engine::GameObject* parent, Engine::Vec2 pos,
                            Engine::Vec2 size = {0, 0}) {
  auto* go = Engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

// Fills an empty root with the character's tree: the visual root holds the body, the thought
// bubble and the collected item, and the body holds the two hand anchors. A part that must move
// with the whole figure belongs under the visual root, not beside it.
void BuildCharacter(Engine::GameObject& root, CharacterType type) {
  const char* name = kNames[static_cast<int>(type)];
  root.AddComponent<Engine::RectTransform>()->SetSizeDelta({360, 480});

  // The visual root that moves and flips; the body under it carries the skeleton.
  auto* visual = UiChild("Character", &root, {0, 0});
  auto* body = UiChild("Body", visual, {0, 0});
  auto* graphic = body->AddComponent<Engine::SkeletonGraphic>();
  // The setup names the skeleton data and makes it begin with IDLE, looping.
  graphic->setup.skeletonDataName = name;
  graphic->setup.startingAnimation = "IDLE";
  graphic->setup.startingLoop = true;
  body->AddComponent<Zenk::Animation::SkeletonAnimController>();
  // The records need their names on this AnimControl, which sits on the body and not on the root;
  // the control below fetches it from there.
  SetUpAnimRecords(*body->AddComponent<AnimControl>());

  // Hand anchors follow the hand bones (facing right, the front hand is the right one); held
  // items become their children.
  // The hand bones start at the wrist; the anchors sit in the middle of the mitten.
  auto* right = UiChild("ItemRightHand", body, {110, 200});
  auto* rightFollower = right->AddComponent<Engine::BoneFollower>();
  rightFollower->boneName = "handF";
  // The two hands use mirrored offsets: x is -7.3 here and 7.3 for the other hand, with the same
  // y. Change them as a pair.
  rightFollower->offset = {-7.3f, -29.1f};
  auto* left = UiChild("ItemLeftHand", body, {-110, 200});
  auto* leftFollower = left->AddComponent<Engine::BoneFollower>();
  leftFollower->boneName = "handB";
  leftFollower->offset = {7.3f, -29.1f};

  // The thought bubble, up to the right of the head, its tail towards the head; hidden.
  auto* bubble = UiChild("BongNghi", visual, {230, 560}, {420, 360});
  auto* bubbleImage = bubble->AddComponent<Engine::Image>();
  bubbleImage->SetSprite(Engine::Sprites::Get("BubbleLeft"));
  bubbleImage->raycastTarget = false;
  // The picture goes in the clear middle, (240, 150) from the picture's top left.
  auto* question = UiChild("Question", bubble, {30, 30}, {200, 160})->AddComponent<Engine::Image>();
  question->preserveAspect = true;
  question->raycastTarget = false;
  // The bubble is hidden twice over, by zero scale and by being inactive, so showing it takes both
  // activating it and scaling it up.
  bubble->transform()->SetLocalScale(Engine::Vec3(0));
  bubble->SetActive(false);

  // The collected item, shown beside the character's shoulder when it has one.
  auto* item =
      UiChild("ItemCollection", visual, {-200, 380}, {160, 160})->AddComponent<Engine::Image>();
  item->preserveAspect = true;
  item->raycastTarget = false;
  item->gameObject()->SetActive(false);

  // Added once every part exists, because the references below point at the finished children.
  auto* control = root.AddComponent<CharacterControl>();
  control->type = type;
  control->thoughtBubble = Engine::Ref(bubble);
  control->question = Engine::Ref(question);
  control->animControl = Engine::Ref(body->GetComponent<AnimControl>());
  control->character = Engine::Ref(visual);
  control->itemCollection = Engine::Ref(item);
  control->itemRightHand = Engine::Ref(right);
  control->itemLeftHand = Engine::Ref(left);
  control->cheerVoice = Engine::AudioClip::Find("voice_hooray");
  // No thank-you voice is recorded yet: thankVoice stays silent until one is.
}

}  // namespace

// The type must be one of the six in kNames, as the index is not checked. Registration and
// PlaceCharacter both take the name from here, which keeps the two in step.
std::string CharacterTemplateName(CharacterType type) {
  return std::string("Character ") + kNames[static_cast<int>(type)];
}

// Works on a fresh copy, so the name, place, scale and skin set here leave the template as it was.
// Callers must handle a null result.
CharacterControl* PlaceCharacter(Engine::GameObject* parent, CharacterType type, Engine::Vec2 feet,
                                 float scale, const std::string& name, const std::string& who,
                                 const char* skin) {
  const std::string templateName = CharacterTemplateName(type);
  Engine::TemplateRef tpl = Engine::Resources::LoadTemplate(templateName);
  if (!tpl) {
    Engine::Log::Error(who + ": the character template \"" + templateName + "\" is missing");
    return nullptr;
  }
  Engine::GameObject* go = Engine::Instantiate(*tpl, parent);
  if (!name.empty()) go->SetName(name);
  auto* rt = Engine::RectTransform::Of(go);
  // Placing needs the object's own size, which is 360 x 480 for these templates; an object without
  // a RectTransform is placed with size zero.
  Shell::Place(go, feet, rt ? rt->SizeDelta() : Engine::Vec2{0, 0});
  go->transform()->SetLocalScale(Engine::Vec3(scale, scale, 1));
  if (skin) {
    if (auto* graphic = go->GetComponentInChildren<Engine::SkeletonGraphic>(true)) {
      // Written to the copy's skeleton setup as the initial skin; with a null skin the setup keeps
      // what the template gave it.
      graphic->setup.initialSkinName = skin;
    }
  }
  // The builder adds the CharacterControl to the root, so looking on the copy itself is enough.
  return go->GetComponent<CharacterControl>();
}

void SetUpAnimRecords(AnimControl& anim) {
  // Pairs the address of each record with its animation name, so the loop below writes straight
  // into `anim`. Some names differ from their field, such as LAC_DAU for SHAKE_HEAD and AHU for
  // CHEER, so a name cannot be worked out from the field.
  std::pair<AnimControl::SkeletonAnim*, const char*> records[] = {{&anim.RUN, "RUN"},
                                                                  {&anim.JUMP, "JUMP"},
                                                                  {&anim.IDLE, "IDLE"},
                                                                  {&anim.EXCITED, "EXCITED"},
                                                                  {&anim.SHAKE_HEAD, "LAC_DAU"},
                                                                  {&anim.HIGH_JUMP, "HIGHT_JUMP"},
                                                                  {&anim.HIDE, "HIDE"},
                                                                  {&anim.SAD_IDLE, "SAD_IDLE"},
                                                                  {&anim.WAIT_ANSWER, "DOI_DAP_AN"},
                                                                  {&anim.JUMP_WIN, "JUMP_WIN"},
                                                                  {&anim.CHEER, "AHU"},
                                                                  {&anim.IDLE_LAUGH, "IDLE_LAUGH"},
                                                                  {&anim.RUN_HAPPY, "RUN_HAPPY"},
                                                                  {&anim.MOVE_PUSH, "MOVE_PUSH"},
                                                                  {&anim.SIT_IDLE, "SIT_IDLE"},
                                                                  {&anim.SIT_SAD, "SIT_SAD"},
                                                                  {&anim.HAND_CLAP, "HAND_CLAP"},
                                                                  {&anim.MY_EYE, "MY_EYE"},
                                                                  {&anim.WALK_SAD, "WALK_SAD"}};
  for (auto& [record, name] : records) record->animName = name;
  anim.defaultSkin.skinName = "_default";
  anim.doctor.skinName = "_doctor";
  anim.fireman.skinName = "_fireman";
  anim.police.skinName = "_police";
  // The one skin name here without a leading underscore.
  anim.supermarket.skinName = "supperMarket";
  anim.teacher.skinName = "_teacher";
  anim.trainDriver.skinName = "_trainDriver";
}

void RegisterCharacterTemplates() {
  // The count must equal the number of entries in kNames: 0 to 5 for six names.
  for (int i = 0; i < 6; ++i) {
    const auto type = static_cast<CharacterType>(i);
    // The type is captured by value, so each builder keeps its own and does not depend on the loop
    // variable.
    Engine::Resources::AddTemplate(CharacterTemplateName(type), [type](Engine::GameObject& root) {
      BuildCharacter(root, type);
    });
  }
}

}  // namespace Content
