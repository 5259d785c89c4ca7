// A whole character for tests: the skeleton "Kid" (the test skeleton with one animation for
// each of AnimControl's nineteen records, of distinct lengths), a body with a UI renderer,
// controller and AnimControl, a visual root, markers, a bubble, hands and a collected item.
#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterControl.h"
#include "skeleton/SkeletonFixture.h"

namespace TestSupport {

// Builds a complete character in code, so tests need no asset files for it. AddKid turns the names
// here into a skeleton with one animation per name, and MakeCharacter registers that skeleton,
// builds the object tree, ties the same names to AnimControl's records by position and wires
// CharacterControl to the parts. The returned TestCharacter gives tests the pieces they act on.
// The body starts on a later frame, so a caller has to step one before asking for animations.
inline const char* const kRecordNames[] = {
    "RUN",      "JUMP",       "IDLE",      "EXCITED", "LAC_DAU",    "HIGHT_JUMP", "HIDE",
    "SAD_IDLE", "DOI_DAP_AN", "JUMP_WIN",  "AHU",     "IDLE_LAUGH", "RUN_HAPPY",  "MOVE_PUSH",
    "SIT_IDLE", "SIT_SAD",    "HAND_CLAP", "MY_EYE",  "WALK_SAD"};

/// "Kid": each record's animation lasts 1 s plus a tenth per place in the list.
inline void AddKid() {
  AddLolly();
  std::string anims;
  for (size_t i = 0; i < std::size(kRecordNames); ++i) {
    // The separator goes before each entry except the first, which keeps the JSON valid. Lengths
    // run from 1.0 s for RUN at index 0 to 2.8 s for WALK_SAD at index 18.
    anims += fmt::format("{}\"{}\": {{\"duration\": {}}}", i ? ", " : "", kRecordNames[i],
                         1.0 + 0.1 * static_cast<double>(i));
  }
  // Doubled braces come out of fmt::format as single ones; the lone pair takes the animations. The
  // skins "_default" and "_doctor" are not added here, so they have to come from "Lolly".
  Engine::Resources::AddJson("skeletons/Kid",
                             fmt::format(R"({{"extends": "Lolly", "animations": {{ {} }},
      "skins": {{"_fireman": {{}}, "_police": {{}}, "supperMarket": {{}}, "_teacher": {{}},
                 "_trainDriver": {{}} }} }})",
                                         anims));
}

// The pointers are borrowed from the scene and hold only as long as its objects do.
struct TestCharacter {
  Game::Scripts::Anim::CharacterControl* control = nullptr;
  Game::Scripts::Anim::AnimControl* anim = nullptr;
  Zenk::Animation::SkeletonAnimController* controller = nullptr;
  Engine::GameObject* visual = nullptr;
  Engine::GameObject* bubble = nullptr;
  Engine::Transform *start = nullptr, *end = nullptr, *end2 = nullptr, *center = nullptr;

  /// The animation playing on track 0, or "" when none.
  std::string Playing() const {
    // The state can be missing before the body has started, and the track can be empty; both give
    // "".
    auto* state = controller->AnimationState();
    auto* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->Animation()->name : "";
  }
};

inline Engine::GameObject* UiObject(const std::string& name, Engine::GameObject* parent,
                                    Engine::Vec2 pos) {
  auto* go = Engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetAnchoredPosition(pos);
  return go;
}

inline TestCharacter MakeCharacter(Engine::GameObject* canvas) {
  using namespace Game::Scripts::Anim;
  AddKid();
  TestCharacter c;
  auto* root = UiObject("Character", canvas, {0, 0});
  c.visual = UiObject("Visual", root, {0, 0});
  auto* body = UiObject("Body", c.visual, {0, 0});
  body->AddComponent<Engine::SkeletonGraphic>()->setup.skeletonDataName = "Kid";
  c.controller = body->AddComponent<Zenk::Animation::SkeletonAnimController>();
  c.anim = body->AddComponent<AnimControl>();
  // The order must match kRecordNames entry by entry, since the loop below pairs them by index.
  // SHAKE_HEAD, fifth here, gets "LAC_DAU", fifth there; an entry added to one list alone would
  // shift those after it.
  AnimControl::SkeletonAnim* records[] = {
      &c.anim->RUN,         &c.anim->JUMP,      &c.anim->IDLE,     &c.anim->EXCITED,
      &c.anim->SHAKE_HEAD,  &c.anim->HIGH_JUMP, &c.anim->HIDE,     &c.anim->SAD_IDLE,
      &c.anim->WAIT_ANSWER, &c.anim->JUMP_WIN,  &c.anim->CHEER,    &c.anim->IDLE_LAUGH,
      &c.anim->RUN_HAPPY,   &c.anim->MOVE_PUSH, &c.anim->SIT_IDLE, &c.anim->SIT_SAD,
      &c.anim->HAND_CLAP,   &c.anim->MY_EYE,    &c.anim->WALK_SAD};
  for (size_t i = 0; i < std::size(records); ++i) records[i]->animName = kRecordNames[i];
  c.anim->defaultSkin.skinName = "_default";
  c.anim->doctor.skinName = "_doctor";
  c.anim->fireman.skinName = "_fireman";
  c.anim->police.skinName = "_police";
  c.anim->supermarket.skinName = "supperMarket";
  c.anim->teacher.skinName = "_teacher";
  c.anim->trainDriver.skinName = "_trainDriver";

  c.bubble = UiObject("Bubble", c.visual, {0, 500});
  c.bubble->AddComponent<Engine::Image>();
  auto* question = UiObject("Question", c.bubble, {0, 0})->AddComponent<Engine::Image>();
  auto* item = UiObject("Item", c.visual, {0, 300})->AddComponent<Engine::Image>();
  // The hands are children of the body, so they move with the character and carry whatever is
  // attached to them.
  auto* left = UiObject("LeftHand", body, {-100, 200});
  auto* right = UiObject("RightHand", body, {100, 200});
  // The markers hang under the canvas and not under the character, so they stay put while it
  // moves.
  c.start = UiObject("Start", canvas, {-800, -200})->transform();
  c.end = UiObject("End", canvas, {-200, -200})->transform();
  c.end2 = UiObject("End2", canvas, {700, -100})->transform();
  c.center = UiObject("Center", canvas, {0, 100})->transform();

  // The references are filled in after the component has been added. A test that needs them at
  // wake-up has to build its own inactive object, as the walk-in test does.
  c.control = root->AddComponent<CharacterControl>();
  c.control->thoughtBubble = Engine::Ref(c.bubble);
  c.control->question = Engine::Ref(question);
  c.control->animControl = Engine::Ref(c.anim);
  c.control->characterStartPos = Engine::Ref(c.start);
  c.control->characterEndPos = Engine::Ref(c.end);
  c.control->characterEndPos2 = Engine::Ref(c.end2);
  c.control->character = Engine::Ref(c.visual);
  c.control->center = Engine::Ref(c.center);
  c.control->itemCollection = Engine::Ref(item);
  c.control->itemLeftHand = Engine::Ref(left);
  c.control->itemRightHand = Engine::Ref(right);
  return c;
}

}  // namespace TestSupport
