// PilotGameTicketControl: the tickets not yet handed out. A paying customer takes one at random
// into its hand; its id becomes the customer's seat.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Scripts::Pilot {

class PilotGameCustomer;
class PilotGameTicket;

class PilotGameTicketControl : public Engine::Behaviour {
 public:
  // Scene data.
  /// The tickets still on the desk.
  std::vector<Engine::Ref<PilotGameTicket>> tickets;

  /// Hands a ticket picked at random to `customer`: it flies into the customer's left hand and
  /// names its seat. With none left it says so and the customer goes without (it still gets
  /// a seat).
  void TakeTicket(PilotGameCustomer* customer);
};

}  // namespace Game::Scripts::Pilot
