// FireManGround: the strip of ground the pair runs on, as a tap target. A tap there runs the
// pair to the tapped x (FireManDoubleCharacterDrag::TapAt), so a child who cannot drag yet still
// catches toys. Needs a raycast-target picture on its object (an invisible one will do).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/minigames/fireman/FireManDoubleCharacterDrag.h"

namespace Game::Scripts::FireMan {

class FireManGround : public Engine::Behaviour, public Engine::IPointerClickHandler {
 public:
  // Scene data.
  Engine::Ref<FireManDoubleCharacterDrag> pair;

  void OnPointerClick(Engine::PointerEventData& data) override;
};

}  // namespace Game::Scripts::FireMan
