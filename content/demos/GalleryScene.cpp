/*
 * Builds a grid of characters, one row per type and one column per outfit, and drives them all
 * from one director. The scene builder fills the director's list row by row, and the director
 * relies on that order to work out each character's outfit. Its first update dresses the
 * characters and starts an animation; later updates add up the frame time and move on when an
 * animation has been shown long enough.
 */
#include "content/demos/GalleryScene.h"

#include <fmt/format.h>

#include "content/characters/CharacterTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Content {

using Game::Scripts::Anim::AnimControl;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;

namespace {

constexpr int kRows = 6;     // characters
constexpr int kColumns = 7;  // outfits
// At 0.3 a character of 360 x 480 takes 108 x 144, which fits a cell of about 274 x 180.
constexpr float kScale = 0.3f;

// AnimControl's records in their order.
const AnimControl::SkeletonAnim& Record(const AnimControl& a, int i) {
  // Show and its log line count on 19 entries, so a new record means changing those numbers too.
  const AnimControl::SkeletonAnim* records[] = {
      &a.RUN,       &a.JUMP,       &a.IDLE,      &a.EXCITED,     &a.SHAKE_HEAD,
      &a.HIGH_JUMP, &a.HIDE,       &a.SAD_IDLE,  &a.WAIT_ANSWER, &a.JUMP_WIN,
      &a.CHEER,     &a.IDLE_LAUGH, &a.RUN_HAPPY, &a.MOVE_PUSH,   &a.SIT_IDLE,
      &a.SIT_SAD,   &a.HAND_CLAP,  &a.MY_EYE,    &a.WALK_SAD};
  // Wraps an index past the end, 19 giving RUN again; the index must not be negative.
  return *records[i % 19];
}

void BuildGallery(Engine::Scene&) {
  auto* camGo = Engine::GameObject::Create("Main Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* camera = camGo->AddComponent<Engine::Camera>();
  camera->SetOrthographicSize(5.4f);
  camera->referenceAspect = 16.0f / 9.0f;
  camera->backgroundColor = Engine::Color::Hex(0xD4F1FF);

  auto* canvasGo = Engine::GameObject::Create("Canvas");
  canvasGo->AddComponent<Engine::RectTransform>();
  canvasGo->AddComponent<Engine::CanvasScaler>()->screenMatchMode =
      Engine::CanvasScaler::ScreenMatchMode::Expand;
  auto* canvas = canvasGo->AddComponent<Engine::Canvas>();
  canvas->SetCamera(camera);

  auto* director = canvasGo->AddComponent<GalleryDirector>();
  const float cellW = 1920.0f / kColumns, cellH = 1080.0f / kRows;
  for (int row = 0; row < kRows; ++row) {
    const auto type = static_cast<CharacterType>(row);
    auto tpl = Engine::Resources::LoadTemplate(CharacterTemplateName(type));
    // A missing template drops a whole row of seven, so the list index modulo kColumns still gives
    // the column.
    if (!tpl) continue;
    for (int col = 0; col < kColumns; ++col) {
      Engine::GameObject* go = Engine::Instantiate(*tpl, canvasGo);
      go->SetName(fmt::format("{} {}", CharacterTemplateName(type), col));
      auto* rt = Engine::RectTransform::Of(go);
      // Feet near the bottom of the cell; the top row is the first character.
      rt->SetAnchoredPosition({-960 + cellW * (static_cast<float>(col) + 0.5f),
                               540 - cellH * static_cast<float>(row + 1) + 8});
      go->transform()->SetLocalScale(Engine::Vec3(kScale));
      director->characters.push_back(Engine::Ref(go->GetComponent<CharacterControl>()));
    }
  }
}

}  // namespace

// No animation is chosen yet; Index() stays -1 until Show is called.
void GalleryDirector::Start() { index_ = -1; }

// Wraps the index and restarts the timer, so a call from outside also gets its full showing time.
// Characters that are gone or have no AnimControl are passed over.
void GalleryDirector::Show(int index) {
  index_ = index % 19;
  shownFor_ = 0;
  for (auto& ref : characters) {
    CharacterControl* c = ref.Get();
    AnimControl* anim = c ? c->animControl.Get() : nullptr;
    if (anim) anim->SetAnimationState(Record(*anim, index_));
  }
  // The log counts from 1 and takes the name from the first character, or prints "?" when that one
  // cannot supply it.
  Engine::Log::Info(fmt::format("Gallery: animation {} of 19 ({})", index_ + 1,
                                characters.empty() || !characters[0] || !characters[0]->animControl
                                    ? "?"
                                    : Record(*characters[0]->animControl, index_).animName));
}

void GalleryDirector::Update() {
  // The bodies start in the first frame; dress them in the next.
  if (!dressed_) {
    dressed_ = true;
    for (size_t i = 0; i < characters.size(); ++i) {
      if (CharacterControl* c = characters[i].Get()) {
        // The column number is used directly as the SkinAnim value: entry 9 is row 1, column 2,
        // and gets skin 2.
        c->SetSkin(static_cast<CharacterControl::SkinAnim>(static_cast<int>(i) % kColumns));
      }
    }
    Show(2);  // IDLE first
    return;
  }
  shownFor_ += static_cast<float>(Engine::Time::DeltaTime());
  // Show sets the timer back to zero, so time beyond the limit is not carried over. After index
  // 18, Show(19) wraps to 0.
  if (shownFor_ >= secondsPerAnimation) Show(index_ + 1);
}

void RegisterGalleryScene() {
  Engine::SceneManager::Register(Engine::SceneDef{"Gallery", BuildGallery, {}});
}

}  // namespace Content
