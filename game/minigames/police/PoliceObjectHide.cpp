/*
 * Runs one hiding place from tap to discovery. CharacterHide marks the place occupied; a relayed
 * click then enters ItemClick, which slides the cover, and CoverStopped hands the place to
 * PoliceManager. The manager's clicked flag is shared with the rest of the game: it is raised here
 * and not lowered here.
 */
#include "game/minigames/police/PoliceObjectHide.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/kit/ClickRelay.h"
#include "game/minigames/police/PoliceManager.h"

namespace Game::Scripts::Police {

void PoliceObjectHide::Awake() {
  Kit::RelayClicks(gameObject(), this, &PoliceObjectHide::ItemClick);
}

void PoliceObjectHide::ItemClick() {
  if (!haveCharacter_) return;
  PoliceManager* game = PoliceManager::Instance();
  if (!game || game->IsClicked()) return;
  // Both flags change before the slide starts, so a second tap during the slide stops at one of
  // the checks above.
  game->SetIsClicked(true);
  haveCharacter_ = false;
  Engine::GameObject* cover = objectHide.Get();
  Engine::Transform* end = endPos.Get();
  if (!cover || !end) {
    // Nothing to slide: the friend is found at once.
    CoverStopped();
    return;
  }
  Engine::TransformTweens::Move(cover->transform(), end->Position(),
                                game->definition.coverSlideSeconds, false)
      .OnComplete(Engine::Bind(this, &PoliceObjectHide::CoverStopped));
}

void PoliceObjectHide::CoverStopped() {
  if (PoliceManager* game = PoliceManager::Instance()) game->CheckCharacterHide(this);
}

void PoliceObjectHide::CharacterHide(Anim::CharacterControl* character) {
  if (!character) return;
  character->SetID(id);
  haveCharacter_ = true;
}

void PoliceObjectHide::AutoSetting() {
  Engine::GameObject* place = gameObject();
  // Renaming comes before the loop because the loop matches by name. The first child is not
  // renamed, so it must already be called "HidePos".
  if (place->ChildCount() > 1) place->Child(1)->SetName("ObjectHide");
  if (place->ChildCount() > 2) place->Child(2)->SetName("EndPos");
  for (size_t k = 0; k < place->ChildCount(); ++k) {
    Engine::GameObject* child = place->Child(k);
    if (child->Name() == "HidePos") characterHidePos = child->transform();
    if (child->Name() == "ObjectHide") objectHide = child;
    if (child->Name() == "EndPos") endPos = child->transform();
  }
}

}  // namespace Game::Scripts::Police
