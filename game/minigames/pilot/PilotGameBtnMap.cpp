/*
 * Forwards a click on a destination button to the map menu, if there is one.
 */
#include "game/minigames/pilot/PilotGameBtnMap.h"

#include "game/minigames/pilot/PilotGameMapControl.h"

namespace Game::Scripts::Pilot {

void PilotGameBtnMap::OnClick() {
  if (PilotGameMapControl* menu = PilotGameMapControl::Instance()) menu->BtnMapOnClick(this);
}

}  // namespace Game::Scripts::Pilot
