// OrderGame2State2Manager: the shelf scene of the shop counter. A shop assistant walks in from
// the left before a shelf of twelve things. Its thought bubble always holds the thing wanted in
// the current visit; it opens as a reminder after the third wrong tap of the game and stays
// open from then on.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::OrderGame2 {

class OrderGame2ShelvesControl;

class OrderGame2State2Manager : public Engine::Behaviour {
 public:
  static constexpr float kWalkInSeconds = 2.0f;

  static OrderGame2State2Manager* Instance() {
    return Zenk::Common::SceneInstance<OrderGame2State2Manager>::Get();
  }

  // Scene data.
  /// The shop assistant before the shelf.
  Engine::Ref<Anim::CharacterControl> characterControl;
  Engine::Ref<OrderGame2ShelvesControl> shelves;

  /// Fills the shelf with `activeItems`, slot by slot.
  void SetUpAll(const std::vector<Engine::SpriteRef>& activeItems);
  /// Puts `question` into the assistant's bubble (shown or not).
  void SetUpQuestion(Engine::SpriteRef question);
  /// The assistant walks in from its start marker to its end marker in 2 s.
  void CharacterOrder();
  /// The assistant's bubble opens with the wanted thing.
  void ShowTutorial();
};

}  // namespace Game::Scripts::OrderGame2
