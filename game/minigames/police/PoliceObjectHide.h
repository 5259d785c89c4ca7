// PoliceObjectHide: one hiding place of the police game (a bush, a bin, a car...), the thing the
// child taps. Its pointer-event relay calls ItemClick on a click. While a friend hides here, a
// tap slides the cover away to its end marker and, once the cover has stopped, hands the place
// to the game to play out the discovery. A tap on an empty place, on a place already searched,
// or on any place while a discovery plays out does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"

namespace Game::Scripts::Police {

class PoliceObjectHide : public Engine::Behaviour {
 public:
  // Scene data.
  /// Where a hidden friend stands (its feet).
  Engine::Ref<Engine::Transform> characterHidePos;
  /// The cover that slides away when the place is tapped (it is not put back).
  Engine::Ref<Engine::GameObject> objectHide;
  /// Where the cover slides to.
  Engine::Ref<Engine::Transform> endPos;
  /// A second end marker; not used in play.
  Engine::Ref<Engine::Transform> endPosC;
  /// The place's id; friends are matched to places by it, so every place has its own.
  int id = 0;
  /// Where the hand pointer taps to show a child this place (none: the place's middle).
  Engine::Ref<Engine::GameObject> helpPoint;

  Engine::Transform* CharacterHidePos() const { return characterHidePos.Get(); }
  Engine::Transform* EndPosC() const { return endPosC.Get(); }
  int ID() const { return id; }
  /// True while a friend hides here and has not been found.
  bool HaveCharacter() const { return haveCharacter_; }

  /// A tap on the place: while a friend hides here and no discovery plays out, the cover slides
  /// to `endPos` and the game is told once it has stopped.
  void ItemClick();
  /// Hides `character` here: it takes the place's id, and the place is occupied.
  void CharacterHide(Anim::CharacterControl* character);
  /// A help for whoever builds a place by hand: names the second child "ObjectHide" and the
  /// third "EndPos", then takes the children "HidePos", "ObjectHide" and "EndPos" as
  /// `characterHidePos`, `objectHide` and `endPos`. The game never calls it.
  void AutoSetting();

 protected:
  void Awake() override;

 private:
  void CoverStopped();
  bool haveCharacter_ = false;
};

}  // namespace Game::Scripts::Police
