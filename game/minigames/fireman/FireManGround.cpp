/*
 * Hands a click's position to the pair's TapAt; without a pair nothing happens.
 */
#include "game/minigames/fireman/FireManGround.h"

namespace Game::Scripts::FireMan {

void FireManGround::OnPointerClick(Engine::PointerEventData& data) {
  if (FireManDoubleCharacterDrag* drag = pair.Get()) drag->TapAt(data.position);
}

}  // namespace Game::Scripts::FireMan
