/*
 * Connects a face to its tick in the shared row: both public methods look up the tick's index
 * there and leave the ticked state to the TickRow.
 */
#include "game/minigames/police/PoliceGameIconCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Scripts::Police {

int PoliceGameIconCharacter::IndexInRow() const {
  const Kit::TickRow* r = row.Get();
  if (!r || !tick) return -1;
  for (size_t k = 0; k < r->ticks.size(); ++k) {
    if (r->ticks[k].Get() == tick.Get()) return static_cast<int>(k);
  }
  return -1;
}

void PoliceGameIconCharacter::CheckCharacterType() {
  const int k = IndexInRow();
  // Past this check row is known to be set, since a missing row also gives -1.
  if (k < 0) {
    Engine::Log::Error("PoliceGameIconCharacter: the face \"" + gameObject()->Name() +
                       "\" has no tick in a row of faces");
    return;
  }
  row->Tick(k);
}

bool PoliceGameIconCharacter::IsTicked() const {
  const int k = IndexInRow();
  return k >= 0 && row->IsTicked(k);
}

}  // namespace Game::Scripts::Police
