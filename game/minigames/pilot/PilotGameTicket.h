// PilotGameTicket: a ticket on the counter's desk. Its picture shows the seat's colour and
// shape; its id is the seat's number in the cabin.
#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts::Pilot {

class PilotGameTicket : public Engine::Behaviour {
 public:
  // Scene data.
  /// The seat it names (a PilotGameChair's id).
  int id = 0;

  int ID() const { return id; }
  void SetID(int value) { id = value; }
};

}  // namespace Game::Scripts::Pilot
