// PilotGameChair: one seat of the cabin, marked with the colour and shape of its ticket.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game::Scripts::Pilot {

class PilotGameChair : public Engine::Behaviour {
 public:
  // Scene data.
  /// The seat's number, matched with the tickets' ids.
  int id = 0;
  /// Where the passenger sits (its feet).
  Engine::Ref<Engine::Transform> pos;
  /// Where the passenger jumps to when it leaves the seat (the aisle in front of it).
  Engine::Ref<Engine::Transform> endPosC;

  int ID() const { return id; }
  void SetID(int value) { id = value; }
  Engine::Transform* Pos() const { return pos.Get(); }
  void SetPos(Engine::Transform* marker) { pos = Engine::Ref(marker); }
  Engine::Transform* EndPosC() const { return endPosC.Get(); }
};

}  // namespace Game::Scripts::Pilot
