/*
 * Draws a random ticket from the desk's list, gives it and its seat number to the customer, and
 * removes it so that it cannot be drawn again.
 */
#include "game/minigames/pilot/PilotGameTicketControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameTicket.h"

namespace Game::Scripts::Pilot {

void PilotGameTicketControl::TakeTicket(PilotGameCustomer* customer) {
  // Dropping dead refs first means the draw below can dereference its pick without a null check.
  std::erase_if(tickets, [](const Engine::Ref<PilotGameTicket>& t) { return !t; });
  if (!customer) return;
  if (tickets.empty()) {
    Engine::Log::Error("PilotGameTicketControl: no ticket left on the desk for \"" +
                       customer->gameObject()->Name() + "\"");
    return;
  }
  const int k = Engine::Random::Range(0, static_cast<int>(tickets.size()));
  PilotGameTicket* ticket = tickets[static_cast<size_t>(k)].Get();
  customer->TakeItem(true, ticket->transform());
  customer->SetTicketId(ticket->ID());
  tickets.erase(tickets.begin() + k);
}

}  // namespace Game::Scripts::Pilot
