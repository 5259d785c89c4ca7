/*
 * Passes a tapped note's image to the counter, which judges it by its sprite; without a counter
 * the tap does nothing.
 */
#include "game/minigames/pilot/PilotGameItemMoney.h"

#include "game/minigames/pilot/PilotGameState1Manager.h"

namespace Game::Scripts::Pilot {

void PilotGameItemMoney::ItemClick() {
  if (PilotGameState1Manager* counter = PilotGameState1Manager::Instance()) {
    counter->CheckMoney(image.Get());
  }
}

}  // namespace Game::Scripts::Pilot
