// PilotGameOtherCharacter: the pilot's group (the pilot and a flight attendant), which walks in
// from the right of the cabin to its front and there shows the announced destination in the
// pilot's bubble. A new crossing ends the one still walking: only the destination being judged
// is ever shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/characters/CharacterControl.h"

namespace Game::Scripts::Pilot {

class PilotGameOtherCharacter : public Engine::Behaviour {
 public:
  // Scene data.
  /// The group, moved as a whole.
  Engine::Ref<Engine::GameObject> characterGroup;
  /// The group's characters; they walk facing the way they go and face the cabin on arrival.
  std::vector<Engine::Ref<Anim::CharacterControl>> characterControls;
  /// The end and the start of the crossing.
  Engine::Ref<Engine::Transform> leftPos, rightPos;
  /// The pilot, whose bubble shows the announcement.
  Engine::Ref<Anim::CharacterControl> pilotCharacter;
  /// The crossing runs only while this is set.
  bool isLeft = true;
  float crossingSeconds = 5.0f;

  /// One crossing, from the right marker to the left one, ending in the announcement of `sp`
  /// and the check for a passenger bound for it. A crossing still walking is ended first.
  void MoveCharacter(Engine::SpriteRef sp);
  /// Shrinks the pilot's bubble away.
  void HideQuestionWF();
  /// Turns the first two characters round.
  void TurnAround();
  /// True while the group walks.
  bool IsCrossing() const { return crossing_.IsActive(); }

 private:
  void Arrive(const Engine::SpriteRef& sp);
  /// Every character of the group faces left (walking) or right (to the cabin).
  void Face(bool left);

  Engine::Tween crossing_;
};

}  // namespace Game::Scripts::Pilot
